#pragma once

// The debug log: info, warning and error lines with an optional context object. Every line goes
// to the console sink (stderr, with a level prefix; switchable), to a bounded in-memory capture
// that tests read, and to any added sinks. Text is UTF-8 and passes through unchanged.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string contextName;  // empty without a context object
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    using SinkId = int;

    // The capture keeps the newest lines up to this many, so a long play never grows without end.
    static constexpr std::size_t DefaultCaptureLimit = 100000;

    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // Captured lines, oldest first.
    static const std::deque<LogLine>& Lines();
    // Some captured line contains `text`.
    static bool Contains(std::string_view text);
    // Some captured line of this level contains `text`.
    static bool Contains(LogLevel level, std::string_view text);
    // Lines written since the last Clear, including those the capture bound has dropped.
    static std::size_t WrittenCount();
    static void Clear();
    static void SetCaptureLimit(std::size_t maxLines);

    static void SetConsole(bool enabled);
    static bool ConsoleEnabled();

    // A sink sees every line after the capture has it. A line logged from inside a sink is
    // captured and printed but not passed to the sinks again. Sinks may add and remove sinks
    // while they run: an added one starts with the next line, a removed one is not called again.
    // An exception thrown by a sink is swallowed.
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
