/*
 * Runs the engine in a desktop window: it collects window events, passes input on, and draws each
 * frame from a hook at the engine's render phase. Frames come by two paths. Run calls Frame, which
 * polls events, hands over the input and steps the engine, whose render phase calls OnRender; or
 * someone else steps the engine and OnRender itself polls and paces. `inOwnFrame` tells the two
 * apart. Input is mapped in window units while drawing uses the renderer's pixel size, as these
 * differ on high-density displays.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/AddressOpener.h"
#include "engine/Log.h"
#include "engine/backend/DesktopDevice.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SystemSetUp.h"
#include "engine/media/AudioSource.h"
#include "engine/media/DrawList.h"
#include "engine/media/Input.h"
#include "engine/media/Screen.h"

namespace engine {

namespace {

double SecondsSince(std::uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SleepRest(std::uint64_t startCounter, double period) {
    const double rest = period - SecondsSince(startCounter);
    // The rest is cut to whole milliseconds: with 5 ms of a 16.67 ms frame used, it sleeps 11 ms.
    // A rest of 1 ms or less is not slept at all.
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
}

// SDL numbers the middle button before the right one, while the indices here put right before
// middle, so the values cannot simply be shifted.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

float SdlBackend::ClampDelta(double seconds) {
    // Written as a negated test so that NaN, which fails every comparison, ends here as well.
    if (!(seconds > 0)) return 0;
    return static_cast<float>(std::min(seconds, static_cast<double>(kMaxDelta)));
}

SdlBackend::SdlBackend(Engine& engine, Options opts) : target(engine), options(std::move(opts)) {
    Device::Set(DesktopDevice());
}

// A failure may leave video started or a window made. Open then drops the backend, and the
// destructor releases just what was reached, judging by `videoStarted` and the null pointers.
bool SdlBackend::OpenWindow(std::string& error) {
    SdlBackend& b = *this;
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server to talk to, SDL would probe each driver (and the libraries
    // behind them print their own complaints) only to end on one that shows nothing.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    // Set right after the start succeeds, so that each later failing return still has its video
    // subsystem shut down.
    b.videoStarted = true;
    // Addresses go to the system's URL handler as one argument, never through a shell.
    AddressOpener::SetHandler([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view driverName = driver ? driver : "";
    if (driverName == "dummy" || driverName == "offscreen") {
        error = "no display (the video driver is '" + std::string(driverName) + "')";
        return false;
    }

    const int gw = Screen::width(), gh = Screen::height();
    int ww = b.options.windowWidth, wh = b.options.windowHeight;
    // One missing size is enough to have both computed. A 720 x 1280 game on 1920 x 1000 usable
    // units gets the scale min(1, 2.4, 0.703) = 0.703, so a 506 x 900 window. If the display
    // cannot be measured, the scale stays 1.
    if (ww <= 0 || wh <= 0) {
        double scale = 1;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            scale = std::min({1.0, 0.9 * usable.w / gw, 0.9 * usable.h / gh});
        }
        ww = std::max(1, static_cast<int>(std::lround(gw * scale)));
        wh = std::max(1, static_cast<int>(std::lround(gh * scale)));
    }
    b.window = SDL_CreateWindow(b.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b.window) {
        error = std::string("no window (") + SDL_GetError() + ")";
        return false;
    }
    b.renderer = SDL_CreateRenderer(b.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Some systems offer no accelerated renderer; the software one still shows the game, only
    // slower.
    if (!b.renderer) b.renderer = SDL_CreateRenderer(b.window, -1, SDL_RENDERER_SOFTWARE);
    if (!b.renderer) {
        error = std::string("no renderer for the window (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

std::unique_ptr<SdlBackend> SdlBackend::Open(Engine& engine, Options options, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(engine, std::move(options)));
    SdlBackend& b = *backend;
    {
        [[maybe_unused]] SystemSetUp setUp;
        if (!b.OpenWindow(error)) return nullptr;
    }
    b.drawer = std::make_unique<SdlRenderer>(b.renderer, b.options.render);
    if (b.options.audio) {
        std::string why;
        {
            [[maybe_unused]] SystemSetUp setUp;
            b.sound = SdlAudio::Open(why);
        }
        if (!b.sound) Log::Warning(why + "; the game plays silent");
    }
    b.UpdateView();
    b.lastShown = SDL_GetPerformanceCounter();
    // The hook is added last, when everything OnRender uses exists. It captures the heap object by
    // reference, which stays at its address when the unique_ptr is returned.
    b.renderHook = engine.AddHook(FramePhase::Render, [&b] { b.OnRender(); });
    return backend;
}

SdlBackend::~SdlBackend() {
    // The hook goes first, so the engine cannot call OnRender on a half-dismantled backend.
    // `sound` and `drawer` are reset by hand because members are otherwise destroyed only after
    // this body, when SDL's renderer would be gone.
    if (renderHook) target.RemoveHook(renderHook);
    sound.reset();
    drawer.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out lets SDL release what it keeps process-wide (its dbus link and hints).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlBackend::UpdateView() {
    int w = 1, h = 1;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // Fitted in window units, the ones mouse events use; OnRender makes its own fit in pixels.
    events.SetView(Letterbox::Fit(w, h, Screen::width(), Screen::height()));
}

// Closing, resizing and focus loss are handled in each case; mouse, key and finger events only
// count when `feedInput` is set, which is during the backend's own frames.
void SdlBackend::Handle(const SDL_Event& e, bool feedInput) {
    switch (e.type) {
        case SDL_QUIT: Close(); return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateView();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.FocusLost();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Close();
            return;
        default: break;
    }
    if (!feedInput) return;
    switch (e.type) {
        // Touches also arrive as mouse events made up by SDL; the finger events carry them.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                events.MouseMoved({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                events.MouseButton(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                   {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With "natural" scrolling SDL reports the opposite sign and says so; flipping it back
            // gives one meaning on all systems.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            events.MouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated key-down events; only the real press and release are
            // passed on.
            if (e.key.repeat == 0) events.KeyChanged(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        // Finger positions are fractions of the window (0 to 1), unlike the mouse's window units.
        case SDL_FINGERDOWN: events.FingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}); break;
        case SDL_FINGERMOTION: events.FingerMoved(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}); break;
        case SDL_FINGERUP: events.FingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}); break;
        default: break;
    }
}

void SdlBackend::Close() {
    closeRequested = true;
    target.RequestQuit();  // also ends a run that someone else drives
}

void SdlBackend::PollEvents(bool feedInput) {
    // The view is measured anew before the first event is mapped, so a size change counts even
    // before its event is read.
    UpdateView();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, feedInput);
}

void SdlBackend::OnRender() {
    const bool foreign = !inOwnFrame;
    // When another driver steps the engine nobody else reads the window's events; without this the
    // window would seem hung and could not be closed.
    if (foreign) PollEvents(false);
    // After the Media phase, so this frame's starts, holds and volumes are all in.
    if (sound) sound->Apply(AudioSource::TakeRequests());
    const DrawList& list = DrawList::Current();
    int w = 1, h = 1;
    // May be larger than the window's size in window units, since the window is made with
    // ALLOW_HIGHDPI.
    SDL_GetRendererOutputSize(renderer, &w, &h);
    {
        // The GL driver finishes setting itself up on the first frame it draws.
        std::optional<SystemSetUp> firstFrame;
        if (!shownOnce) firstFrame.emplace();
        drawer->Draw(list, Letterbox::Fit(w, h, list.screenWidth, list.screenHeight));
        SDL_RenderPresent(renderer);
        shownOnce = true;
    }
    if (foreign) {
        // Waits out what is left of 1/60 second since the last foreign frame. Own frames are paced
        // by Run instead and must not wait twice.
        SleepRest(lastShown, kFrameSeconds);
        lastShown = SDL_GetPerformanceCounter();
    }
}

void SdlBackend::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(window, std::max(width, 1), std::max(height, 1));
    PollEvents(false);
}

bool SdlBackend::SaveWindowPng(const std::string& path, std::string* error) {
    const DrawList& list = DrawList::Rebuild();
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    drawer->Draw(list, Letterbox::Fit(w, h, list.screenWidth, list.screenHeight));
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The pixels must be read before any SDL_RenderPresent, after which the back buffer's contents
    // are undefined. Each step is skipped once an earlier one has failed, so `picture` may be null
    // below.
    bool ok = picture &&
              SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) == 0;
    ok = ok && IMG_SavePNG(picture, path.c_str()) == 0;
    if (!ok && error) *error = "cannot save the window's picture to '" + path + "': " + SDL_GetError();
    if (picture) SDL_FreeSurface(picture);
    return ok;
}

void SdlBackend::Frame(float dt) {
    inOwnFrame = true;
    PollEvents(true);
    // Input is set before the step so that this very frame sees the events just polled.
    Input::SetRawInput(events.TakeFrame());
    target.Step(ClampDelta(dt));
    inOwnFrame = false;
}

std::int64_t SdlBackend::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    // No frame has been measured yet, so the first one gets the nominal 1/60 second. Later ones
    // get the full time of the frame before, sleep included: after a stall of 0.3 seconds the next
    // step is 0.05.
    double dt = kFrameSeconds;
    while (!closeRequested && !target.QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        Frame(ClampDelta(dt));
        ++frames;
        SleepRest(start, kFrameSeconds);
        dt = SecondsSince(start);
    }
    return frames;
}

}  // namespace engine
