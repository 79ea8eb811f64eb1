/*
 * Turns a command line into one run of a tool that plays, checks, replays, documents or soak-tests
 * a game folder. Program::Run picks the command, ParseOptions fills an Arguments, types and replay
 * commands are registered, and then one function per command does the work and returns the exit
 * code. Results go to `out` and errors to `err`, both handed in by the caller. Code 2 stands for a
 * bad command line or replay script, 1 for a failed run or check. Registration has to come before
 * a game is loaded or the replay help is put together.
 */
#include "app/Program.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/ActionsReplayCommands.h"
#include "app/AdsReplayCommands.h"
#include "app/CameraReplayCommands.h"
#include "app/CoreReplayCommands.h"
#include "app/InputReplayCommands.h"
#include "app/InventoryReplayCommands.h"
#include "app/MenuElementReplayCommands.h"
#include "app/MenuReplayCommands.h"
#include "app/OptionsReplayCommands.h"
#include "app/PuzzleReplayCommands.h"
#include "app/SaveReplayCommands.h"
#include "app/ScenesReplayCommands.h"
#include "app/ScreenshotReplayCommands.h"
#include "app/Soak.h"
#include "app/SoundReplayCommands.h"
#include "app/WindowPlay.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Platform.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/loader/GameFolder.h"
#include "engine/loader/GameSchema.h"
#include "engine/loader/LoaderRegistry.h"
#include "engine/loader/TypeReference.h"

#include "core/CoreTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/props/PropsTypes.h"
#include "game/puzzles/PuzzlesTypes.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: kelvarium COMMAND [options]\n"
    "  play [GAME] [--frames N] [--data-dir DIR]  play a game (in a window when there is a display)\n"
    "  check GAME [--json]                        report every problem in a game folder\n"
    "  replay GAME SCRIPT [--data-dir DIR]        play a game headless from a replay script\n"
    "  types [NAME]                               the reference of every type a game can name\n"
    "  schema (game|scene|resource | --out DIR)   JSON Schemas of a game folder's files\n"
    "  soak GAME [--runs N] [--taps M] [--seed S]  play GAME headless with random input, checking each run\n"
    "GAME is a game folder (default for play: games/demo). Every command takes --help.\n";

// The defaults named here are typed into the text, not taken from Program's constants, so a change
// to one needs a change to the other.
constexpr const char* kPlayHelp =
    "usage: kelvarium play [GAME] [--frames N] [--script FILE] [--screenshot FILE.png] [--headless]\n"
    "               [--data-dir DIR] [--language NAME]\n"
    "Plays GAME (default games/demo) in a window until it is closed or the game quits; without a\n"
    "display, headless until the game quits or N frames have run (default 600). Prints the log.\n"
    "  --frames N             the frame limit (N >= 1)\n"
    "  --script FILE          drive the run with a replay script (see kelvarium replay --help)\n"
    "  --screenshot FILE.png  write the last frame as a picture (no display needed)\n"
    "  --headless             never open a window\n"
    "  --data-dir DIR         the folder for settings and save files\n"
    "                         (default $XDG_DATA_HOME/kelvarium/<game folder name>)\n"
    "  --language NAME        the system language the game sees (\"Japanese\", \"fr\", \"de_DE\");\n"
    "                         default from LC_ALL, LC_MESSAGES or LANG\n";

constexpr const char* kCheckHelp =
    "usage: kelvarium check GAME [--json] [--data-dir DIR]\n"
    "Loads every resource and scene of GAME and its base folder and lists every problem, mistakes\n"
    "of meaning included, as file:line:column: JSON path (with object names): what was expected.\n"
    "Exit 0 when clean, 1 with problems. Touches no data folder (--data-dir is accepted like\n"
    "everywhere and ignored).\n"
    "  --json  one JSON object per problem and line: {\"file\", \"line\", \"column\", \"path\",\n"
    "          \"message\"}; nothing else is printed\n";

constexpr const char* kTypesHelp =
    "usage: kelvarium types [NAME]\n"
    "Prints, as Markdown, every component type, asset kind and record type a game folder can\n"
    "name, with their fields (type, default, enum names and numbers) and the methods callback\n"
    "lists can call; with NAME, only that type, record or enum (exit 1 when there is none).\n";

