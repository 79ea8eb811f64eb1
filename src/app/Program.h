#pragma once
// The kelvarium program: play, check and replay a game folder.
//
//   kelvarium play [GAME] [--frames N] [--data-dir DIR]
//   kelvarium check GAME
//   kelvarium replay GAME SCRIPT [--data-dir DIR]
//   kelvarium soak GAME [--runs N] [--taps M] [--seed S]   (see Soak.h)
//
// Exit codes: 0 success; 1 the game has problems or a replay expectation failed; 2 usage
// (bad arguments, an unreadable or malformed replay script), with a one-line reason.
//
// Decided:
// - GAME is a folder path, relative to the current directory; `games/demo` by default (play).
// - The base folder is $KELV_BASE_DIR when set, otherwise `<GAME>/../base`.
// - The data folder is --data-dir when given, otherwise $XDG_DATA_HOME/kelvarium/<folder name
//   of GAME> (see engine/Files.h). check never touches it.
// - play runs headless until the game quits or N frames have run (default 600); a window
//   backend takes over when one exists.
// - The game's log goes to `out`, one line per entry ("Info: text", "Warning [Object]: text");
//   messages of the program itself go to `err`.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

class Program {
public:
    static constexpr int kDefaultPlayFrames = 600;
    static constexpr const char* kDefaultGame = "games/demo";

    // args excludes the program name.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Registers every component type, asset kind and replay command of the libraries linked into
// the program (engine, media, loader, the framework, the game scripts, the app). Idempotent.
void RegisterProgramTypes();

}  // namespace app
