/*
 * Reads replay scripts into calls and runs those calls against a test driver. Parsing takes each
 * line through tokens, the longest matching command name, the first argument form that fits and
 * the command's own check, and goes on after a bad line so that one pass reports the errors of the
 * whole script. Running plays the calls in order until one fails or stops the run. Both rest on
 * one command table for the whole process; entries are added but not removed, so the command
 * pointers in a parsed script stay valid.
 */
#include "engine/backend/headless/ReplayScript.h"

#include <optional>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

#include "engine/NumberText.h"
#include "engine/backend/headless/ReplayCommands.h"

namespace engine {

namespace {

// `text` has its quotes removed and escapes resolved, while the offsets lead back to the line as
// typed, which free text arguments and failure messages need.
struct Token {
    std::string text;
    std::size_t begin = 0;  // offsets in the line, quotes included
    std::size_t end = 0;
    bool quoted = false;
};

// The carriage return counts as a blank, so scripts with Windows line ends read the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Splits a line into tokens, dropping the comment. False (with a reason) for a broken quote.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // So "a#b" is one word, while "a #b" is the word "a" and a comment.
        if (line[i] == '#') break;  // a comment starts only where a word would
        Token token;
        token.begin = i;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i];
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                    continue;
                }
                ++i;
                if (c == '"') {
                    closed = true;
                    break;
                }
                token.text += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            // Refuses "ab"cd, which could be meant as one word or as two.
            if (i < line.size() && !IsBlank(line[i])) {
                error = "a blank must follow a closing quote";
                return false;
            }
        } else {
            while (i < line.size() && !IsBlank(line[i])) token.text += line[i++];
        }
        token.end = i;
        tokens.push_back(std::move(token));
    }
    return true;
}

// Each command has its own allocation, so pointers handed out by FindReplayCommand survive when
// the vector grows.
struct Table {
    std::vector<std::unique_ptr<ReplayCommand>> commands;
};

Table& CommandTable() {
    // Built on first use with the standard commands already in it, so a library that registers one
    // of their names is refused as a duplicate.
    static Table table = [] {
        Table t;
        for (ReplayCommand& command : StandardReplayCommands()) {
            t.commands.push_back(std::make_unique<ReplayCommand>(std::move(command)));
        }
        return t;
    }();
    return table;
}