constexpr const char* kSchemaHelp =
    "usage: kelvarium schema (game|scene|resource | --out DIR)\n"
    "Prints the JSON Schema (draft 2020-12) of game.json, of a scene file or of a resource file, or\n"
    "with --out writes all three into DIR as game.schema.json, scene.schema.json and\n"
    "resource.schema.json (docs/schema/ holds them; README says how to point an editor there).\n";

// Ends at the Commands heading because ReplayHelp adds the list of commands after it.
constexpr const char* kReplayHelp =
    "usage: kelvarium replay GAME SCRIPT [--data-dir DIR] [--language NAME]\n"
    "Plays GAME headless at a fixed step (1/60 s) driven by SCRIPT, one command per line;\n"
    "'#' starts a comment. Exit 0 when every expectation held, 1 when one failed, 2 when the\n"
    "script is malformed (nothing runs then).\n"
    "  --data-dir DIR   the folder for settings and save files\n"
    "  --language NAME  the system language the game sees (as for play)\n"
    "Commands:\n";

// The defaults 10, 1000 and 1 repeat the initial values of runs, taps and seed in Arguments and
// have to stay in step with them.
constexpr const char* kSoakHelp =
    "usage: kelvarium soak GAME [--runs N] [--taps M] [--seed S]\n"
    "Plays GAME headless N times (default 10), each run M random input steps (default 1000): taps\n"
    "at random and on whatever can be tapped, drags, holds, Back presses and pauses, with saves\n"
    "and loads mixed in. A run fails when the game logs an error, when its state stays away from\n"
    "Normal for 20 s with no menu open, or when a save fails, does not load again or loads another\n"
    "room or other variable values than it was saved with (every save is loaded at the end of the\n"
    "run). Run i plays with seed S + i (default S 1); a failing run prints its seed and last\n"
    "steps, and --seed that --runs 1 plays it again exactly.\n"
    "Exit 0 when every run was clean, 1 when one failed.\n";

// What ParseOptions leaves for the command functions. One struct serves all commands, so a field
// whose option the command does not take simply keeps its default.
struct Arguments {
    std::string command;
    std::vector<std::string> positional;
    std::string dataDir;
    // Tells DataDirFor whether to use dataDir or to work a folder out from the game's name.
    bool hasDataDir = false;
    std::string language;  // the English name; empty: from the environment
    int frames = Program::kDefaultPlayFrames;
    // Kept apart from the number because Play passes 0, not the default above, when no limit was
    // given.
    bool hasFrames = false;
    std::string script;
    std::string screenshot;
    bool headless = false;
    bool help = false;
    std::string outDir;
    bool json = false;
    int runs = 10;
    int taps = 1000;
    std::uint64_t seed = 1;
};

// A usage error: the one-line reason, exit 2.
int Usage(std::ostream& err, const std::string& reason) {
    err << "kelvarium: " << reason << " (see kelvarium --help)\n";
    return 2;
}

