// Steps whose subsystem is not built yet say so once in the log; the skipped tests below name
// each missing piece and the behaviour that waits for it.

#include <gtest/gtest.h>

#include <string>

#include "core/KelvDebug.h"
#include "engine/Log.h"
#include "engine/backend/headless/HeadlessWorld.h"

namespace Kelv::test {
namespace {

TEST(PendingSubsystemsTest, AMissingPieceIsNamedOncePerEngine) {
    auto count = [](const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : engine::Log::Lines()) n += line.text.find(text) != std::string::npos;
        return n;
    };
    {
        engine::HeadlessWorld world;
        engine::Log::Clear();
        KelvDebug::NotAvailableYet("Dancing");
        KelvDebug::NotAvailableYet("Dancing");
        KelvDebug::NotAvailableYet("Singing");
        EXPECT_EQ(count("Dancing is not available yet"), 1);
        EXPECT_EQ(count("Singing is not available yet"), 1);
    }
    engine::HeadlessWorld next;
    engine::Log::Clear();
    KelvDebug::NotAvailableYet("Dancing");
    EXPECT_EQ(count("Dancing is not available yet"), 1);
}

TEST(PendingSubsystemsTest, CustomTokensAreReplacedInVariableTexts) {
    GTEST_SKIP() << "needs RuntimeVariables.ConvertCustomTokens (custom tokens, variables subsystem)";
}


}  // namespace
}  // namespace Kelv::test
