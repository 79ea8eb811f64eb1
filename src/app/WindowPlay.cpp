/*
 * Plays an installed world in one of three ways: by a replay script, in a window, or headless for
 * a limited number of frames. The script is read and parsed before a window is opened, so a bad
 * script ends the command early. When an unscripted run ends because the player or the game quit,
 * SaveOnQuit decides whether the autosave may be written. The screenshot comes last, so it shows
 * the state the run ended in.
 */
#include "app/WindowPlay.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "app/Program.h"
#include "core/ViriZeredoz.h"
#include "engine/Files.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "save/SaveSystem.h"
#include "scenes/SceneChanger.h"

namespace app {

namespace fs = std::filesystem;

void UseBaseFont(const fs::path& game) {
    fs::path base = engine::HeadlessWorld::BaseDirOverride();
    // Without an override the base folder is taken to lie beside the game: for /games/demo the
    // font becomes /games/base/fonts/DejaVuSans.ttf once the ".." is resolved.
    if (base.empty()) base = game / ".." / "base";
    engine::SdlRenderer::SetDefaultFontPath((base / "fonts" / "DejaVuSans.ttf").lexically_normal().string());
}

QuitSave SaveOnQuit() {
    using namespace Kelv;
    SaveSystem* saves = ViriZeredoz::saveSystem();
    if (!saves) return QuitSave::NoSaveSystem;
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    const MenuManager* manager = ViriZeredoz::menuManager();
    // The title screen can be recognised only if the manager names a title menu. Without a name
    // this test is skipped and the game is saved like any other.
    if (menus && manager && !manager->titleMenu.empty()) {
        const Menu* title = menus->GetMenuWithName(manager->titleMenu);
        if (title && title->IsEnabled()) return QuitSave::AtTitle;
    }
    const SceneChanger* changer = ViriZeredoz::sceneChanger();
    // Any one of these means the game is between two states. Saving now would replace a good
    // autosave with a half-finished one.
    if ((menus && menus->IsSavingLocked()) || saves->IsLoadingSaveGame() || (changer && changer->isLoading)) {
        return QuitSave::Locked;
    }
    saves->SaveAutoSave();
    return QuitSave::Saved;
}

namespace {
// Speaks up only when the player's progress is concerned: at the title screen, or without a save
// system, there is nothing to tell.
void ReportSaveOnQuit(std::ostream& err) {
    switch (app::SaveOnQuit()) {
        case QuitSave::Saved: err << "kelvarium: saved the game in the autosave\n"; return;
        case QuitSave::AtTitle: return;
        case QuitSave::Locked:
            err << "kelvarium: not saved on quit (a cutscene or a load is under way); the autosave of the last room "
                   "change is kept\n";
            return;
        case QuitSave::NoSaveSystem: return;
    }
}
}  // namespace

int PlayWorld(engine::HeadlessWorld& world, const PlayOptions& options, std::ostream& out, std::ostream& err) {
    UseBaseFont(world.gameDir());

    engine::ReplayScript script;
    if (!options.script.empty()) {
        std::string readError;
        auto text = engine::Files::ReadText(options.script, &readError);
        if (!text) {
            err << "kelvarium: cannot read the replay script: " << readError << '\n';
            return 2;
        }
        std::vector<std::string> errors;
        if (!engine::ParseReplayScript(*text, options.script, script, errors)) {
            for (const std::string& e : errors) err << e << '\n';
            return 2;
        }
    }

    std::unique_ptr<engine::SdlBackend> window;
    if (!options.headless) {
        engine::SdlWindowOptions windowOptions;
        if (!world.gameName().empty()) windowOptions.title = world.gameName();
        std::string why;
        window = engine::SdlBackend::Open(world.engine(), windowOptions, why);
        // Failing to open a window is not an error: window stays null and the run takes the
        // headless branch below.
        if (!window) err << "kelvarium: " << why << "; playing headless\n";
    }

    // A player starts at the game's title screen; a scripted run starts in the first room, as
    // replays do.
    if (options.script.empty()) {
        if (Kelv::PlayerMenus* menus = Kelv::ViriZeredoz::playerMenus()) menus->OpenTitleMenu();
    }

    int status = 0;
    // Tested before the window, so a script drives the run even when a window is open.
    if (!options.script.empty()) {
        status = engine::RunReplayScript(script, world.driver(), err);
        out << options.script << ": " << (status == 0 ? "passed" : "FAILED") << " after " << world.driver().framesRun()
            << " frames\n";
    } else if (window) {
        // The world has run the first frame already.
        const std::int64_t frames = 1 + window->Run(options.frames > 0 ? options.frames - 1 : 0);
        err << "kelvarium: "
            << (window->closed()                 ? "the window was closed after "
                : world.engine().QuitRequested() ? "the game quit after "
                                                 : "stopped after ")
            << frames << " frames\n";
        // Reaching the frame limit is not quitting, so a run that merely stopped leaves the
        // autosave alone.
        if (window->closed() || world.engine().QuitRequested()) ReportSaveOnQuit(err);
    } else {
        engine::TestDriver& driver = world.driver();
        const int frames = options.frames > 0 ? options.frames : Program::kDefaultPlayFrames;
        // One frame fewer is asked for because the world has already run its first: the default of
        // 600 runs up to 599 more.
        const bool quit = driver.RunUntil([&driver] { return driver.QuitRequested(); }, frames - 1);
        err << "kelvarium: " << (quit ? "the game quit after " : "stopped after ") << driver.framesRun() << " frames\n";
        if (quit) ReportSaveOnQuit(err);
    }

    if (!options.screenshot.empty()) {
        std::string error;
        // A failed screenshot returns 1 whatever the run's own status was.
        if (!engine::OffscreenRenderer::SaveCurrentFrame(options.screenshot, &error)) {
            err << "kelvarium: no screenshot: " << error << '\n';
            return 1;
        }
        out << "screenshot " << options.screenshot << '\n';
    }
    return status;
}

}  // namespace app
