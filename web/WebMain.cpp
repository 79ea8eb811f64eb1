// The `play` program of the browser build: a WebAssembly module the page (kelvarium.js) drives.
//
// The page lays out the files before it starts the module: the game folder at /game/<name>,
// the base folder at /game/base, and /data with the saved data folder from the browser's
// storage. Then it calls, in order: kelv_start once, and from every animation frame the input
// calls and kelv_frame. Strings go in through kelv_buffer.
//
// Decided:
// - A reload continues the game: kelv_suspend (the page is hidden or closed) writes the
//   autosave, and kelv_start loads the autosave when one exists. Every file written to /data is
//   reported to the page (kelvarium_storage_changed), which copies the folder to its storage.
// - Problems of the game folder are logged (the page shows the log's console) and kelv_start
//   returns 1; the page then draws nothing.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/CoreTypes.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/media/DrawList.h"
#include "engine/loader/LoaderRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/props/PropsTypes.h"
#include "game/puzzles/PuzzlesTypes.h"
#include "save/SaveSystem.h"

#define KELV_IMPORT(name) __attribute__((import_module("kelvarium"), import_name(#name)))
#define KELV_EXPORT(name) __attribute__((export_name(#name)))

extern "C" {
KELV_IMPORT(load_asset) void kelvarium_load_asset(int kind, int id, const char* path, int length);
KELV_IMPORT(present)
void kelvarium_present(const float* commands, int commandCount, const char* text, int textLength,
                       const double* sounds, int soundCount, const float* view);
KELV_IMPORT(storage_changed) void kelvarium_storage_changed();
}

namespace {

constexpr const char* kGameDir = "/game/demo";
constexpr const char* kBaseDir = "/game/base";
constexpr const char* kDataDir = "/data";

class PageHost final : public engine::WebHost {
public:
    void LoadAsset(engine::WebAssetKind kind, int id, std::string_view path) override {
        kelvarium_load_asset(static_cast<int>(kind), id, path.data(), static_cast<int>(path.size()));
    }
    void Present(const engine::WebFrame& frame) override {
        const engine::Letterbox& v = frame.view;
        view = {static_cast<float>(v.windowWidth),
                                static_cast<float>(v.windowHeight),
                                v.scale,
                                v.offsetX,
                                v.offsetY,
                                static_cast<float>(v.gameWidth),
                                static_cast<float>(v.gameHeight),
                                frame.clearColor.r,
                                frame.clearColor.g,
                                frame.clearColor.b,
                                frame.clearColor.a,
                                static_cast<float>(frame.frame)};
        kelvarium_present(frame.commands.data(), frame.commandCount(), frame.text.data(),
                          static_cast<int>(frame.text.size()), frame.sounds.data(), frame.soundCount(), view.data());
    }

private:
    // Kept with the frame's other buffers until the next frame, so the page can read it later.
    std::array<float, 12> view{};
};

struct Page {
    PageHost host;
    std::unique_ptr<engine::HeadlessWorld> world;
    std::unique_ptr<engine::WebBackend> backend;
    char buffer[256] = {};
};

Page& ThePage() {
    static Page page;
    return page;
}

bool HasAutoSave(Kelv::SaveSystem& saves) {
    saves.GatherSaveFiles();
    for (const Kelv::SaveFile& file : saves.foundSaveFiles) {
        if (file.saveID == 0) return true;
    }
    return false;
}

}  // namespace

