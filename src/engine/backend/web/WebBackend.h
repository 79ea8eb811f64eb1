#pragma once
// The browser backend: the page (web/kelvarium.js) owns the canvas, the pointer and key events,
// WebAudio and the clock; this side turns them into the engine's frames and hands each frame's
// picture and sound back as flat buffers the page reads straight out of the module's memory.
//
// - The page calls Frame(dt) from requestAnimationFrame with the real time since its last call;
//   dt is clamped like the window's (NaN and negative read 0, at most kMaxDelta), so a tab that
//   slept does not run one giant step.
// - The canvas is sized in device pixels by the page (Resize). The game's screen is fitted into
//   it with the window's Letterbox, and pointer positions (canvas pixels, top-left origin) are
//   mapped back through the same fit by the window's WindowInput, so a touch lands where the
//   picture under it was drawn and no press within a frame is lost.
// - Keys arrive by their browser name (KeyboardEvent.key): "Escape", "GoBack" / "BrowserBack"
//   (the phone's Back key), "Enter", " ", arrows, letters and digits. Others are ignored.
// - At the render phase the draw list is encoded (WebFrame) and given to the host with the audio
//   sources' requests of the frame. Pictures, fonts and sound clips are named to the host once
//   each, by a small id and their path in the game's files, before the first frame that uses
//   them; the host decodes them in the browser and draws or plays nothing for an id it does
//   not have yet.
// - Buffers keep their capacity, so a steady frame allocates nothing.
// The Engine and the host must outlive the backend.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/WindowInput.h"
#include "engine/media/AudioSource.h"

namespace engine {

class DrawList;

enum class WebAssetKind : std::uint8_t { Picture = 0, Font = 1, Sound = 2 };

// One frame for the page. `commands` holds kCommandFloats floats per draw command:
//   0 kind (0 quad, 1 text)   1 asset id (picture or font, -1 none: a fill or the default font)
//   2..5 source rect (texture pixels)   6..9 colour RGBA 0..1
//   10..17 the four corners in game pixels (source top-left, top-right, bottom-right, bottom-left)
//   18 font size   19 alignment (TextAnchor)   20 text offset in `text`   21 text length (bytes)
// `view` is the letterbox: canvas size, scale, offset, game size. `sounds` holds
// kSoundFloats floats per audio request: kind, source id, clip id (-1 none), volume, loop,
// start seconds.
struct WebFrame {
    static constexpr int kCommandFloats = 22;
    static constexpr int kSoundFloats = 6;
    std::vector<float> commands;
    std::string text;
    std::vector<double> sounds;  // doubles: source ids are instance ids
    Letterbox view;
    Color clearColor = Color::black();
    std::int64_t frame = -1;

    int commandCount() const { return static_cast<int>(commands.size()) / kCommandFloats; }
    int soundCount() const { return static_cast<int>(sounds.size()) / kSoundFloats; }
};

// What the page does for the backend.
class WebHost {
public:
    virtual ~WebHost() = default;
    // Decode the file at `path` (a path in the game's files) as `kind`, known from now on by `id`.
    virtual void LoadAsset(WebAssetKind kind, int id, std::string_view path) = 0;
    // Draw and sound this frame; the buffers are valid until the next frame.
    virtual void Present(const WebFrame& frame) = 0;
};

// The key of a browser key name, KeyCode::None when we have none for it.
KeyCode KeyFromBrowser(std::string_view key);

class WebBackend {
public:
    static constexpr float kMaxDelta = 1.0f / 20.0f;

    // `defaultFont`: the font file for text without a font of its own.
    WebBackend(Engine& engine, WebHost& host, std::string defaultFont);
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The canvas's size in device pixels (below 1 reads 1).
    void Resize(int canvasWidth, int canvasHeight);
    // One frame of dt real seconds: this frame's input, then the engine's frame.
    void Frame(double dt);
    // NaN and negative read as 0, above kMaxDelta as kMaxDelta.
    static float ClampDelta(double seconds);

    // Pointer events in canvas pixels (top-left origin): touches by the page's pointer id,
    // the mouse by button (0 left, 1 right, 2 middle).
    void TouchDown(int pointer, float x, float y);
    void TouchMoved(int pointer, float x, float y);
    void TouchUp(int pointer, float x, float y);
    void MouseMoved(float x, float y);
    void MouseButton(int button, bool down, float x, float y);
    void Key(std::string_view browserKey, bool down);
    // The page lost focus or was hidden: every press is lifted.
    void FocusLost();

    const WebFrame& lastFrame() const { return encoded; }
    const Letterbox& view() const { return input.view(); }

    // Encodes `list` into `out` (cleared first, capacity kept) for a canvas fitted by `view`,
    // naming new assets to the host.
    void Encode(const DrawList& list, const Letterbox& view, WebFrame& out);

private:
    void OnRender();
    int AssetId(WebAssetKind kind, const void* asset, const std::string& path);
    Vector2 Fraction(float x, float y) const;
    void EncodeSounds(WebFrame& out);

    Engine& target;
    WebHost& host;
    std::string defaultFont;
    WindowInput input;
    int canvasWidth = 1;
    int canvasHeight = 1;
    Engine::HookId renderHook = 0;
    WebFrame encoded;
    std::vector<AudioRequest> requests;
    // Asset ids by asset (the default font by this backend); each is named to the host once.
    std::unordered_map<const void*, int> assetIds;
    int nextAssetId = 0;
};

}  // namespace engine
