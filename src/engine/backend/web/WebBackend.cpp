/*
 * Collects the page's pointer and key events in `input` and turns the engine's draw list and audio
 * requests into flat arrays of numbers. Frame hands the collected input to the engine before
 * stepping it; the Render hook set up in the constructor then fills `encoded` and passes it to the
 * host. Resize, the constructor and Frame refit the view, because pointer mapping depends on both
 * the canvas and the game's screen. AssetId is shared by the picture, font and sound paths, so one
 * counter numbers them together.
 */
#include "engine/backend/web/WebBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/media/AudioClip.h"
#include "engine/media/DrawList.h"
#include "engine/media/Font.h"
#include "engine/media/Input.h"
#include "engine/media/InputMap.h"
#include "engine/media/Screen.h"
#include "engine/media/Texture.h"

namespace engine {
namespace {

struct NamedKey {
    std::string_view browser;
    KeyCode key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Escape", KeyCode::Escape}, {"GoBack", KeyCode::Back},     {"BrowserBack", KeyCode::Back},
    {"Enter", KeyCode::Return},  {" ", KeyCode::Space},         {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},       {"ArrowLeft", KeyCode::Left},  {"ArrowRight", KeyCode::Right},
    {"ArrowUp", KeyCode::Up},    {"ArrowDown", KeyCode::Down},
};

}  // namespace

KeyCode KeyFromBrowser(std::string_view key) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.browser == key) return named.key;
    }
    // Sizes are in bytes, so an empty name, "F1" or a UTF-8 letter such as "é" (two bytes) ends
    // here as None.
    if (key.size() != 1) return KeyCode::None;
    char c = key[0];
    // With Shift or Caps Lock the browser reports "Q" instead of "q". Folding the case keeps press
    // and release on one key even when Shift changes in between.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return letterOrDigit ? KeyFromName(std::string_view(&c, 1)) : KeyCode::None;
}

WebBackend::WebBackend(Engine& engine, WebHost& webHost, std::string font)
    : target(engine), host(webHost), defaultFont(std::move(font)) {
    // The canvas counts as 1 by 1 until the first Resize.
    input.SetView(Letterbox::Fit(canvasWidth, canvasHeight, Screen::width(), Screen::height()));
    // The hook captures `this`, so it has to be removed before the backend is gone; the destructor
    // does that.
    renderHook = target.AddHook(FramePhase::Render, [this] { OnRender(); });
}

WebBackend::~WebBackend() {
    if (renderHook) target.RemoveHook(renderHook);
}

float WebBackend::ClampDelta(double seconds) {
    // Written as a negated test because a comparison with NaN is false: NaN, 0 and -1 return 0
    // here, while 0.3 goes on and is cut to 0.05.
    if (!(seconds > 0)) return 0;
    return static_cast<float>(std::min(seconds, static_cast<double>(kMaxDelta)));
}

void WebBackend::Resize(int width, int height) {
    // At least 1, because Fraction divides by both sizes.
    canvasWidth = std::max(width, 1);
    canvasHeight = std::max(height, 1);
    input.SetView(Letterbox::Fit(canvasWidth, canvasHeight, Screen::width(), Screen::height()));
}

void WebBackend::Frame(double dt) {
    // The game's screen may change size between frames; the fit follows it.
    input.SetView(Letterbox::Fit(canvasWidth, canvasHeight, Screen::width(), Screen::height()));
    // Must come before Step, so that the game code run by this step sees the events gathered since
    // the last frame.
    Input::SetRawInput(input.TakeFrame());
    target.Step(ClampDelta(dt));
}

Vector2 WebBackend::Fraction(float x, float y) const {
    // On a canvas 800 wide, x = 200 gives 0.25. Nothing is clamped: a finger dragged off the
    // canvas gives values below 0 or above 1.
    return {x / static_cast<float>(canvasWidth), y / static_cast<float>(canvasHeight)};
}

void WebBackend::TouchDown(int pointer, float x, float y) { input.FingerDown(pointer, Fraction(x, y)); }
void WebBackend::TouchMoved(int pointer, float x, float y) { input.FingerMoved(pointer, Fraction(x, y)); }
void WebBackend::TouchUp(int pointer, float x, float y) { input.FingerUp(pointer, Fraction(x, y)); }
// Unlike touches, the mouse goes to `input` in canvas pixels, not as fractions.
void WebBackend::MouseMoved(float x, float y) { input.MouseMoved({x, y}); }
void WebBackend::MouseButton(int button, bool down, float x, float y) { input.MouseButton(button, down, {x, y}); }