extern "C" {

// A scratch area of 256 bytes for strings from the page.
KELV_EXPORT(kelv_buffer) char* kelv_buffer() { return ThePage().buffer; }

// Installs the game for a canvas of width x height device pixels. 0 when it plays.
KELV_EXPORT(kelv_start) int kelv_start(int width, int height) {
    Page& page = ThePage();
    if (page.world) return 0;
    engine::loader::RegisterLoaderTypes();
    Kelv::RegisterFrameworkTypes();
    RegisterPuzzlesTypes();
    RegisterPropsTypes();
    RegisterAdsTypes();
    engine::Files::SetChangeObserver([](const std::filesystem::path&) { kelvarium_storage_changed(); });

    engine::HeadlessWorldOptions options;
    options.gameDir = kGameDir;
    options.baseDir = kBaseDir;
    options.dataDir = kDataDir;
    options.console = true;
    page.world = std::make_unique<engine::HeadlessWorld>(options);
    if (!page.world->ok()) {
        engine::Log::Error("the game cannot start:\n" + page.world->ProblemText());
        return 1;
    }
    page.backend = std::make_unique<engine::WebBackend>(page.world->engine(), page.host,
                                                        std::string(kBaseDir) + "/fonts/DejaVuSans.ttf");
    page.backend->Resize(width, height);
    if (Kelv::SaveSystem* saves = Kelv::ViriZeredoz::saveSystem(); saves && HasAutoSave(*saves)) {
        saves->LoadAutoSave();
    }
    return 0;
}

KELV_EXPORT(kelv_resize) void kelv_resize(int width, int height) {
    if (auto& backend = ThePage().backend) backend->Resize(width, height);
}

KELV_EXPORT(kelv_frame) void kelv_frame(double dt) {
    if (auto& backend = ThePage().backend) backend->Frame(dt);
}

// phase: 0 down, 1 moved, 2 up or cancelled.
KELV_EXPORT(kelv_touch) void kelv_touch(int phase, int pointer, float x, float y) {
    auto& backend = ThePage().backend;
    if (!backend) return;
    if (phase == 0) backend->TouchDown(pointer, x, y);
    if (phase == 1) backend->TouchMoved(pointer, x, y);
    if (phase == 2) backend->TouchUp(pointer, x, y);
}

// button -1: a move.
KELV_EXPORT(kelv_mouse) void kelv_mouse(int button, int down, float x, float y) {
    auto& backend = ThePage().backend;
    if (!backend) return;
    if (button < 0) {
        backend->MouseMoved(x, y);
    } else {
        backend->MouseButton(button, down != 0, x, y);
    }
}

// The key's browser name is the first `length` bytes of the buffer.
KELV_EXPORT(kelv_key) void kelv_key(int length, int down) {
    Page& page = ThePage();
    if (!page.backend || length < 0 || length > static_cast<int>(sizeof page.buffer)) return;
    page.backend->Key(std::string_view(page.buffer, static_cast<std::size_t>(length)), down != 0);
}

KELV_EXPORT(kelv_focus_lost) void kelv_focus_lost() {
    if (auto& backend = ThePage().backend) backend->FocusLost();
}

// The page is being hidden or closed: keep the game for the next visit.
KELV_EXPORT(kelv_suspend) void kelv_suspend() {
    if (!ThePage().backend) return;
    if (Kelv::SaveSystem* saves = Kelv::ViriZeredoz::saveSystem()) saves->SaveAutoSave();
}

// Where the scene object at the path in the buffer (its first `length` bytes) was drawn in the
// last frame: the bounding box of its draw commands as x, y, width, height in game pixels
// (top-left origin). Null when the object does not exist or drew nothing. The browser tests
// find what to touch with it.
KELV_EXPORT(kelv_drawn_bounds) const float* kelv_drawn_bounds(int length) {
    static float bounds[4];
    Page& page = ThePage();
    if (!page.world || length < 0 || length > static_cast<int>(sizeof page.buffer)) return nullptr;
    const engine::GameObject* object =
        page.world->driver().FindObject(std::string_view(page.buffer, static_cast<std::size_t>(length)));
    if (!object) return nullptr;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const engine::DrawCommand& cmd : engine::DrawList::Current().commands()) {
        if (!cmd.origin || &cmd.origin->gameObject() != object) continue;
        for (const engine::Vector2& p : cmd.quad) {
            x0 = any ? std::min(x0, p.x) : p.x;
            y0 = any ? std::min(y0, p.y) : p.y;
            x1 = any ? std::max(x1, p.x) : p.x;
            y1 = any ? std::max(y1, p.y) : p.y;
            any = true;
        }
    }
    if (!any) return nullptr;
    bounds[0] = x0;
    bounds[1] = y0;
    bounds[2] = x1 - x0;
    bounds[3] = y1 - y0;
    return bounds;
}

KELV_EXPORT(kelv_quit_requested) int kelv_quit_requested() {
    auto& world = ThePage().world;
    return world && world->engine().QuitRequested() ? 1 : 0;
}

}  // extern "C"
