/*
 * Turns each message into a LogLine and passes it to the console, the bounded capture and the
 * registered sinks, in that order. Info, Warning and Error all go through Write, and the settings,
 * captured lines and sinks live in one process-wide LogState. No locking is done here, so callers
 * on several threads must arrange their own.
 */
#include "engine/Log.h"

#include "engine/Guarded.h"
#include "engine/Object.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::deque<LogLine> lines;
    std::size_t captureLimit = Log::DefaultCaptureLimit;
    std::size_t written = 0;
    bool console = true;
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId nextSinkId = 1;
    // Set while sinks run, so that a line logged by a sink cannot start another round of sink
    // calls.
    bool inSink = false;
};

LogState& TheLog() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

// The only place that knows how a context object is named.
std::string ContextName(const Object* context) { return context != nullptr ? context->GetName() : std::string(); }

void PrintToConsole(const LogLine& line) {
    std::string out = Log::LevelName(line.level);
    if (!line.contextName.empty()) {
        out += " [";
        out += line.contextName;
        out += ']';
    }
    out += ": ";
    out += line.text;
    out += '\n';
    // The line is assembled first and written in one call by length, so text containing a zero
    // byte is not cut short.
    std::fwrite(out.data(), 1, out.size(), stderr);
}

bool SinkRegistered(const LogState& state, Log::SinkId id) {
    return std::any_of(state.sinks.begin(), state.sinks.end(), [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& state = TheLog();
    // Text and name are copied, so a captured line stays readable after the context object is
    // gone.
    LogLine line{level, std::string(text), ContextName(context)};
    ++state.written;
    if (state.console) PrintToConsole(line);
    if (state.captureLimit > 0) {
        state.lines.push_back(line);
        while (state.lines.size() > state.captureLimit) state.lines.pop_front();
    }
    if (state.inSink || state.sinks.empty()) return;
    state.inSink = true;
    // Iterating over a copy lets a sink add or remove sinks without invalidating this loop.
    const auto snapshot = state.sinks;
    for (const auto& entry : snapshot) {
        // The copy may still hold a sink that an earlier one has just removed.
        if (!SinkRegistered(state, entry.first)) continue;
        const auto& sink = entry.second;  // named: older compilers let no lambda capture a structured binding
        // A broken sink must not take the caller down with it.
        CallGuarded([&] { sink(line); }, [](const char*) {});
    }
    // Reached even after a sink throws, because CallGuarded catches it; otherwise sinks would stay
    // switched off for good.
    state.inSink = false;
}

const std::deque<LogLine>& Log::Lines() { return TheLog().lines; }

bool Log::Contains(std::string_view text) {
    const auto& lines = TheLog().lines;
    return std::any_of(lines.begin(), lines.end(),
                       [text](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

bool Log::Contains(LogLevel level, std::string_view text) {
    const auto& lines = TheLog().lines;
    return std::any_of(lines.begin(), lines.end(), [level, text](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

std::size_t Log::WrittenCount() { return TheLog().written; }

// Settings, sinks and the next sink id are kept.
void Log::Clear() {
    TheLog().lines.clear();
    TheLog().written = 0;
}

// Lowering the limit drops the oldest lines at once; 0 empties the capture and stops further
// capturing.
void Log::SetCaptureLimit(std::size_t maxLines) {
    LogState& state = TheLog();
    state.captureLimit = maxLines;
    while (state.lines.size() > maxLines) state.lines.pop_front();
}

void Log::SetConsole(bool enabled) { TheLog().console = enabled; }
bool Log::ConsoleEnabled() { return TheLog().console; }

Log::SinkId Log::AddSink(Sink sink) {
    LogState& state = TheLog();
    const SinkId id = state.nextSinkId++;
    // An empty function still uses up an id but is not stored, so the caller can pass that id to
    // RemoveSink without effect.
    if (sink) state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& sinks = TheLog().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const auto& entry) { return entry.first == id; }),
                sinks.end());
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "Info";
}

}  // namespace engine
