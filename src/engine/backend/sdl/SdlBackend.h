#pragma once
// The window backend: an SDL window that shows the game's screen and feeds the engine's input
// devices from the mouse and touch screen.
//
// - The game keeps its own screen size (Screen, 720 x 1280 portrait by default); the window
//   shows it scaled to fit with its aspect kept and black borders (see Letterbox.h). Input is
//   mapped back through the same fit, after any resize (see WindowInput.h).
// - Frames are paced at 60 Hz; the engine gets the measured time of each frame, clamped to
//   kMaxDelta so that a stall (a dragged window, a breakpoint) is not one giant step.
// - The frame is drawn at the engine's render phase, while the draw list's texts are valid,
//   and shown at once. Frames stepped by someone else (a replay on the headless backend) are
//   drawn and shown too, at most 60 a second; the window's own input is ignored meanwhile.
// - Closing the window ends Run and asks the engine to quit (so a replay driving the frames
//   stops too); the game asking to quit ends Run as well.
// - Sound: an SdlAudio when a device opens, else a warning and silence; the audio sources'
//   requests are played at the render phase (see SdlAudio.h).
// The Engine must outlive the backend.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/WindowInput.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlAudio;

struct SdlWindowOptions {
    std::string title = "Kelvarium";
    // 0: the game's screen fitted into 90% of the display (never above its own size).
    int windowWidth = 0;
    int windowHeight = 0;
    bool audio = true;
    SdlRenderOptions render;
};

class SdlBackend {
public:
    using Options = SdlWindowOptions;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kMaxDelta = 1.0f / 20.0f;

    // A window for `engine`'s screen. Null, with the reason, when there is no display: no
    // display server is named (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER on desktop Linux),
    // SDL's video cannot start, its driver is "dummy" or "offscreen" (no one would see the
    // window), or no window or renderer can be made.
    static std::unique_ptr<SdlBackend> Open(Engine& engine, Options options, std::string& error);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // One frame of dt real seconds (clamped by ClampDelta): window events, input, the
    // engine's frame (drawn and shown at its render phase).
    void Frame(float dt);
    // Paced frames until the window closes, the game quits or maxFrames frames have run
    // (<= 0: no limit). Returns the number of frames run.
    std::int64_t Run(std::int64_t maxFrames = 0);

    bool closed() const { return closeRequested; }
    // Asks the window for a new size (window units); the view follows when the window system
    // grants it, by the next frame.
    void SetWindowSize(int width, int height);
    // The window's picture of the current frame, borders included, at its pixel size: the
    // draw list rebuilt now, drawn and read back without being shown. False with a reason.
    bool SaveWindowPng(const std::string& path, std::string* error = nullptr);
    // Null when the game plays silent.
    SdlAudio* audio() const { return sound.get(); }
    WindowInput& input() { return events; }
    // The mapping of the window as last measured, in window units.
    const Letterbox& view() const { return events.view(); }

    // NaN and negative read as 0, above kMaxDelta as kMaxDelta.
    static float ClampDelta(double seconds);

private:
    SdlBackend(Engine& engine, Options options);
    bool OpenWindow(std::string& error);
    void PollEvents(bool feedInput);
    void Handle(const SDL_Event& event, bool feedInput);
    void UpdateView();
    void Close();
    void OnRender();

    Engine& target;
    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    std::unique_ptr<SdlAudio> sound;
    WindowInput events;
    Engine::HookId renderHook = 0;
    bool videoStarted = false;
    bool inOwnFrame = false;
    bool closeRequested = false;
    bool shownOnce = false;
    std::uint64_t lastShown = 0;  // performance counter at the last foreign frame shown
};

}  // namespace engine