// Parses the options after the command. Returns false with a reason.
bool ParseOptions(const std::vector<std::string>& args, Arguments& parsed, bool allowFrames, std::string& reason) {
    // Starts at 1 because args[0] is the command itself, which Run has already stored in
    // parsed.command; the tests below depend on it.
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0) {
            // Splits "--name=value" at the first '=', so "--data-dir=a=b" becomes the option
            // "--data-dir" with the value "a=b". Cutting `arg` down to the bare name lets the
            // tests below and the error texts ignore which form was used.
            if (std::size_t eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg.resize(eq);
                inlineValue = true;
            }
        }
        // Takes the value after '=' if there was one, otherwise the next argument, and then moves
        // i on so that the loop does not read it again as an option or a GAME. The next argument
        // is taken as it stands: "--seed -1" gets "-1", which the number test then refuses.
        auto takeValue = [&](std::string& out) {
            if (inlineValue) {
                out = value;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                reason = arg + " needs a value";
                return false;
            }
            // Refusing an empty value, as in "--out=", lets later code read an empty outDir as
            // "option not given".
            if (out.empty()) {
                reason = arg + " needs a value";
                return false;
            }
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--data-dir") {
            if (!takeValue(parsed.dataDir)) return false;
            parsed.hasDataDir = true;
        } else if (arg == "--language" && parsed.command != "check") {
            std::string text;
            if (!takeValue(text)) return false;
            // Names and locales are both brought to one language name here, so the rest of the
            // program deals with a single form.
            std::optional<std::string> name = engine::LanguageNameFor(text);
            if (!name) {
                reason = "--language needs a language name or locale such as Japanese or fr_FR, got '" + text + "'";
                return false;
            }
            parsed.language = *name;
        } else if (arg == "--frames" && allowFrames) {
            std::string text;
            if (!takeValue(text)) return false;
            auto n = engine::ParseInt(text);
            // The lower limit of 1 keeps 0 free for Play, which uses it to say that no limit was
            // given.
            if (!n || *n < 1) {
                reason = "--frames needs a whole number of at least 1, got '" + text + "'";
                return false;
            }
            parsed.frames = *n;
            parsed.hasFrames = true;
        } else if (arg == "--script" && allowFrames) {
            if (!takeValue(parsed.script)) return false;
        } else if (arg == "--screenshot" && allowFrames) {
            if (!takeValue(parsed.screenshot)) return false;
        } else if (arg == "--headless" && allowFrames) {
            // The three soak numbers share one parser and differ only in their lower limit: a seed
            // may be 0, while 0 runs or 0 taps are refused.
            parsed.headless = true;
        } else if ((arg == "--runs" || arg == "--taps" || arg == "--seed") && parsed.command == "soak") {
            std::string text;
            if (!takeValue(text)) return false;
            auto n = engine::ParseInt(text);
            if (!n || *n < (arg == "--seed" ? 0 : 1)) {
                reason =
                    arg + " needs a whole number of at least " + (arg == "--seed" ? "0" : "1") + ", got '" + text + "'";
                return false;
            }
            if (arg == "--runs") parsed.runs = *n;
            if (arg == "--taps") parsed.taps = *n;
            // The test above has ruled out negative numbers, so the cast to an unsigned type
            // cannot wrap round.
            if (arg == "--seed") parsed.seed = static_cast<std::uint64_t>(*n);
        } else if (arg == "--json" && parsed.command == "check") {
            parsed.json = true;
        } else if (arg == "--out" && parsed.command == "schema") {
            if (!takeValue(parsed.outDir)) return false;
        } else if (arg.size() > 1 && arg[0] == '-') {
            reason = "unknown option '" + arg + "' for " + parsed.command;
            return false;
        } else {
            parsed.positional.push_back(args[i]);
        }
    }
    return true;
}

// Picks the folder for settings and saves. An explicit --data-dir wins; otherwise the game
// folder's own name decides, so two game folders with the same name in different places resolve to
// the same data folder.
fs::path DataDirFor(const Arguments& args, const fs::path& game) {
    if (args.hasDataDir) return fs::path(args.dataDir);
    // Made canonical first so that different spellings of one folder give one name: "games/demo",
    // "games/demo/../demo" and "." from inside it all end in "demo".
    fs::path folder = fs::weakly_canonical(game);
    std::string name = folder.filename().string();
    // A path that ends in a separator has an empty filename; the name is then the part before it.
    if (name.empty()) name = folder.parent_path().filename().string();
    return engine::Files::ResolveDataDir(name);
}

