/*
 * Checks what the log captures, what it prints to stderr, how it trims old lines and how it calls
 * sinks. Capture, limit, console switch and sinks are shared by the whole process, so the fixture
 * resets the first three around each test. Sinks are not part of that reset, and a test that adds
 * one has to remove it.
 */
#include "engine/Log.h"
#include "engine/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetConsole(false);
    }
    void TearDown() override {
        // One test lowers the limit to 3, which would otherwise carry over into later tests.
        Log::SetCaptureLimit(Log::DefaultCaptureLimit);
        Log::SetConsole(true);
        Log::Clear();
    }
};

TEST_F(LogTest, CapturesLevelTextAndContextName) {
    const engine::Object lamp("Lamp");
    Log::Info("canClear is false");
    Log::Warning("ドアが開かない", &lamp);  // UTF-8 passes through untouched
    Log::Error("broken\tline\n");

    const auto& lines = Log::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "canClear is false");
    EXPECT_EQ(lines[0].contextName, "");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "ドアが開かない");
    EXPECT_EQ(lines[1].contextName, "Lamp");
    EXPECT_EQ(lines[2].text, "broken\tline\n");

    EXPECT_TRUE(Log::Contains("canClear"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "開か"));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "開か"));
    Log::Clear();
    EXPECT_FALSE(Log::Contains("canClear"));
    // Clear also sets the written count back to zero, besides dropping the lines.
    EXPECT_EQ(Log::WrittenCount(), 0u);
}

TEST_F(LogTest, ConsoleLinesCarryTheLevelAndContext) {
    const engine::Object door("Door");
    Log::SetConsole(true);
    ::testing::internal::CaptureStderr();
    Log::Info("clear");
    Log::Error("stuck", &door);
    // Capturing of stderr is still on here, so "silent" would show up in the result if the switch
    // did not work.
    Log::SetConsole(false);
    Log::Info("silent");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Info: clear\nError [Door]: stuck\n");
}

TEST_F(LogTest, CaptureKeepsOnlyTheNewestLines) {
    Log::SetCaptureLimit(3);
    for (int i = 1; i <= 5; ++i) Log::Info("line " + std::to_string(i));
    const auto& lines = Log::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().text, "line 3");
    EXPECT_EQ(lines.back().text, "line 5");
    // The count covers trimmed lines too: five were written and three kept.
    EXPECT_EQ(Log::WrittenCount(), 5u);
}

TEST_F(LogTest, SinksMayLogAndRemoveSinksWhileTheyRun) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    // Declared ahead because the first sink captures it by reference, before the second sink has
    // its id.
    Log::SinkId secondId = 0;
    const Log::SinkId firstId = Log::AddSink([&](const engine::LogLine& line) {
        first.push_back(line.text);
        if (line.text == "drop") {
            Log::RemoveSink(secondId);    // not called again, not even for this line
            Log::Warning("from a sink");  // captured, not dispatched again
        }
    });
    secondId = Log::AddSink([&](const engine::LogLine& line) { second.push_back(line.text); });
    // The exception must stay inside the log: "drop" and "b" are still delivered after this sink
    // has thrown.
    const Log::SinkId throwing = Log::AddSink([](const engine::LogLine&) { throw 1; });

    Log::Info("a");
    Log::Info("drop");
    Log::Info("b");
    EXPECT_EQ(first, (std::vector<std::string>{"a", "drop", "b"}));
    EXPECT_EQ(second, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "from a sink"));

    // The sinks refer to local vectors, so they must be gone before the test returns.
    Log::RemoveSink(firstId);
    Log::RemoveSink(throwing);
    Log::Info("c");
    EXPECT_EQ(first.size(), 3u);
}

}  // namespace
