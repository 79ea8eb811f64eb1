#pragma once
// Replay scripts: a game driven headless from a text file, one command per line.
//
//   # the study's keypad takes a 4
//   frames 30
//   tap Canvas/Key4          # a UI element: the centre of its screen rect
//   tap 360 640              # screen pixels, origin top-left
//   expect text Canvas/Display 4
//
// Lines: blank lines are ignored; "#" at the start of a line, or after a blank outside double
// quotes, starts a comment. A word may be double-quoted to hold blanks or "#" ("\"" and "\\"
// escape inside quotes); a trailing text argument is taken as written (trimmed), or unquoted
// when it is one quoted word, so `expect text A/B ""` expects an empty text.
//
// Commands come from one table. Each entry names the command (one or more words, e.g.
// "expect log"), its accepted argument forms (tried in order, the first that parses wins),
// an optional range check and the handler. The whole script is parsed and checked before
// anything runs; every malformed line is reported with its number. Other libraries add their
// commands with RegisterReplayCommand (from their own Register...() function, never from a
// static initialiser).
//
// Running: commands run in order; a handler that fails stops the run with
//   SCRIPT:LINE: COMMAND AS WRITTEN: found WHAT
// Output is deterministic: nothing depends on the wall clock, addresses or hash order.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TestDriver;

// The kind of one argument.
enum class ReplayArg {
    Int,     // a decimal integer
    Number,  // a decimal number ("0.5", "2", "1e-3"; "." only)
    Bool,    // true | false
    Word,    // one word (or one quoted word)
    Text,    // the rest of the line, not empty; must be the last argument
    AnyText  // the rest of the line, possibly empty; must be the last argument
};

struct ReplayValue {
    std::string text;          // as written (unquoted)
    double number = 0;         // Int and Number
    std::int64_t integer = 0;  // Int
    bool boolean = false;      // Bool
};

struct ReplayCommand;

// One parsed line.
struct ReplayCall {
    int line = 0;
    std::string source;  // the command as written, comment and outer blanks removed
    const ReplayCommand* command = nullptr;
    std::size_t form = 0;  // index of the argument form that matched
    std::vector<ReplayValue> args;
};

// What a handler tells the runner.
struct ReplayOutcome {
    enum class Kind { Continue, Fail, Stop, Restart };
    Kind kind = Kind::Continue;
    std::string found;  // for Fail: what was found instead

    static ReplayOutcome Ok() { return {}; }
    static ReplayOutcome Failed(std::string found) { return {Kind::Fail, std::move(found)}; }
    // Ends the run successfully (the rest of the script is skipped).
    static ReplayOutcome Stop() { return {Kind::Stop, {}}; }
    // Ends this run of the program; the runner starts a new one (same game, same data folder)
    // and goes on with the next command.
    static ReplayOutcome Restart() { return {Kind::Restart, {}}; }
};

// The run a handler acts on.
class ReplayContext {
public:
    ReplayContext(TestDriver& driver, std::ostream& out, std::string scriptName)
        : driver(driver), out(out), scriptName(std::move(scriptName)) {}
    TestDriver& driver;
    std::ostream& out;
    std::string scriptName;
};

struct ReplayCommand {
    using Check = std::function<std::string(const ReplayCall& call)>;  // "" when fine
    using Handler = std::function<ReplayOutcome(ReplayContext& context, const ReplayCall& call)>;

    std::string name;                           // "frames", "expect log": words separated by one blank
    std::vector<std::vector<ReplayArg>> forms;  // accepted argument lists, tried in order
    std::string usage;                          // shown with parse errors: "tap PATH | tap X Y"
    Check check;                                // optional: ranges, checked before anything runs
    Handler run;
};

// Adds a command to the table. Refused (false, with a reason) for an empty or duplicate name,
// a form whose text argument is not last, or a missing handler.
bool RegisterReplayCommand(ReplayCommand command, std::string* error = nullptr);
// The command whose name is the longest match of the leading words, or null.
const ReplayCommand* FindReplayCommand(const std::vector<std::string>& words, std::size_t* wordCount = nullptr);
// Every command name, sorted (for --help).
std::vector<std::string> ReplayCommandNames();
std::vector<std::string> ReplayCommandUsages();

struct ReplayScript {
    std::string name;  // shown in messages (the file path as given)
    std::vector<ReplayCall> calls;
};

// Parses the whole text. Returns false when any line is malformed; `errors` then holds one
// "NAME:LINE: reason" per bad line, in line order.
bool ParseReplayScript(std::string_view text, std::string name, ReplayScript& script, std::vector<std::string>& errors);

// Starts the program anew for a `restart`: ends the current run first, then returns the new
// run's driver, or null with a reason.
using ReplayRestarter = std::function<TestDriver*(std::string& error)>;

// Runs a parsed script on the driver. Returns 0 when every command held, 1 when one failed
// (its message written to `out`). Without a restarter, `restart` fails.
int RunReplayScript(const ReplayScript& script, TestDriver& driver, std::ostream& out,
                    const ReplayRestarter& restart = {});

}  // namespace engine