// Prints the game's log lines to `out` while alive, and silences the console meanwhile.
class LogPrinter {
public:
    // Remembers the console setting before switching it off, so that the destructor can put back
    // what was there. The sink holds `out` by reference, so the stream has to outlive this object.
    explicit LogPrinter(std::ostream& out) : consoleBefore(engine::Log::ConsoleEnabled()) {
        engine::Log::SetConsole(false);
        sink = engine::Log::AddSink([&out](const engine::LogLine& line) {
            // A line reads as level, then the context in brackets if it has one, then a colon and
            // the text.
            out << engine::Log::LevelName(line.level);
            if (!line.contextName.empty()) out << " [" << line.contextName << ']';
            out << ": " << line.text << '\n';
        });
    }
    ~LogPrinter() {
        engine::Log::RemoveSink(sink);
        engine::Log::SetConsole(consoleBefore);
    }
    // A copy would hold the same sink id, and both destructors would remove it and reset the
    // console.
    LogPrinter(const LogPrinter&) = delete;
    LogPrinter& operator=(const LogPrinter&) = delete;

private:
    bool consoleBefore;
    engine::Log::SinkId sink = 0;
};

bool GameFolderExists(const fs::path& game, std::ostream& err) {
    // The error code overload keeps a path that cannot be examined from throwing; it is reported
    // as a missing folder instead.
    std::error_code ec;
    if (fs::is_directory(game, ec)) return true;
    err << "kelvarium: no game folder at '" << game.string() << "'\n";
    return false;
}

void PrintProblems(const engine::HeadlessWorld& world, std::ostream& err) {
    for (const std::string& problem : world.problems()) err << problem << '\n';
    err << "kelvarium: " << world.gameDir().string() << ": " << world.problems().size()
        << (world.problems().size() == 1 ? " problem" : " problems") << "; the game was not started\n";
}

// Runs its tests from cheap to costly: argument count, folder, then loading the world, whose
// problems end the run before a frame is played.
int Play(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() > 1)
        return Usage(err, "play takes one GAME, got " + std::to_string(args.positional.size()));
    const fs::path game = args.positional.empty() ? fs::path(Program::kDefaultGame) : fs::path(args.positional[0]);
    if (!GameFolderExists(game, err)) return 1;
    // Declared before the world so that it is destroyed after it: lines logged while the game
    // loads and while it is torn down are still printed.
    LogPrinter printer(out);
    engine::HeadlessWorld world({.gameDir = game, .dataDir = DataDirFor(args, game)});
    if (!world.ok()) {
        PrintProblems(world, err);
        return 1;
    }
    // frames is 0 when --frames was not given. The option itself accepts no number below 1, so
    // PlayWorld can tell the two cases apart.
    return PlayWorld(world,
                     {.frames = args.hasFrames ? args.frames : 0,
                      .screenshot = args.screenshot,
                      .script = args.script,
                      .headless = args.headless},
                     out, err);
}

// Only loads and checks the folder; no world is built and no data folder is worked out. Problems
// are this command's result, so they go to `out`, while a missing folder goes to `err`.
int Check(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() != 1) {
        return Usage(err, args.positional.empty() ? "check needs a GAME folder" : "check takes one GAME");
    }
    const fs::path game(args.positional[0]);
    if (!GameFolderExists(game, err)) return 1;
    engine::loader::GameFolder folder(game);
    // If an override is set it has to be in place before Check, which goes through the base folder
    // as well.
    if (fs::path base = engine::HeadlessWorld::BaseDirOverride(); !base.empty()) folder.SetBaseDir(base);
    const std::vector<engine::loader::Problem> problems = folder.Check();
    // Returns before the summary line so that the output holds nothing but one JSON object per
    // line; a folder without problems prints nothing and shows only in the exit code.
    if (args.json) {
        for (const engine::loader::Problem& problem : problems) out << problem.ToJson() << '\n';
        return problems.empty() ? 0 : 1;
    }
    for (const engine::loader::Problem& problem : problems) out << problem.ToString() << '\n';
    if (problems.empty()) {
        out << game.string() << ": no problems\n";
        return 0;
    }
    out << game.string() << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << '\n';
    return 1;
}

