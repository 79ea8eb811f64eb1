#pragma once
// The `play` command after its game is installed: a window when a display exists, else a
// headless run that says why; optionally driven by a replay script, optionally ending with a
// screenshot.
//
// Decided:
// - In a window, play runs until the window is closed or the game quits, or for --frames N
//   frames when given; headless, until the game quits or N frames (default 600) have run.
//   Frames count from the game's first, which the installed world has already run.
// - --script FILE drives the run with a replay script (see ReplayScript.h); the window, if
//   any, shows every frame at up to 60 a second and ignores the player's input meanwhile. The
//   run ends with the script.
// - --screenshot FILE.png writes the last frame, drawn offscreen (no display needed).
// - Text without a font of its own uses the base folder's DejaVuSans.ttf.
// - Closing the window, or the game quitting, saves the game into the autosave (SaveOnQuit),
//   so quitting never loses progress. A scripted run never saves on its own.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace engine {
class HeadlessWorld;
}

namespace app {

struct PlayOptions {
    int frames = 0;          // 0: none given
    std::string screenshot;  // empty: none
    std::string script;      // empty: the player drives the run
    bool headless = false;   // never open a window
};

// Why a quit did or did not save.
enum class QuitSave {
    Saved,
    // The title screen is on: nothing has been played, and the autosave of an earlier session is
    // what Continue loads, so it is kept.
    AtTitle,
    // A blocking list runs or a load is under way: the autosave of the last room change stays.
    Locked,
    NoSaveSystem
};

// Writes the game as it is now into the autosave unless one of the reasons above says not to.
QuitSave SaveOnQuit();

// Makes the base folder's font ($KELV_BASE_DIR, else <game>/../base) the default for text.
void UseBaseFont(const std::filesystem::path& game);

// Plays an installed world. Returns the exit code: 0; 1 when a script expectation failed or
// the screenshot could not be written; 2 when the script cannot be read or parsed.
int PlayWorld(engine::HeadlessWorld& world, const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