void WebBackend::Key(std::string_view browserKey, bool down) {
    const KeyCode key = KeyFromBrowser(browserKey);
    if (key != KeyCode::None) input.KeyChanged(key, down);
}

void WebBackend::FocusLost() { input.FocusLost(); }

int WebBackend::AssetId(WebAssetKind kind, const void* asset, const std::string& path) {
    // The asset's address is the key, so the path matters only the first time an asset is met.
    const auto found = assetIds.find(asset);
    if (found != assetIds.end()) return found->second;
    if (path.empty()) return -1;  // made at run time, no file for the browser to decode
    const int id = nextAssetId++;
    assetIds.emplace(asset, id);
    host.LoadAsset(kind, id, path);
    return id;
}

void WebBackend::Encode(const DrawList& list, const Letterbox& fit, WebFrame& out) {
    out.commands.clear();
    out.text.clear();
    out.sounds.clear();
    out.view = fit;
    out.clearColor = list.clearColor;
    out.frame = list.frame;
    for (const DrawCommand& cmd : list.commands()) {
        const bool text = cmd.kind == DrawKind::Text;
        int asset = -1;
        if (text) {
            // The default font has no Font object, so the address of the member `defaultFont`
            // stands as its key and texts without a font share one id.
            asset = cmd.font ? AssetId(WebAssetKind::Font, cmd.font, cmd.font->path())
                             : AssetId(WebAssetKind::Font, &defaultFont, defaultFont);
        } else if (cmd.texture) {
            asset = AssetId(WebAssetKind::Picture, cmd.texture, cmd.texture->path());
        }
        const std::array<Vector2, 4> corners = CornersOf(cmd);
        // Taken before the append, so it is where this text starts: "ab" then "cde" give offsets 0
        // and 2 with lengths 2 and 3.
        const float textOffset = static_cast<float>(out.text.size());
        if (text) out.text.append(cmd.text);
        // The order is the layout the page reads by position; a change here has to be made there
        // and in kCommandFloats too.
        const float fields[WebFrame::kCommandFloats] = {
            text ? 1.0f : 0.0f,
            static_cast<float>(asset),
            cmd.source.x,
            cmd.source.y,
            cmd.source.width,
            cmd.source.height,
            cmd.color.r,
            cmd.color.g,
            cmd.color.b,
            cmd.color.a,
            corners[0].x,
            corners[0].y,
            corners[1].x,
            corners[1].y,
            corners[2].x,
            corners[2].y,
            corners[3].x,
            corners[3].y,
            cmd.fontSize,
            static_cast<float>(static_cast<int>(cmd.alignment)),
            textOffset,
            text ? static_cast<float>(cmd.text.size()) : 0.0f,
        };
        out.commands.insert(out.commands.end(), std::begin(fields), std::end(fields));
    }
}

void WebBackend::EncodeSounds(WebFrame& out) {
    AudioSource::TakeRequests(requests);
    for (const AudioRequest& r : requests) {
        const int clip = r.clip ? AssetId(WebAssetKind::Sound, r.clip, r.clip->path()) : -1;
        // A float holds whole numbers exactly only up to 16,777,216; a double keeps any 32-bit id
        // intact.
        const double fields[WebFrame::kSoundFloats] = {
            static_cast<double>(static_cast<int>(r.kind)),
            static_cast<double>(r.source),
            static_cast<double>(clip),
            r.volume,
            r.loop ? 1.0 : 0.0,
            r.startSeconds,
        };
        out.sounds.insert(out.sounds.end(), std::begin(fields), std::end(fields));
    }
}

void WebBackend::OnRender() {
    const DrawList& list = DrawList::Current();
    // Fitted to the screen size recorded in the list, not to the current Screen, so the picture
    // matches the size it was drawn for.
    Encode(list, Letterbox::Fit(canvasWidth, canvasHeight, list.screenWidth, list.screenHeight), encoded);
    // After the Media phase, so this frame's starts, holds and volumes are all in.
    EncodeSounds(encoded);
    host.Present(encoded);
}

}  // namespace engine