// Reads and parses the whole script before it looks at the game, so a malformed script ends with
// code 2 and nothing has run. Code 1 is left for a game that is missing or does not load, and for
// the status of the script.
int Replay(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() != 2) return Usage(err, "replay needs a GAME folder and a SCRIPT");
    const fs::path game(args.positional[0]);
    const std::string scriptPath = args.positional[1];
    std::string readError;
    auto text = engine::Files::ReadText(scriptPath, &readError);
    if (!text) {
        err << "kelvarium: cannot read the replay script: " << readError << '\n';
        return 2;
    }
    engine::ReplayScript script;
    std::vector<std::string> errors;
    if (!engine::ParseReplayScript(*text, scriptPath, script, errors)) {
        for (const std::string& e : errors) err << e << '\n';
        return 2;
    }
    if (!GameFolderExists(game, err)) return 1;
    LogPrinter printer(out);
    // Kept in a variable because restart builds its new world from the same options. The data
    // folder is therefore the same, and the new run can find what the old one saved there.
    const engine::HeadlessWorldOptions options{.gameDir = game, .dataDir = DataDirFor(args, game)};
    // Held by pointer so that restart can destroy this world and put another in its place.
    auto world = std::make_unique<engine::HeadlessWorld>(options);
    if (!world->ok()) {
        PrintProblems(*world, err);
        return 1;
    }
    UseBaseFont(game);
    // Frames of the worlds already ended. With 120 frames before a restart and 30 after it, the
    // report at the end says 150.
    std::int64_t framesBefore = 0;
    // "restart": the old run ends before the new one starts, as two runs of the program would.
    auto restart = [&](std::string& error) -> engine::TestDriver* {
        // The count has to be read before reset, since the driver goes away with its world.
        framesBefore += world->driver().framesRun();
        // The explicit reset matters: assigning the new world directly would build it while the
        // old one still existed.
        world.reset();
        world = std::make_unique<engine::HeadlessWorld>(options);
        // On failure the new world stays in place instead of being dropped, because the report
        // after the script still asks it for its driver.
        if (!world->ok()) {
            error = "the game did not start again: " + world->ProblemText();
            return nullptr;
        }
        UseBaseFont(game);
        // The old driver is gone by now, so the caller has to carry on with this one, which lasts
        // until the next restart.
        return &world->driver();
    };
    // Passes `restart` along so that the script can swap the world in mid-run. `world` is captured
    // by reference, which is why the frame count below comes from the last world.
    const int status = engine::RunReplayScript(script, world->driver(), err, restart);
    out << scriptPath << ": " << (status == 0 ? "passed" : "FAILED") << " after "
        << framesBefore + world->driver().framesRun() << " frames\n";
    return status;
}

int Types(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() > 1) return Usage(err, "types takes at most one NAME");
    // Defaults are read off default-made components, which live in an Engine.
    engine::Engine scratch;
    if (args.positional.empty()) {
        out << engine::loader::TypeReference::Markdown();
        return 0;
    }
    std::string text;
    if (!engine::loader::TypeReference::Markdown(args.positional[0], text)) {
        err << "kelvarium: no type, record or enum named '" << args.positional[0] << "'\n";
        return 1;
    }
    out << text;
    return 0;
}

// Prints one schema, or writes all of them when --out was given.
int Schema(const Arguments& args, std::ostream& out, std::ostream& err) {
    const bool toFolder = !args.outDir.empty();
    // Exactly one of NAME and --out must be there. Both together give true == true and neither
    // gives false == false, so both are refused; the second test catches --out with two or more
    // names, where the first compares true with false.
    if (toFolder == (args.positional.size() == 1) || args.positional.size() > 1) {
        return Usage(err, "schema takes one of game, scene, resource, or --out DIR");
    }
    engine::Engine scratch;
    const auto files = engine::loader::GameSchema::Files();
    if (!toFolder) {
        for (const auto& [name, text] : files) {
            // The schema names carry their file ending, so "scene" is matched as
            // "scene.schema.json". The comma expression prints the text and returns 0.
            if (name == args.positional[0] + ".schema.json") return out << text, 0;
        }
        return Usage(err, "no schema '" + args.positional[0] + "' (game, scene or resource)");
    }
    std::error_code ec;
    // An error here is not tested on its own; a folder that could not be made shows up as a failed
    // write below.
    fs::create_directories(args.outDir, ec);
    for (const auto& [name, text] : files) {
        std::string error;
        // Stops at the first file that cannot be written; those written before it stay.
        if (!engine::Files::WriteTextAtomic(fs::path(args.outDir) / name, text, &error)) {
            err << "kelvarium: cannot write " << (fs::path(args.outDir) / name).string() << ": " << error << '\n';
            return 1;
        }
    }
    return 0;
}

