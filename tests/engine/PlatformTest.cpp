/*
 * Checks how locale strings and the LC_ALL, LC_MESSAGES and LANG variables become an English
 * language name. The first test is a plain table. The others put variables in place with ScopedEnv
 * objects, whose nesting decides which value each check sees.
 */
#include "engine/Platform.h"

#include "UtilTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::test::ScopedEnv;

TEST(Platform, LocalesAndNamesGiveTheEnglishName) {
    struct Row {
        const char* input;
        std::optional<std::string> name;
    };
    const Row rows[] = {
        {"ja_JP.UTF-8", "Japanese"},
        {"fr_CA", "French"},
        {"de", "German"},
        {"pt-BR", "Portuguese"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"sr_RS@latin", "SerboCroatian"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"JAPANESE", "Japanese"},
        {"arabic", "Arabic"},
        {"xx_YY", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(engine::LanguageNameFor(row.input), row.name) << row.input;
}

TEST(Platform, EnvironmentOrderIsLcAllThenLcMessagesThenLang) {
    const ScopedEnv all("LC_ALL", std::nullopt);
    const ScopedEnv messages("LC_MESSAGES", "fr_FR.UTF-8");
    const ScopedEnv lang("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(engine::EnvironmentLanguage(), "French");
    {
        const ScopedEnv allSet("LC_ALL", "de_DE");
        EXPECT_EQ(engine::EnvironmentLanguage(), "German");
    }
    {
        // An empty LC_MESSAGES counts as not set, so the lookup moves on to LANG. LC_ALL must be
        // unset again after the block above for this to hold.
        const ScopedEnv emptyMessages("LC_MESSAGES", "");
        EXPECT_EQ(engine::EnvironmentLanguage(), "Japanese");
        // A set but unrecognised locale gives "Unknown"; with no variable set the answer is
        // "English".
        const ScopedEnv unknown("LANG", "tlh_XX");
        EXPECT_EQ(engine::EnvironmentLanguage(), "Unknown");
        const ScopedEnv none("LANG", std::nullopt);
        EXPECT_EQ(engine::EnvironmentLanguage(), "English");
    }
}

TEST(Platform, OverrideWinsUntilCleared) {
    const ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
    engine::SetSystemLanguage("French");
    EXPECT_EQ(engine::SystemLanguage(), "French");
    // The empty string removes the override, so LC_ALL decides again.
    engine::SetSystemLanguage("");
    EXPECT_EQ(engine::SystemLanguage(), "Japanese");
}

}  // namespace
