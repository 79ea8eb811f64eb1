/*
 * Exercises a key-value settings store from plain memory up to the file on disk: typed reads, the
 * text format, damaged files, interrupted writes and delayed saving. Most file tests open a store
 * in a temporary folder, change values, then open the same file with a second store to see what
 * really reached the disk. A store opened directly saves on each change, while the game-wide one
 * holds changes until a flush is due or the engine ends. The rename hook and the data folder are
 * shared by the whole process, so the tests that set them also reset them.
 */
#include "engine/SettingsStore.h"

#include "UtilTestSupport.h"
#include "engine/Engine.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using engine::Files;
using engine::SettingsStore;
using engine::test::TempFolder;

TEST(SettingsStore, AbsentKeysAndOtherKindsReadAsDefaults) {
    // Without Open there is no file behind the store; writes still succeed and live in memory.
    SettingsStore store;
    EXPECT_FALSE(store.HasKey("UserConsent"));
    EXPECT_EQ(store.GetInt("UserConsent"), 0);
    EXPECT_EQ(store.GetFloat("volume"), 0.0f);
    EXPECT_EQ(store.GetString("Kelv_Save_0"), "");
    EXPECT_EQ(store.GetInt("UserConsent", 3), 3);

    EXPECT_TRUE(store.SetInt("interstitial", 4));
    EXPECT_EQ(store.GetInt("interstitial"), 4);
    EXPECT_TRUE(store.SetString("interstitial", "four"));  // a key holds one kind at a time
    EXPECT_TRUE(store.HasKey("interstitial"));
    // The text is not converted: reading the key as another kind gives the default, just as for an
    // absent key.
    EXPECT_EQ(store.GetInt("interstitial"), 0);
    EXPECT_EQ(store.GetString("interstitial"), "four");

    store.SetFloat("volume", 0.5f);
    EXPECT_TRUE(store.DeleteKey("volume"));
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(store.Count(), 0u);
}

TEST(SettingsStore, EveryKeyValueAndFloatSurvivesARestart) {
    const TempFolder folder;
    const auto file = folder / "settings.txt";
    // These strings collide with the file format, where tabs part the fields, newlines end an
    // entry and a backslash starts an escape. The lengths 7 and 3 are passed explicitly because
    // construction from a bare literal would stop at the embedded zero.
    const std::pair<std::string, std::string> texts[] = {
        {"Kelv_Save_0", "1:Before the door|2:After"},
        {"tab\tkey", "line\nbreak\r\n"},
        {"back\\slash", "\\t is not a tab"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"", "empty key"},
        {"日本語", "セーブ"},
        {"empty value", ""},
    };
    // Values with no exact decimal form plus both ends of the float range. They are compared with
    // exact equality after reloading, so the file has to hold enough digits.
    const std::pair<std::string, float> floats[] = {
        {"f1", 0.1f}, {"f2", 1.0f / 3.0f}, {"f3", FLT_MAX}, {"f4", FLT_TRUE_MIN}, {"f5", -1e-7f},
    };
    {
        // The inner scope ends this store before the second one opens the file, which stands in
        // for a restart.
        SettingsStore store;
        ASSERT_TRUE(store.Open(file)) << store.LastError();
        for (const auto& [key, value] : texts) ASSERT_TRUE(store.SetString(key, value)) << store.LastError();
        for (const auto& [key, value] : floats) store.SetFloat(key, value);
        store.SetFloat("nan", NAN);
        // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int
        // literal.
        store.SetInt("Kelv_ActiveProfile", -2147483647 - 1);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    SettingsStore again;
    ASSERT_TRUE(again.Open(file)) << again.LastError();
    for (const auto& [key, value] : texts) EXPECT_EQ(again.GetString(key), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(again.GetFloat(key), value) << key;
    // NaN is unequal to itself, so it cannot go through the table's equality check.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetInt("Kelv_ActiveProfile"), -2147483647 - 1);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(Files::FileExists(folder / "settings.txt.tmp"));
}

TEST(SettingsStore, CorruptFileIsReportedAndKeptAsideBeforeTheFirstWrite) {
    const TempFolder folder;
    const auto file = folder / "settings.txt";
    const std::string corrupt = "kelvarium-settings 1\ni\tgood\t1\ni\tbad\tone\n";
    ASSERT_TRUE(Files::WriteTextAtomic(file, corrupt));

    SettingsStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_NE(store.LastError().find(file.string()), std::string::npos) << store.LastError();
    EXPECT_NE(store.LastError().find("line 3"), std::string::npos) << store.LastError();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_EQ(Files::ReadText(file), corrupt);  // opening alone changes nothing

    // The first write moves the damaged file to the .corrupt name and then saves a new one holding
    // only the new key.
    ASSERT_TRUE(store.SetInt("fresh", 2)) << store.LastError();
    EXPECT_EQ(Files::ReadText(folder / "settings.txt.corrupt"), corrupt);
    SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("fresh"), 2);
    EXPECT_FALSE(again.HasKey("good"));

    // A folder in the file's place is reported and never moved aside.
    const auto folderInTheWay = folder / "taken";
    std::filesystem::create_directory(folderInTheWay);
    SettingsStore blocked;
    EXPECT_FALSE(blocked.Open(folderInTheWay));
    EXPECT_FALSE(blocked.SetInt("k", 1));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
}

TEST(SettingsStore, WriteStoppedBeforeTheRenameKeepsTheOldFile) {
    const TempFolder folder;
    const auto file = folder / "settings.txt";
    SettingsStore store;
    // A file that does not exist yet opens successfully as an empty store.
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.SetInt("UserConsent", 1));

    // Returning false stops the save after the new content is prepared but before it replaces the
    // old file, as a crash at that moment would.
    Files::SetBeforeRenameHookForTests([](const std::filesystem::path&) { return false; });
    EXPECT_FALSE(store.SetInt("UserConsent", 2));
    Files::SetBeforeRenameHookForTests(nullptr);
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_EQ(store.GetInt("UserConsent"), 2);  // memory keeps the newest value

    SettingsStore afterCrash;
    ASSERT_TRUE(afterCrash.Open(file));
    EXPECT_EQ(afterCrash.GetInt("UserConsent"), 1);
}