int SoakGame(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() != 1) return Usage(err, "soak needs one GAME folder");
    const fs::path game(args.positional[0]);
    if (!GameFolderExists(game, err)) return 1;
    const Soak soak({.gameDir = game, .runs = args.runs, .taps = args.taps, .seed = args.seed});
    return soak.RunAll(out, err);
}

// Takes the command lines from the live replay table, so a newly registered command appears in the
// help by itself. It has to run after RegisterProgramTypes, or the list would lack the commands
// added there.
std::string ReplayHelp() {
    std::string text = kReplayHelp;
    for (const std::string& usage : engine::ReplayCommandUsages()) text += "  " + usage + "\n";
    return text;
}

}  // namespace

void RegisterProgramTypes() {
    engine::loader::RegisterLoaderTypes();
    Kelv::RegisterFrameworkTypes();
    RegisterPuzzlesTypes();
    RegisterPropsTypes();
    RegisterAdsTypes();
    // The replay commands are driver tooling: the program adds them, the framework knows none.
    RegisterCoreReplayCommands();
    RegisterActionsReplayCommands();
    RegisterPuzzleReplayCommands();
    RegisterAdsReplayCommands();
    RegisterInputReplayCommands();
    RegisterInventoryReplayCommands();
    RegisterSaveReplayCommands();
    RegisterScenesReplayCommands();
    RegisterOptionsReplayCommands();
    RegisterMenuReplayCommands();
    RegisterSoundReplayCommands();
    RegisterMenuElementReplayCommands();
    RegisterScreenshotReplayCommands();
    RegisterCameraReplayCommands();
    engine::OffscreenRenderer::InstallScreenCapture();
}

// Handles general help and unknown commands first, then options, then registration, and only then
// the command itself, so a mistyped command line ends before anything is set up.
int Program::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command given");
    Arguments parsed;
    parsed.command = args[0];
    if (parsed.command == "--help" || parsed.command == "-h" || parsed.command == "help") {
        out << kUsage;
        return 0;
    }
    // A new command needs a name here as well as a branch below; without the name it is refused as
    // unknown.
    const bool known = parsed.command == "play" || parsed.command == "check" || parsed.command == "replay" ||
                       parsed.command == "types" || parsed.command == "schema" || parsed.command == "soak";
    if (!known) return Usage(err, "unknown command '" + parsed.command + "'");
    std::string reason;
    // Only play gets the options for frames, script, screenshot and headless; for other commands
    // they are unknown.
    if (!ParseOptions(args, parsed, parsed.command == "play", reason)) return Usage(err, reason);

    RegisterProgramTypes();
    // Set before any command runs, since a game may ask for the language as soon as it loads.
    // Without --language the text is empty, which leaves the choice to the environment.
    engine::SetSystemLanguage(parsed.language);
    if (parsed.command == "play") {
        // Help is tested before the command looks at its arguments, so "play --help" works without
        // a GAME; the same order holds for the other commands.
        if (parsed.help) return out << kPlayHelp, 0;
        return Play(parsed, out, err);
    }
    if (parsed.command == "check") {
        if (parsed.help) return out << kCheckHelp, 0;
        return Check(parsed, out, err);
    }
    if (parsed.command == "types") {
        if (parsed.help) return out << kTypesHelp, 0;
        return Types(parsed, out, err);
    }
    if (parsed.command == "schema") {
        if (parsed.help) return out << kSchemaHelp, 0;
        return Schema(parsed, out, err);
    }
    if (parsed.command == "soak") {
        if (parsed.help) return out << kSoakHelp, 0;
        return SoakGame(parsed, out, err);
    }
    // Replay needs no test of its own: it is the one name in the list above without a branch, so
    // it is what remains here.
    if (parsed.help) return out << ReplayHelp(), 0;
    return Replay(parsed, out, err);
}

}  // namespace app