// Runs of spaces collapse: " expect  log " gives "expect" and "log".
std::vector<std::string> SplitName(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    for (char c : name) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(std::move(word));
            // Clearing brings the moved-from string back to a known empty state before it is
            // filled again.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool IsTextArg(ReplayArg arg) { return arg == ReplayArg::Text || arg == ReplayArg::AnyText; }

const char* ArgDescription(ReplayArg arg) {
    switch (arg) {
        case ReplayArg::Int: return "an integer";
        case ReplayArg::Number: return "a number";
        case ReplayArg::Bool: return "true or false";
        case ReplayArg::Word: return "a word";
        case ReplayArg::Text: return "a text";
        case ReplayArg::AnyText: return "a text";
    }
    return "an argument";
}

bool ConvertArg(ReplayArg kind, const std::string& text, ReplayValue& value, std::string& error) {
    // Kept for every kind, so a check can quote the argument as written even when it was a number.
    value.text = text;
    switch (kind) {
        case ReplayArg::Int: {
            auto parsed = ParseInt64(text);
            if (!parsed) break;
            value.integer = *parsed;
            // An integer fills both fields, so a handler may read either. A failed conversion
            // leaves the switch by `break` and gets the shared message at the end.
            value.number = static_cast<double>(*parsed);
            return true;
        }
        case ReplayArg::Number: {
            auto parsed = ParseDouble(text);
            // Infinity and NaN are refused here, so checks and handlers get finite numbers only.
            if (!parsed || !std::isfinite(*parsed)) break;
            value.number = *parsed;
            return true;
        }
        case ReplayArg::Bool:
            if (text == "true" || text == "false") {
                value.boolean = text == "true";
                return true;
            }
            break;
        case ReplayArg::Word:
        case ReplayArg::Text:
        case ReplayArg::AnyText: return true;
    }
    error = std::string("expected ") + ArgDescription(kind) + ", got '" + text + "'";
    return false;
}

// Tries one argument form on the tokens after the command name. `arityMatched` tells the
// caller whether the count fitted, so the best error can be chosen.
bool MatchForm(const std::vector<ReplayArg>& form, std::string_view line, const std::vector<Token>& tokens,
               std::size_t first, std::vector<ReplayValue>& values, bool& arityMatched, std::string& error) {
    // The caller passes the same vector for each form, and a form that failed halfway leaves
    // values in it.
    values.clear();
    const std::size_t available = tokens.size() - first;
    const bool trailingText = !form.empty() && IsTextArg(form.back());
    const std::size_t fixed = trailingText ? form.size() - 1 : form.size();
    const bool textRequired = trailingText && form.back() == ReplayArg::Text;
    // A trailing text takes any number of tokens. For a word followed by AnyText, `fixed` is 1 and
    // one token is enough; with Text in its place two are needed. Other forms need the exact
    // count.
    arityMatched = trailingText ? available >= fixed + (textRequired ? 1 : 0) : available == fixed;
    if (!arityMatched) return false;
    for (std::size_t i = 0; i < fixed; ++i) {
        ReplayValue value;
        if (!ConvertArg(form[i], tokens[first + i].text, value, error)) return false;
        values.push_back(std::move(value));
    }
    if (trailingText) {
        ReplayValue value;
        const std::size_t at = first + fixed;
        // Reached only for AnyText, as Text has already required a token.
        if (at == tokens.size()) {
            value.text.clear();
        } else if (at + 1 == tokens.size() && tokens[at].quoted) {
            // A single quoted token gives its content, without quotes and with escapes resolved.
            value.text = tokens[at].text;
        } else {
            // Otherwise the text is the piece of the line as typed, with inner blanks and quotes
            // kept: "expect log Score:  10" looks for both spaces.
            value.text = std::string(line.substr(tokens[at].begin, tokens.back().end - tokens[at].begin));
        }
        values.push_back(std::move(value));
    }
    return true;
}

// Some command name starts with this word and has more words ("expect" of "expect log").
bool IsFamilyWord(const std::string& word) {
    // The added space demands a whole word, so "exp" is no family of "expect log", and neither is
    // a complete one-word name like "tap".
    const std::string prefix = word + " ";
    for (const auto& command : CommandTable().commands) {
        if (command->name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

std::string Plural(std::size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace

bool RegisterReplayCommand(ReplayCommand command, std::string* error) {
    // Holds `command` by reference, so messages show the name as it stands at that moment: as
    // given at first, normalized later.
    auto fail = [&](std::string why) {
        if (error) *error = "replay command '" + command.name + "': " + why;
        return false;
    };
    const std::vector<std::string> words = SplitName(command.name);
    if (words.empty()) return fail("the name is empty");
    command.name.clear();
    // Joined again with single spaces, so "expect  log" counts as a duplicate of "expect log" and
    // IsFamilyWord can compare by prefix.
    for (const std::string& w : words) command.name += (command.name.empty() ? "" : " ") + w;
    if (!command.run) return fail("no handler");
    // No forms means no arguments. The parser loops over the forms, so with an empty list the
    // command could never match.
    if (command.forms.empty()) command.forms.push_back({});
    for (const auto& form : command.forms) {
        for (std::size_t i = 0; i + 1 < form.size(); ++i) {
            // A text takes the rest of the line, leaving no tokens for an argument after it.
            if (IsTextArg(form[i])) return fail("a text argument must come last");
        }
    }
    Table& table = CommandTable();
    for (const auto& existing : table.commands) {
        if (existing->name == command.name) return fail("already registered");
    }
    if (command.usage.empty()) command.usage = command.name;
    // Stored only after all tests have passed, so a refused command leaves the table unchanged.
    table.commands.push_back(std::make_unique<ReplayCommand>(std::move(command)));
    return true;
}

// The longest name wins: if both "expect" and "expect log" were registered, the words "expect log
// done" would give the second, with a count of 2. Without a match the result is null and the count
// 0.
const ReplayCommand* FindReplayCommand(const std::vector<std::string>& words, std::size_t* wordCount) {
    const ReplayCommand* best = nullptr;
    std::size_t bestCount = 0;
    for (const auto& command : CommandTable().commands) {
        const std::vector<std::string> name = SplitName(command->name);
        // The first test also keeps std::equal from reading past the end of `words`.
        if (name.size() > words.size() || name.size() <= bestCount) continue;
        if (std::equal(name.begin(), name.end(), words.begin())) {
            best = command.get();
            bestCount = name.size();
        }
    }
    if (wordCount) *wordCount = bestCount;
    return best;
}

std::vector<std::string> ReplayCommandNames() {
    std::vector<std::string> names;
    for (const auto& command : CommandTable().commands) names.push_back(command->name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ReplayCommandUsages() {
    std::vector<const ReplayCommand*> sorted;
    for (const auto& command : CommandTable().commands) sorted.push_back(command.get());
    // Sorted by name, not by usage text, so the order agrees with ReplayCommandNames.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    std::vector<std::string> usages;
    for (const ReplayCommand* command : sorted) usages.push_back(command->usage);
    return usages;
}

bool ParseReplayScript(std::string_view text, std::string name, ReplayScript& script,
                       std::vector<std::string>& errors) {
    script.name = std::move(name);
    script.calls.clear();
    // `errors` may already hold entries from other scripts, so success means that none were added
    // here.
    const std::size_t errorsBefore = errors.size();
    int lineNumber = 0;
    std::size_t pos = 0;
    std::vector<Token> tokens;
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        const std::string_view line = text.substr(pos, eol - pos);
        ++lineNumber;
        // On the last line `eol` is the text's size, so this moves `pos` past it and ends the
        // loop.
        pos = eol + 1;
        const std::string where = script.name + ":" + std::to_string(lineNumber) + ": ";

        std::string error;
        if (!Tokenize(line, tokens, error)) {
            errors.push_back(where + error);
            continue;
        }
        if (tokens.empty()) continue;

        std::vector<std::string> words;
        for (const Token& t : tokens) {
            if (t.quoted) break;  // a quoted word is never part of a command name
            words.push_back(t.text);
        }
        std::size_t nameWords = 0;
        // A line that opens with a quoted token leaves `words` empty and so ends as an unknown
        // command.
        const ReplayCommand* command = FindReplayCommand(words, &nameWords);
        if (!command) {
            // "expect colour": name the words a family of commands would take.
            std::string unknown = tokens[0].text;
            if (words.size() > 1 && IsFamilyWord(words[0])) unknown += " " + words[1];
            errors.push_back(where + "unknown command '" + unknown + "'");
            continue;
        }

        ReplayCall call;
        call.line = lineNumber;
        // Kept as typed, without leading blanks or the comment, for the message when the call
        // fails.
        call.source = std::string(line.substr(tokens.front().begin, tokens.back().end - tokens.front().begin));
        call.command = command;
        std::string firstError;
        bool matched = false;
        for (std::size_t f = 0; f < command->forms.size() && !matched; ++f) {
            bool arityMatched = false;
            std::string formError;
            if (MatchForm(command->forms[f], line, tokens, nameWords, call.args, arityMatched, formError)) {
                call.form = f;
                matched = true;
            } else if (arityMatched && firstError.empty()) {
                // A conversion error is kept only from a form whose count fitted. "drag 1 2 3 x"
                // therefore reports that a number was expected, while "drag 1 2" fits no form and
                // reports 2 arguments given.
                firstError = formError;
            }
        }
        if (!matched) {
            if (firstError.empty()) {
                firstError = "wrong number of arguments (" + Plural(tokens.size() - nameWords, "argument") + " given)";
            }
            errors.push_back(where + command->name + ": " + firstError + "; usage: " + command->usage);
            continue;
        }
        if (command->check) {
            // Must come after `call.form` is set, because checks read it to know which arguments
            // exist.
            std::string bad = command->check(call);
            if (!bad.empty()) {
                errors.push_back(where + command->name + ": " + bad);
                continue;
            }
        }
        script.calls.push_back(std::move(call));
    }
    return errors.size() == errorsBefore;
}

int RunReplayScript(const ReplayScript& script, TestDriver& driver, std::ostream& out, const ReplayRestarter& restart) {
    // An optional, so that a restart can destroy the context and build a new one in the same place
    // while the loop goes on with the next call.
    std::optional<ReplayContext> context(std::in_place, driver, out, script.name);
    for (const ReplayCall& call : script.calls) {
        ReplayOutcome outcome = call.command->run(*context, call);
        if (outcome.kind == ReplayOutcome::Kind::Restart) {
            // This text stands when no restarter was given. Otherwise it is passed along, and a
            // null driver fails the call with what `error` then holds.
            std::string error = "this runner cannot start the program again";
            TestDriver* next = restart ? restart(error) : nullptr;
            if (!next) {
                // Turned into an ordinary failure, so the block below reports it with its line and
                // returns 1.
                outcome = ReplayOutcome::Failed(error);
            } else {
                context.emplace(*next, out, script.name);
            }
        }
        if (outcome.kind == ReplayOutcome::Kind::Fail) {
            // A failed expectation in a script named demo reads "demo:12: expect active Menu true:
            // found false".
            out << script.name << ':' << call.line << ": " << call.source << ": found " << outcome.found << '\n';
            return 1;
        }
        // Stopping returns 0, the same as reaching the end; the remaining calls are not run.
        if (outcome.kind == ReplayOutcome::Kind::Stop) break;
    }
    return 0;
}

}  // namespace engine
