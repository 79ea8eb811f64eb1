/*
 * Turns a DrawList into SDL_Renderer calls. Draw paints the borders black, fills the view's area
 * with the clear colour, clips to it and then goes through the commands in list order, so later
 * ones cover earlier ones. Quads and texts both end in Triangles, which maps game coordinates to
 * the target through the current view. Pictures, fonts and rendered texts are cached in State; the
 * caches for fonts and texts drop the entry unused for longest, by a shared counter. A missing
 * picture becomes a magenta rectangle and a missing font becomes boxes, with a warning given once.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/TextDirection.h"
#include "engine/media/DrawList.h"
#include "engine/media/Font.h"
#include "engine/media/Texture.h"

namespace engine {

namespace {

constexpr std::size_t kMaxOpenFonts = 16;
constexpr const char* kBaseFontFile = "fonts/DejaVuSans.ttf";

// A static inside a function exists from its first use on, so the path can be set at any point of
// start-up. Renderers read it once, in their constructor; changing it later does not reach those
// already made.
std::string& ConfiguredDefaultFont() {
    static std::string path;
    return path;
}

SDL_Color ToSdl(const Color& c) {
    std::uint8_t rgba[4];
    c.ToRGBA8(rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Counts UTF-8 characters by skipping continuation bytes, which have the bit pattern 10xxxxxx: the
// two bytes C3 A9 count as one.
std::size_t CodePointCount(std::string_view line) {
    std::size_t n = 0;
    for (unsigned char ch : line) {
        if ((ch & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

struct SdlRenderer::State {
    SDL_Renderer* target = nullptr;
    Options options;
    std::string defaultFont;
    bool ttfReady = false;
    bool fallbackUsed = false;
    // Raised at each use of a font or text and stored in its `used`; the lowest value marks the
    // entry to drop.
    std::uint64_t tick = 0;
    Letterbox view;

    struct TextureEntry {
        const Texture* asset = nullptr;
        std::string path;
        SDL_Texture* texture = nullptr;  // null: the file could not be loaded
        int width = 0;
        int height = 0;
    };
    std::vector<TextureEntry> textures;
    std::set<std::string> reported;

    struct FontEntry {
        std::string path;
        int size = 0;
        TTF_Font* font = nullptr;
        std::uint64_t used = 0;
    };
    std::vector<FontEntry> fonts;

    struct TextEntry {
        std::size_t hash = 0;
        std::string fontPath;
        int size = 0;
        int wrap = 0;
        int align = 0;
        std::string text;
        SDL_Texture* texture = nullptr;  // null: nothing to draw (failed or empty)
        int width = 0;
        int height = 0;
        std::uint64_t used = 0;
    };
    std::vector<TextEntry> texts;

    // Must run while `target` still exists, because SDL_DestroyRenderer frees its textures itself
    // and these pointers would then be stale. Fonts are closed before TTF_Quit shuts down the
    // library they belong to.
    ~State() {
        for (TextEntry& t : texts) {
            if (t.texture) SDL_DestroyTexture(t.texture);
        }
        for (TextureEntry& t : textures) {
            if (t.texture) SDL_DestroyTexture(t.texture);
        }
        for (PixelEntry& t : pixelTextures) {
            if (t.entry.texture) SDL_DestroyTexture(t.entry.texture);
        }
        for (FontEntry& f : fonts) TTF_CloseFont(f.font);
        if (ttfReady) TTF_Quit();
    }

    // The keys carry a prefix such as "picture|" or "font|", so a picture and a font of the same
    // path do not silence each other. FontFor also reads the set to learn which fonts have failed.
    void ReportOnce(const std::string& key, const std::string& message) {
        if (reported.insert(key).second) Log::Warning(message);
    }

    Vector2 Map(Vector2 p) const { return view.GameToWindow(p); }

    // The reference points into a vector and holds only until the next lookup adds an entry.
    // Pictures from files are never dropped before the renderer is, so this cache grows with the
    // number of different assets drawn.
    const TextureEntry& TextureFor(const Texture& asset) {
        if (asset.hasPixels()) return PixelTextureFor(asset);
        for (const TextureEntry& e : textures) {
            if (e.asset == &asset && e.path == asset.path()) return e;
        }
        TextureEntry entry;
        entry.asset = &asset;
        entry.path = asset.path();
        entry.texture = IMG_LoadTexture(target, entry.path.c_str());
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
        } else {
            ReportOnce("picture|" + entry.path, "cannot load the picture '" + entry.path + "' (" + IMG_GetError() +
                                                    "); it is drawn as a magenta rectangle");
        }
        // A failed load is stored too, with a null texture, so the file is not tried again every
        // frame.
        textures.push_back(std::move(entry));
        return textures.back();
    }

    // Run-time pictures (screen captures) are short-lived and may reuse a freed address, so they
    // are known by instance id; only the newest few are kept.
    static constexpr std::size_t kMaxPixelTextures = 2;
    struct PixelEntry {
        int id = 0;
        TextureEntry entry;
    };
    std::vector<PixelEntry> pixelTextures;

    const TextureEntry& PixelTextureFor(const Texture& asset) {
        for (const PixelEntry& e : pixelTextures) {
            if (e.id == asset.GetInstanceID()) return e.entry;
        }
        // The front entry is the one made first, whatever its last use: a third picture pushes out
        // the first.
        if (pixelTextures.size() >= kMaxPixelTextures) {
            if (pixelTextures.front().entry.texture) SDL_DestroyTexture(pixelTextures.front().entry.texture);
            pixelTextures.erase(pixelTextures.begin());
        }
        PixelEntry made;
        made.id = asset.GetInstanceID();
        made.entry.width = asset.width();
        made.entry.height = asset.height();
        made.entry.texture = SDL_CreateTexture(target, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                               asset.width(), asset.height());
        if (made.entry.texture) {
            // The pixels are uploaded once, when the entry is made; changing them under the same
            // instance id would not show. Rows are taken as packed, 4 bytes per pixel.
            SDL_UpdateTexture(made.entry.texture, nullptr, asset.pixels().data(), asset.width() * 4);
            SDL_SetTextureBlendMode(made.entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made.entry.texture, SDL_ScaleModeLinear);
        } else {
            ReportOnce("pixels", std::string("cannot make a picture from pixels (") + SDL_GetError() + ")");
        }
        pixelTextures.push_back(std::move(made));
        return pixelTextures.back().entry;
    }

    // Gives an open font for the path and size, or null when text has to be drawn as boxes. The
    // pointer is good only until a later call closes that font to make room, so callers use it at
    // once and do not keep it.
    TTF_Font* FontFor(const std::string& path, int size) {
        for (FontEntry& f : fonts) {
            if (f.size == size && f.path == path) {
                f.used = ++tick;
                return f.font;
            }
        }
        if (path.empty()) {
            ReportOnce("font|", "no font for text without one of its own (the base folder's " +
                                    std::string(kBaseFontFile) + " was not found); text is drawn as boxes");
            return nullptr;
        }
        // The key has no size in it, so a font that failed at one size is not tried at another
        // either.
        if (reported.count("font|" + path)) return nullptr;
        if (!ttfReady) {
            ReportOnce("font|" + path,
                       std::string("cannot start the font library (") + TTF_GetError() + "); text is drawn as boxes");
            return nullptr;
        }
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) {
            ReportOnce("font|" + path,
                       "cannot open the font '" + path + "' (" + TTF_GetError() + "); its text is drawn as boxes");
            return nullptr;
        }
        if (fonts.size() >= kMaxOpenFonts) {
            auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                           [](const FontEntry& a, const FontEntry& b) { return a.used < b.used; });
            // Closing a font does no harm to texts already rendered with it: those entries hold
            // textures, not the font.
            TTF_CloseFont(oldest->font);
            fonts.erase(oldest);
        }
        fonts.push_back({path, size, font, ++tick});
        return font;
    }

    // ---- text with right-to-left scripts ----
    // SDL_ttf shapes one run in one direction (through HarfBuzz: Arabic letters join, marks
    // sit on their letters) but does not reorder a line. So each line is cut into direction
    // runs (engine/TextDirection.h), each run is shaped in its own direction, and the runs are
    // placed side by side in screen order; lines are wrapped here, on logical words, before
    // they are reordered. Rendered once per text and cached like any other text.

    static const char* ScriptOf(std::string_view run) {
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(run[i]);
            if (c == 0xD6 || c == 0xD7) return "Hebr";  // U+0580..U+05FF
            if (c >= 0xD8 && c <= 0xDB) return "Arab";  // U+0600..U+06FF
        }
        return "Arab";
    }

    // Direction and script stay set on the font, which is shared through the cache. Whoever calls
    // this for a right-to-left run has to call it again with false afterwards, or the next plain
    // text in that font would be shaped the wrong way.
    void Direct(TTF_Font* font, bool rightToLeft, std::string_view run) {
        TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, rightToLeft ? ScriptOf(run) : "Zzzz");  // Zzzz: let the shaper tell
    }

    int LineWidth(TTF_Font* font, std::string_view line) {
        // `runs` is a scratch list shared with RenderBidi, which therefore finishes all wrapping
        // before it fills the list for its own use.
        VisualRuns(line, runs);
        int total = 0;
        for (const TextRun& run : runs) {
            const std::string piece(line.substr(run.begin, run.length));
            Direct(font, run.rightToLeft, piece);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, piece.c_str(), &w, &h) == 0) total += w;
        }
        Direct(font, false, {});
        return total;
    }

    // Logical lines: the text's own line breaks, then words moved down while a line is wider
    // than `wrap` pixels (a word wider than the line stays alone on its line).
    std::vector<std::string> WrapLines(TTF_Font* font, std::string_view text, int wrap) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (true) {
            const std::size_t nl = text.find('\n', start);
            const std::string_view paragraph = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
            std::string line;
            std::size_t at = 0;
            // The test includes the end position so that an empty paragraph still passes once,
            // with an empty word, and keeps its blank line.
            while (at <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', at);
                if (space == std::string_view::npos) space = paragraph.size();
                const std::string_view word = paragraph.substr(at, space - at);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // With room for "aa bb" but not "aa bb cc", the first two words become a line and
                // "cc" begins the next. The check for an empty line makes sure a word that is too
                // wide is still placed, instead of pushing out empty lines for ever.
                if (wrap > 0 && !line.empty() && LineWidth(font, candidate) > wrap) {
                    lines.push_back(std::move(line));
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                at = space + 1;
            }
            lines.push_back(std::move(line));
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
        return lines;
    }

    // Works in two stages: the runs of each line are rendered and joined into a row, then the rows
    // are stacked in one surface as wide as the widest. The caller owns the result, which is null
    // when that surface cannot be made; pieces and rows are freed here in either case.
    SDL_Surface* RenderBidi(TTF_Font* font, const std::string& text, int wrap, int align) {
        const std::vector<std::string> lines = WrapLines(font, text, wrap);
        const int lineHeight = TTF_FontLineSkip(font);
        std::vector<SDL_Surface*> rendered;
        int width = 1;
        for (const std::string& line : lines) {
            VisualRuns(line, runs);
            std::vector<SDL_Surface*> pieces;
            int lineWidth = 0;
            for (const TextRun& run : runs) {
                const std::string piece = line.substr(run.begin, run.length);
                Direct(font, run.rightToLeft, piece);
                SDL_Surface* p = piece.empty()
                                     ? nullptr
                                     : TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
                if (p) {
                    pieces.push_back(p);
                    lineWidth += p->w;
                }
            }
            Direct(font, false, {});
            SDL_Surface* row =
                SDL_CreateRGBSurfaceWithFormat(0, std::max(lineWidth, 1), lineHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            int x = 0;
            for (SDL_Surface* p : pieces) {
                if (row) {
                    // Copies colour and alpha as they are. Blending onto the transparent row would
                    // darken the soft edges of the glyphs, and the texture's own blending would
                    // then apply their alpha a second time.
                    SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
                    SDL_Rect to{x, 0, p->w, p->h};
                    SDL_BlitSurface(p, nullptr, row, &to);
                }
                x += p->w;
                SDL_FreeSurface(p);
            }
            // A null row is kept in the list, so that index i still matches line i and the lines
            // below it stay at their height.
            rendered.push_back(row);
            width = std::max(width, lineWidth);
        }
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
            0, width, std::max(lineHeight * static_cast<int>(lines.size()), 1), 32, SDL_PIXELFORMAT_ARGB8888);
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* row = rendered[i];
            if (!row) continue;
            if (out) {
                // In a picture 100 wide, a row of 60 starts at 0, 20 or 40 for left, centre or
                // right.
                const int x = align == 0 ? 0 : align == 1 ? (width - row->w) / 2 : width - row->w;
                SDL_SetSurfaceBlendMode(row, SDL_BLENDMODE_NONE);
                SDL_Rect to{x, static_cast<int>(i) * lineHeight, row->w, row->h};
                SDL_BlitSurface(row, nullptr, out, &to);
            }
            SDL_FreeSurface(row);
        }
        return out;
    }

    std::vector<TextRun> runs;

    // The rendered run, or null when the font is missing (the caller draws boxes).
    const TextEntry* TextFor(const std::string& fontPath, int size, int wrap, int align, std::string_view text) {
        // The hash only makes the search quick; the full comparison below it decides, so two texts
        // with the same hash are not mixed up.
        const std::size_t hash = std::hash<std::string_view>{}(text) ^ (std::hash<std::string>{}(fontPath)*31u) ^
                                 (static_cast<std::size_t>(size) << 1) ^ (static_cast<std::size_t>(wrap) << 17) ^
                                 (static_cast<std::size_t>(align) << 29);
        for (TextEntry& e : texts) {
            if (e.hash == hash && e.size == size && e.wrap == wrap && e.align == align && e.text == text &&
                e.fontPath == fontPath) {
                e.used = ++tick;
                return &e;
            }
        }
        TTF_Font* font = FontFor(fontPath, size);
        // Nothing is cached here; asking again each frame is cheap because FontFor remembers the
        // failure.
        if (!font) return nullptr;

        TextEntry entry;
        entry.hash = hash;
        entry.fontPath = fontPath;
        entry.size = size;
        entry.wrap = wrap;
        entry.align = align;
        entry.text = std::string(text);
        entry.used = ++tick;
        // `align` is 0, 1 or 2, which are also SDL_ttf's values for left, centre and right.
        TTF_SetFontWrappedAlign(font, align);
        // White glyphs: the colour is applied per draw, so one run serves every colour.
        SDL_Surface* surface = HasRightToLeft(entry.text) ? RenderBidi(font, entry.text, wrap, align)
                                                          : TTF_RenderUTF8_Blended_Wrapped(
                                                                font, entry.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                static_cast<Uint32>(wrap));
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(target, surface);
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
                SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
            }
        }
        // At least one entry is needed, since the returned pointer refers to the cache. It holds
        // until the next call, which may overwrite that entry. A frame with more different texts
        // than the cap renders texts anew every time.
        const std::size_t cap = std::max<std::size_t>(options.textCacheEntries, 1);
        if (texts.size() >= cap) {
            auto oldest = std::min_element(texts.begin(), texts.end(),
                                           [](const TextEntry& a, const TextEntry& b) { return a.used < b.used; });
            if (oldest->texture) SDL_DestroyTexture(oldest->texture);
            *oldest = std::move(entry);
            return &*oldest;
        }
        texts.push_back(std::move(entry));
        return &texts.back();
    }

    // The corners must go round the outline, as the two triangles share the diagonal from corner 0
    // to corner 2. A null texture gives a plain area of `color`; otherwise the colour is
    // multiplied with the texture. One corner that is not finite drops the whole quad.
    void Triangles(SDL_Texture* texture, const std::array<Vector2, 4>& corners, SDL_Color color,
                   const std::array<SDL_FPoint, 4>& uv) {
        std::array<SDL_Vertex, 4> v;
        for (std::size_t i = 0; i < 4; ++i) {
            const Vector2 p = Map(corners[i]);
            if (!Finite(p)) return;
            v[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, color, uv[i]};
        }
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(target, texture, v.data(), 4, kIndices, 6);
    }

    void DrawQuad(const DrawCommand& cmd) {
        SDL_Color color = ToSdl(cmd.color);
        if (color.a == 0) return;
        const std::array<Vector2, 4> corners = CornersOf(cmd);
        SDL_Texture* texture = nullptr;
        std::array<SDL_FPoint, 4> uv{};
        if (cmd.texture) {
            const TextureEntry& entry = TextureFor(*cmd.texture);
            if (entry.texture) {
                texture = entry.texture;
                Rect src = cmd.source;
                // A source without a positive size, NaN included, means the whole picture.
                if (!(src.width > 0 && src.height > 0))
                    src = Rect(0, 0, static_cast<float>(entry.width), static_cast<float>(entry.height));
                const float tw = static_cast<float>(std::max(entry.width, 1));
                const float th = static_cast<float>(std::max(entry.height, 1));
                // Source pixels become fractions of the picture: in one 256 wide, a source from 64
                // to 96 gives u from 0.25 to 0.375. The max above avoids a division by 0.
                const float u0 = src.xMin() / tw, u1 = src.xMax() / tw;
                const float v0 = src.yMin() / th, v1 = src.yMax() / th;
                uv = {SDL_FPoint{u0, v0}, SDL_FPoint{u1, v0}, SDL_FPoint{u1, v1}, SDL_FPoint{u0, v1}};
            } else {
                color.r = 255;
                color.g = 0;
                color.b = 255;
            }
        }
        Triangles(texture, corners, color, uv);
    }

    void DrawText(const DrawCommand& cmd) {
        if (cmd.text.empty() || !(cmd.fontSize > 0) || !std::isfinite(cmd.fontSize)) return;
        const SDL_Color color = ToSdl(cmd.color);
        if (color.a == 0) return;
        // A size such as 0.3 rounds to 0 and is raised to 1, the smallest asked of the font
        // library.
        const int size = std::clamp(static_cast<int>(std::lround(cmd.fontSize)), 1, kMaxFontPixels);

        // The rect's own frame: origin at its top-left, x along its top edge, y down its left
        // edge. Text is never mirrored, so a mirrored rect is read from its other side.
        std::array<Vector2, 4> q = CornersOf(cmd);
        Vector2 origin = q[0], ex = q[1] - q[0], ey = q[3] - q[0];
        // The sign of the cross product tells the turning sense. A plain 100 x 20 rect has edges
        // (100, 0) and (0, 20), giving +2000; mirrored sideways its top edge is (-100, 0), giving
        // -2000. Starting from q[1] then makes the text run left to right again.
        if (ex.x * ey.y - ex.y * ey.x < 0) {
            origin = q[1];
            ex = q[0] - q[1];
            ey = q[2] - q[1];
        }
        const float w = ex.magnitude();
        const float h = ey.magnitude();
        // A side of length 0 has no direction, so a default or the perpendicular of the other axis
        // is used instead of dividing by 0.
        const Vector2 ux = w > 0 ? ex / w : Vector2{1, 0};
        const Vector2 uy = h > 0 ? ey / h : Vector2{-ux.y, ux.x};
        const bool upright = ux.x == 1 && ux.y == 0 && uy.x == 0 && uy.y == 1;

        // The alignment counts row by row through a 3 x 3 grid: 5 gives column 2 and row 1, the
        // right edge at middle height.
        const int halign = static_cast<int>(cmd.alignment) % 3;
        const int valign = static_cast<int>(cmd.alignment) / 3;
        // A rect narrower than one unit turns wrapping off, leaving only the text's own line
        // breaks.
        const int wrap = w >= 1 ? static_cast<int>(std::lround(w)) : 0;
        const std::string& fontPath = cmd.font ? cmd.font->path() : defaultFont;

        auto place = [&](float bw, float bh) {
            // The offset may be negative: a text 140 wide centred in a rect of 100 starts at -20
            // and sticks out equally on both sides.
            float x = halign == 0 ? 0 : halign == 1 ? (w - bw) * 0.5f : w - bw;
            float y = valign == 0 ? 0 : valign == 1 ? (h - bh) * 0.5f : h - bh;
            Vector2 at = origin + ux * x + uy * y;
            if (upright) at = {std::round(at.x), std::round(at.y)};  // glyphs on whole pixels stay crisp
            return at;
        };

        if (const TextEntry* run = TextFor(fontPath, size, wrap, halign, cmd.text)) {
            // A run without a texture failed to render or is empty, and draws nothing; the boxes
            // are for a missing font only.
            if (!run->texture) return;
            const float bw = static_cast<float>(run->width), bh = static_cast<float>(run->height);
            const Vector2 at = place(bw, bh);
            const std::array<Vector2, 4> corners = {at, at + ux * bw, at + ux * bw + uy * bh, at + uy * bh};
            Triangles(run->texture, corners, color,
                      {SDL_FPoint{0, 0}, SDL_FPoint{1, 0}, SDL_FPoint{1, 1}, SDL_FPoint{0, 1}});
            return;
        }

        // No font: one box per character, laid out like the text would be.
        fallbackUsed = true;
        const float advance = static_cast<float>(size) * 0.6f;
        const float lineHeight = static_cast<float>(size) * 1.2f;
        std::vector<std::string_view> lines;
        std::string_view rest = cmd.text;
        while (true) {
            const std::size_t nl = rest.find('\n');
            lines.push_back(rest.substr(0, nl));
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
        std::size_t widest = 0;
        for (std::string_view line : lines) widest = std::max(widest, CodePointCount(line));
        const float bw = static_cast<float>(widest) * advance;
        const float bh = static_cast<float>(lines.size()) * lineHeight;
        const Vector2 at = place(bw, bh);
        for (std::size_t row = 0; row < lines.size(); ++row) {
            const float lineWidth = static_cast<float>(CodePointCount(lines[row])) * advance;
            float x = halign == 0 ? 0 : halign == 1 ? (bw - lineWidth) * 0.5f : bw - lineWidth;
            const float y = static_cast<float>(row) * lineHeight + static_cast<float>(size) * 0.2f;
            for (std::size_t i = 0; i < lines[row].size(); ++i) {
                const unsigned char ch = static_cast<unsigned char>(lines[row][i]);
                if ((ch & 0xC0) == 0x80) continue;
                // Blanks get no box but still move x on, so the gaps between words remain visible.
                if (ch != ' ' && ch != '\t') {
                    const Vector2 p = at + ux * (x + advance * 0.1f) + uy * y;
                    const float gw = advance * 0.8f, gh = static_cast<float>(size) * 0.8f;
                    Triangles(nullptr, {p, p + ux * gw, p + ux * gw + uy * gh, p + uy * gh}, color, {});
                }
                x += advance;
            }
        }
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* target, Options options) : state(std::make_unique<State>()) {
    state->target = target;
    state->options = std::move(options);
    // The option comes first, then the path set for the process, then the base folder. An empty
    // result is allowed and is reported when the first text without a font of its own is drawn.
    state->defaultFont = state->options.defaultFont.empty() ? DefaultFontPath() : state->options.defaultFont;
    // A failure here does not stop the renderer: quads still draw, and texts become boxes.
    state->ttfReady = TTF_Init() == 0;
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(const DrawList& list, const Letterbox& view) {
    SDL_Renderer* target = state->target;
    if (!target) return;
    state->view = view;
    // SDL_RenderFillRect obeys the clip and the blend mode, so both are reset before the
    // background is painted, whatever used the target before.
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);

    const Rect area = view.area();
    const SDL_Rect clip{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                        static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
    const SDL_Color clear = ToSdl(list.clearColor);
    // The clear colour's alpha is replaced by 255, so the game's area starts out opaque.
    SDL_SetRenderDrawColor(target, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(target, &clip);
    SDL_RenderSetClipRect(target, &clip);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);

    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.kind == DrawKind::Quad) {
            state->DrawQuad(cmd);
        } else {
            state->DrawText(cmd);
        }
    }
    // Lifted again so that other drawing on the same target is not cut to the game's area.
    SDL_RenderSetClipRect(target, nullptr);
}

void SdlRenderer::Draw(const DrawList& list) {
    int w = list.screenWidth, h = list.screenHeight;
    if ((w <= 0 || h <= 0) && state->target) SDL_GetRendererOutputSize(state->target, &w, &h);
    // Fitting a size into itself leaves game units equal to target pixels.
    Draw(list, Letterbox::Fit(w, h, w, h));
}

// Counts pictures that failed to load, but not the run-time ones, which have their own list.
std::size_t SdlRenderer::cachedTextures() const { return state->textures.size(); }
std::size_t SdlRenderer::cachedTexts() const { return state->texts.size(); }
bool SdlRenderer::usedFallbackFont() const { return state->fallbackUsed; }

void SdlRenderer::SetDefaultFontPath(std::string path) { ConfiguredDefaultFont() = std::move(path); }

std::string SdlRenderer::DefaultFontPath() {
    // The path is not checked for existence; a wrong one shows up when FontFor tries to open it.
    if (!ConfiguredDefaultFont().empty()) return ConfiguredDefaultFont();
    const char* base = std::getenv("KELV_BASE_DIR");
    if (base && *base) return std::string(base) + "/" + kBaseFontFile;
    return {};
}

}  // namespace engine