TEST(SettingsStore, RejectsMalformedLinesWithTheirNumber) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"settings\n", "line 1"},
        {"kelvarium-settings 1\nx\tk\t1\n", "line 2"},
        {"kelvarium-settings 1\ni\tk\n", "line 2"},
        {"kelvarium-settings 1\ni\tk\t1\textra\n", "line 2"},
        {"kelvarium-settings 1\n\ns\tk\\x\tv\n", "line 3"},
        {"kelvarium-settings 1\ns\tk\tv\\\n", "line 2"},
        {"kelvarium-settings 1\nf\tk\t1,5\n", "line 2"},
        {"kelvarium-settings 1\ni\tk\t99999999999\n", "line 2"},
        {"kelvarium-settings 1\nii\tk\t1\n", "line 2"},
    };
    for (const auto& c : cases) {
        SettingsStore store;
        std::string error;
        EXPECT_FALSE(store.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
        // A failed parse leaves no entries behind, even when the header was accepted.
        EXPECT_EQ(store.Count(), 0u);
    }
    SettingsStore store;
    std::string error;
    // Completely empty text is valid and needs no header.
    EXPECT_TRUE(store.Parse("", error));
    EXPECT_TRUE(store.Parse("kelvarium-settings 1\ni\tk\t7", error)) << error;  // no final newline
    EXPECT_EQ(store.GetInt("k"), 7);
}

}  // namespace

namespace {

// An unreadable file becomes an empty string, so a search in it simply finds nothing.
std::string FileText(const std::filesystem::path& file) { return Files::ReadText(file).value_or(""); }

TEST(SettingsStore, GameStoreHoldsWritesUntilAnIntervalPassedOrTheRunEnds) {
    const TempFolder folder;
    const auto file = folder / "settings.txt";
    {
        // The engine lives in this scope because its end is what writes the held values checked
        // after the closing brace.
        engine::Engine engine;
        Files::SetDataDir(folder.Path());
        SettingsStore& store = SettingsStore::Game();
        ASSERT_EQ(store.Path(), file);
        // A drag: one write per frame for half a second reaches the file only once due.
        for (int frame = 0; frame < 30; ++frame) {
            store.SetFloat("Kelv_Volume", frame / 30.0f);
            SettingsStore::FlushGameIfDue(frame / 60.0);
        }
        EXPECT_FALSE(Files::FileExists(file));
        // A full interval after the half second is due from whichever frame the wait is counted.
        SettingsStore::FlushGameIfDue(0.5 + SettingsStore::kGameFlushInterval);
        // Only the last value of the drag is stored: 29 / 30 is about 0.966667, and the shortened
        // prefix leaves its final digits open.
        EXPECT_NE(FileText(file).find("Kelv_Volume\t0.96666"), std::string::npos) << FileText(file);
        EXPECT_FALSE(store.IsDirty());

        store.SetFloat("Kelv_Volume", 29 / 30.0f);  // the value it holds: nothing to write
        EXPECT_FALSE(store.IsDirty());

        store.SetInt("Kelv_ActiveProfile", 3);
        // This call does not write the new value, so it is still held in memory when the engine
        // goes away.
        SettingsStore::FlushGameIfDue(10.0);
        EXPECT_EQ(FileText(file).find("Kelv_ActiveProfile"), std::string::npos);
    }
    // The end of the run wrote what was held; the next run reads it back.
    EXPECT_NE(FileText(file).find("Kelv_ActiveProfile\t3"), std::string::npos) << FileText(file);
    engine::Engine engine;
    EXPECT_EQ(SettingsStore::Game().GetInt("Kelv_ActiveProfile"), 3);
    Files::SetDataDir({});
}

}  // namespace
