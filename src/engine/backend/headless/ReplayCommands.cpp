/*
 * Defines the standard commands as table entries of name, argument forms, usage, optional check
 * and handler. A check sees only the parsed call and runs while the script is being read, so bad
 * ranges are refused before a frame has run. Handlers run later and test what depends on the
 * game's state, such as the screen size or whether an object exists. Because a handler is called
 * only after a form has matched, it indexes `args` without testing the count. The text of a failed
 * outcome is printed after the word "found".
 */
#include "engine/backend/headless/ReplayCommands.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/TestDriver.h"

namespace engine {

namespace {

using A = ReplayArg;

// Generous caps: a script that asks for more is almost certainly a typo.
constexpr std::int64_t kMaxFrames = 10'000'000;
// One day, 86400 seconds. The messages below spell out this limit and the one for the step by
// hand, so change them together.
constexpr double kMaxSeconds = 24 * 60 * 60;
constexpr double kMaxStep = 1.0;

// Escapes the two characters that the script's tokenizer unescapes, so a"b is shown as "a\"b" and
// can be pasted back into a script.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// Frames cannot run once the game has asked to quit: the program would have ended there.
bool GameQuit(const ReplayContext& context, ReplayOutcome& outcome) {
    // `outcome` is written only when the result is true, and the caller then returns it unchanged.
    if (!context.driver.QuitRequested()) return false;
    outcome = ReplayOutcome::Failed("the game has quit (frame " + std::to_string(context.driver.framesRun()) + ")");
    return true;
}

ReplayOutcome Frames(ReplayContext& context, const ReplayCall& call) {
    ReplayOutcome outcome;
    if (GameQuit(context, outcome)) return outcome;
    // FramesInRange has already limited N to 10,000,000, so the cast to int loses nothing.
    context.driver.Run(static_cast<int>(call.args[0].integer));
    return ReplayOutcome::Ok();
}

// Runs no frame itself, so it does not ask whether the game has quit.
ReplayOutcome StepCommand(ReplayContext& context, const ReplayCall& call) {
    context.driver.SetStep(static_cast<float>(call.args[0].number));
    return ReplayOutcome::Ok();
}

ReplayOutcome Seconds(ReplayContext& context, const ReplayCall& call) {
    ReplayOutcome outcome;
    if (GameQuit(context, outcome)) return outcome;
    context.driver.RunFor(call.args[0].number);
    return ReplayOutcome::Ok();
}

ReplayOutcome Tap(ReplayContext& context, const ReplayCall& call) {
    ReplayOutcome outcome;
    if (GameQuit(context, outcome)) return outcome;
    if (call.form == 0) {
        const double x = call.args[0].number;
        const double y = call.args[1].number;
        const HeadlessBackend& backend = context.driver.backend();
        // The check has refused negative values, so only the far edges are tested here, against
        // the size at this moment: on a screen 720 wide, 719.5 passes and 720 fails.
        if (x >= backend.width() || y >= backend.height()) {
            return ReplayOutcome::Failed("a point outside the " + std::to_string(backend.width()) + "x" +
                                         std::to_string(backend.height()) + " screen");
        }
        context.driver.Tap(static_cast<float>(x), static_cast<float>(y));
        return ReplayOutcome::Ok();
    }
    std::string error;
    if (!context.driver.Tap(call.args[0].text, &error)) return ReplayOutcome::Failed(error);
    return ReplayOutcome::Ok();
}

// The range is half-open: 0 is on the screen, the width and height themselves are not. It is
// tested when the command runs because the size can change during a script.
bool OnScreen(const ReplayContext& context, double x, double y) {
    const HeadlessBackend& backend = context.driver.backend();
    return x >= 0 && y >= 0 && x < backend.width() && y < backend.height();
}

ReplayOutcome Drag(ReplayContext& context, const ReplayCall& call) {
    ReplayOutcome outcome;
    if (GameQuit(context, outcome)) return outcome;
    const auto& a = call.args;
    if (!OnScreen(context, a[0].number, a[1].number) || !OnScreen(context, a[2].number, a[3].number)) {
        return ReplayOutcome::Failed("a point outside the screen");
    }
    // Only the second form carries a fifth argument, and its check has limited it to 1 to 10000.
    const int frames = a.size() > 4 ? static_cast<int>(a[4].integer) : 10;
    context.driver.Drag({static_cast<float>(a[0].number), static_cast<float>(a[1].number)},
                        {static_cast<float>(a[2].number), static_cast<float>(a[3].number)}, frames);
    return ReplayOutcome::Ok();
}

ReplayOutcome Hold(ReplayContext& context, const ReplayCall& call) {
    ReplayOutcome outcome;
    if (GameQuit(context, outcome)) return outcome;
    const auto& a = call.args;
    if (!OnScreen(context, a[0].number, a[1].number)) return ReplayOutcome::Failed("a point outside the screen");
    context.driver.Hold({static_cast<float>(a[0].number), static_cast<float>(a[1].number)}, a[2].number);
    return ReplayOutcome::Ok();
}

ReplayOutcome Press(ReplayContext& context, const ReplayCall& call) {
    ReplayOutcome outcome;
    if (GameQuit(context, outcome)) return outcome;
    // Form 1 is INPUT with FRAMES, form 0 is INPUT alone.
    const int frames = call.form == 1 ? static_cast<int>(call.args[1].integer) : 1;
    std::string error;
    if (!context.driver.Press(call.args[0].text, frames, &error)) return ReplayOutcome::Failed(error);
    return ReplayOutcome::Ok();
}

ReplayOutcome ExpectLog(ReplayContext& context, const ReplayCall& call) {
    if (context.driver.LogContains(call.args[0].text)) return ReplayOutcome::Ok();
    // Log lines can be whole save files: the message shows what was looked for, and only the
    // start of the last line.
    constexpr std::size_t kShown = 200;
    const auto& lines = context.driver.LogLines();
    std::string found =
        "no line contains " + Quoted(call.args[0].text) + " among " + std::to_string(lines.size()) + " lines";
    if (!lines.empty()) {
        const std::string& last = lines.back().text;
        // The cut comes before the quoting: a last line of 500 characters shows its first 200 and
        // "...", plus a backslash for each escaped character.
        found += " (last: " + Quoted(last.size() <= kShown ? last : last.substr(0, kShown) + "...") + ")";
    }
    return ReplayOutcome::Failed(found);
}

ReplayOutcome ExpectActive(ReplayContext& context, const ReplayCall& call) {
    const std::string& path = call.args[0].text;
    const GameObject* object = context.driver.FindObject(path);
    // A missing object fails even when false is expected, so a mistyped path cannot pass as an
    // inactive object.
    if (!object) return ReplayOutcome::Failed("no object at '" + path + "'");
    const bool active = object->activeInHierarchy();
    if (active == call.args[1].boolean) return ReplayOutcome::Ok();
    return ReplayOutcome::Failed(active ? "true" : "false");
}

ReplayOutcome ExpectText(ReplayContext& context, const ReplayCall& call) {
    std::string error;
    auto text = context.driver.TextAt(call.args[0].text, &error);
    if (!text) return ReplayOutcome::Failed(error);
    // The comparison is exact, with no trimming or case folding. The quotes in the failure message
    // make blanks at either end visible.
    if (*text == call.args[1].text) return ReplayOutcome::Ok();
    return ReplayOutcome::Failed(Quoted(*text));
}

// Returns the check instead of running it; the parser calls it once the argument has been
// converted. The message quotes the argument as the script spelled it.
ReplayCommand::Check FramesInRange() {
    return [](const ReplayCall& call) -> std::string {
        const std::int64_t n = call.args[0].integer;
        if (n < 0 || n > kMaxFrames) return "N must be 0 to " + FormatInt(kMaxFrames) + ", got " + call.args[0].text;
        return {};
    };
}

}  // namespace

// Builds a new table on each call. The order of the forms within an entry matters, since the first
// one that fits is taken; the order of the entries does not.
std::vector<ReplayCommand> StandardReplayCommands() {
    std::vector<ReplayCommand> table;
    table.push_back({"frames", {{A::Int}}, "frames N", FramesInRange(), Frames});
    table.push_back({"step",
                     {{A::Number}},
                     "step SECONDS",
                     [](const ReplayCall& call) -> std::string {
                         const double s = call.args[0].number;
                         // The range is stated positively and then negated, so a NaN would fail it
                         // too. A step of 0 is refused, while `seconds` below accepts 0.
                         if (!(s > 0 && s <= kMaxStep))
                             return "SECONDS must be above 0 and at most 1, got " + call.args[0].text;
                         return {};
                     },
                     StepCommand});
    table.push_back({"seconds",
                     {{A::Number}},
                     "seconds S",
                     [](const ReplayCall& call) -> std::string {
                         const double s = call.args[0].number;
                         if (!(s >= 0 && s <= kMaxSeconds)) return "S must be 0 to 86400, got " + call.args[0].text;
                         return {};
                     },
                     Seconds});
    // The number form must come first because the text form accepts anything. "tap 100 200" is a
    // point; "tap Main Menu/Play" fails as numbers and becomes a path. A path that reads as two
    // numbers needs quotes: as a single token it cannot fit the first form.
    table.push_back({"tap",
                     {{A::Number, A::Number}, {A::Text}},
                     "tap PATH | tap X Y",
                     [](const ReplayCall& call) -> std::string {
                         if (call.form == 0 && (call.args[0].number < 0 || call.args[1].number < 0)) {
                             return "X and Y must not be negative";
                         }
                         return {};
                     },
                     Tap});
    // X Y are screen pixels, origin top-left, as for tap.
    table.push_back(
        {"drag",
         {{A::Number, A::Number, A::Number, A::Number}, {A::Number, A::Number, A::Number, A::Number, A::Int}},
         "drag X1 Y1 X2 Y2 [FRAMES]",
         [](const ReplayCall& call) -> std::string {
             // The form is tested first because a call with four numbers has no args[4].
             if (call.form == 1 && (call.args[4].integer < 1 || call.args[4].integer > 10000)) {
                 return "FRAMES must be 1 to 10000";
             }
             return {};
         },
         Drag});
    table.push_back({"hold",
                     {{A::Number, A::Number, A::Number}},
                     "hold X Y SECONDS",
                     [](const ReplayCall& call) -> std::string {
                         const double s = call.args[2].number;
                         if (!(s > 0 && s <= kMaxSeconds)) return "SECONDS must be above 0 and at most 86400";
                         return {};
                     },
                     Hold});
    table.push_back({"press",
                     {{A::Word}, {A::Word, A::Int}},
                     "press INPUT [FRAMES]",
                     [](const ReplayCall& call) -> std::string {
                         // args[1] exists only in form 1.
                         if (call.form == 1 && (call.args[1].integer < 1 || call.args[1].integer > 10000)) {
                             return "FRAMES must be 1 to 10000";
                         }
                         return {};
                     },
                     Press});
    table.push_back({"expect log", {{A::Text}}, "expect log TEXT", nullptr, ExpectLog});
    // PATH is a single word here, so a path with blanks must be quoted, unlike in `tap`, where it
    // may run to the end of the line.
    table.push_back({"expect active", {{A::Word, A::Bool}}, "expect active PATH true|false", nullptr, ExpectActive});
    // AnyText lets TEXT be left out, which expects an empty text.
    table.push_back({"expect text", {{A::Word, A::AnyText}}, "expect text PATH TEXT", nullptr, ExpectText});
    // The inner braces are one form with no arguments, so "quit now" is refused for its argument
    // count.
    table.push_back(
        {"quit", {{}}, "quit", nullptr, [](ReplayContext&, const ReplayCall&) { return ReplayOutcome::Stop(); }});
    // Only asks for the restart; RunReplayScript carries it out, as it owns the context that must
    // be rebuilt around the new driver.
    table.push_back({"restart", {{}}, "restart", nullptr, [](ReplayContext&, const ReplayCall&) {
                         return ReplayOutcome::Restart();
                     }});
    return table;
}

}  // namespace engine
