/*
 * Runs the file helpers on real temporary folders: choosing the data folder, replacing files
 * atomically, reporting failures and changes, and handling names and listings. The data folder,
 * the rename hook and the change observer are set through static calls and persist between them,
 * so the tests that set one also clear it. Failures come back as false or nullopt, with a message
 * if the caller passed a string for it.
 */
#include "engine/Files.h"

#include "UtilTestSupport.h"
#include "engine/TextUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>
#include <utime.h>

namespace {

using engine::Files;
using engine::test::ScopedEnv;
using engine::test::TempFolder;
namespace fs = std::filesystem;

TEST(Files, DataDirComesFromTheFlagThenXdgThenHome) {
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
        const ScopedEnv home("HOME", "/home/player");
        // An explicit folder wins over both environment variables and is used as given, without
        // the application's name appended.
        EXPECT_EQ(Files::ResolveDataDir("demo", "/tmp/run1"), fs::path("/tmp/run1"));
        EXPECT_EQ(Files::ResolveDataDir("demo"), fs::path("/xdg/kelvarium/demo"));
        // The name is reduced to a single path component: its first dot and the slash become
        // underscores, so it can't climb out of the parent folder.
        EXPECT_EQ(Files::ResolveDataDir("../evil"), fs::path("/xdg/kelvarium/_._evil"));
    }
    {
        // The XDG specification asks for absolute paths, so a relative value counts as unset and
        // HOME decides.
        const ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        const ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Files::ResolveDataDir("demo"), fs::path("/home/player/.local/share/kelvarium/demo"));
    }
    {
        const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        const ScopedEnv home("HOME", std::nullopt);
        // With neither variable to go by, the result is relative to the working directory.
        EXPECT_EQ(Files::ResolveDataDir("demo"), fs::path("kelvarium-data/demo"));
    }

    const TempFolder folder;
    const fs::path wanted = folder / "nested/data";
    std::string error;
    ASSERT_TRUE(Files::UseDataDir("demo", wanted.string(), &error)) << error;
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(Files::DataDir(), wanted);
    // Removed behind the helper's back: DataDir may not assume that a folder it once made still
    // exists.
    fs::remove_all(wanted);
    EXPECT_EQ(Files::DataDir(), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));  // made again on demand
    Files::SetDataDir({});
}

TEST(Files, AtomicWriteReplacesWholeOrNotAtAll) {
    const TempFolder folder;
    const auto file = folder / "save_1.save";
    // The explicit length of 15 (5 + 1 + 6 + 3 bytes) keeps the text after the embedded null,
    // which a plain C string constructor would drop.
    const std::string first("first\0bytes ✓", 15);
    std::string error;
    ASSERT_TRUE(Files::WriteTextAtomic(file, first, &error)) << error;
    EXPECT_EQ(Files::ReadText(file), first);
    ASSERT_TRUE(Files::WriteTextAtomic(file, "second"));
    EXPECT_EQ(Files::ReadText(file), "second");
    EXPECT_FALSE(Files::FileExists(folder / "save_1.save.tmp"));

    // A crash after the new data is on disk but before the rename.
    fs::path seen;
    // The hook runs between writing the temporary file and renaming it. Returning false abandons
    // the write there, so the old content has to survive.
    Files::SetBeforeRenameHookForTests([&](const fs::path& target) {
        seen = target;
        return false;
    });
    EXPECT_FALSE(Files::WriteTextAtomic(file, "third", &error));
    Files::SetBeforeRenameHookForTests(nullptr);
    EXPECT_EQ(seen, file);
    // The message names the file the caller asked for.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(Files::ReadText(file), "second");
    // The next write starts over from the leftover temporary file.
    ASSERT_TRUE(Files::WriteTextAtomic(file, "fourth"));
    EXPECT_EQ(Files::ReadText(file), "fourth");
}

TEST(Files, FailuresReturnAnErrorNamingTheFile) {
    const TempFolder folder;
    std::string error;
    const auto missing = folder / "no/such/folder/file.txt";
    // Parent folders are not created by a write; a missing one is an error.
    EXPECT_FALSE(Files::WriteTextAtomic(missing, "x", &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(Files::ReadText(missing, &error), std::nullopt);
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_EQ(Files::ReadText(folder.Path()), std::nullopt);  // a folder is not a file
    EXPECT_FALSE(Files::FileExists(folder.Path()));
    EXPECT_EQ(Files::LastWriteTime(missing), std::nullopt);

    const auto file = folder / "gone.txt";
    ASSERT_TRUE(Files::WriteTextAtomic(file, "x"));
    EXPECT_TRUE(Files::DeleteFile(file));
    EXPECT_FALSE(Files::FileExists(file));
    // Success means that the file is absent afterwards, so deleting twice is fine.
    EXPECT_TRUE(Files::DeleteFile(file));  // already gone
}

TEST(Files, TheObserverHearsOfEveryChangeThatHappened) {
    const TempFolder folder;
    std::vector<fs::path> heard;
    Files::SetChangeObserver([&](const fs::path& changed) { heard.push_back(changed); });
    const auto file = folder / "settings.txt";
    ASSERT_TRUE(Files::WriteTextAtomic(file, "x"));
    EXPECT_FALSE(Files::WriteTextAtomic(folder / "no/such/folder/f", "x"));
    Files::SetBeforeRenameHookForTests([](const fs::path&) { return false; });
    EXPECT_FALSE(Files::WriteTextAtomic(file, "stopped"));
    Files::SetBeforeRenameHookForTests(nullptr);
    ASSERT_TRUE(Files::DeleteFile(file));
    Files::SetChangeObserver(nullptr);
    ASSERT_TRUE(Files::WriteTextAtomic(file, "unheard"));
    // Just the first write and the deletion are heard. The write into a missing folder and the one
    // stopped by the hook changed nothing, and the last came after the observer was removed.
    EXPECT_EQ(heard, (std::vector<fs::path>{file, file}));
}

TEST(Files, LastWriteTimeIsLocal) {
    const engine::test::ScopedTimeZone zone("JST-9");
    const TempFolder folder;
    const auto file = folder / "a.save";
    ASSERT_TRUE(Files::WriteTextAtomic(file, "x"));
    const utimbuf times{1700000000, 1700000000};  // 2023-11-14 22:13:20 UTC
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    // The time stamp itself is independent of the zone; the nine hours show up in Format.
    const auto when = Files::LastWriteTime(file);
    ASSERT_TRUE(when.has_value());
    EXPECT_EQ(when->ToUnixTime(), 1700000000);
    EXPECT_EQ(when->Format("yyyy-MM-dd HH:mm:ss"), "2023-11-15 07:13:20");
}

TEST(Files, ChangesExtensionOfTheLastComponentOnly) {
    // The dot before the new extension is optional, and an empty extension removes the old one.
    // Dots in folder names don't count, and of "tar.gz" only "gz" is replaced.
    const struct {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"save.json", ".bin", "save.bin"},
        {"save.json", "bin", "save.bin"},
        {"save", ".jpg", "save.jpg"},
        {"dir.v2/save", "jpg", "dir.v2/save.jpg"},
        {"a/b.tar.gz", "zip", "a/b.tar.zip"},
        {"save.json", "", "save"},
        {"/data/Kelv_1.save", ".jpg", "/data/Kelv_1.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Files::ChangeExtension(c.path, c.extension), c.expected) << c.path << " " << c.extension;
}

TEST(Files, ListsFilesByPrefixAndExtension) {
    const TempFolder folder;
    // Kelv_2 is created before Kelv_1 to show that the list comes back sorted by name. The
    // ".saved" file must not match "save", as the extension is compared whole.
    for (const char* name : {"Kelv_2.save", "Kelv_1.save", "Kelv_1.jpg", "Other_1.save", "Kelv_9.saved"})
        ASSERT_TRUE(Files::WriteTextAtomic(folder / name, "x"));
    fs::create_directory(folder / "Kelv_3.save");  // folders are not listed

    std::vector<std::string> names;
    for (const auto& path : Files::ListFiles(folder.Path(), "Kelv_", "save")) names.push_back(path.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"Kelv_1.save", "Kelv_2.save"}));
    EXPECT_EQ(Files::ListFiles(folder.Path(), "", ".jpg").size(), 1u);
    EXPECT_EQ(Files::ListFiles(folder.Path()).size(), 5u);
    EXPECT_TRUE(Files::ListFiles(folder / "missing", "Kelv_", "save").empty());
}

TEST(Files, SafeFileComponentNeverLeavesItsFolder) {
    // Separators, control characters and reserved punctuation each become one underscore. So does
    // a leading dot and the first of two dots in a row, which leaves no ".." behind: "a..b" gives
    // "a_.b". An empty name still yields a usable one.
    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"Save 1", "Save 1"},
        {"a/b\\c", "a_b_c"},
        {"..", "_."},
        {"../../etc/passwd", "_.__._etc_passwd"},
        {".hidden", "_hidden"},
        {"a..b", "a_.b"},
        {"", "_"},
        {".", "_"},
        {std::string("nul\0byte", 8), "nul_byte"},
        {"tab\there\x7f", "tab_here_"},
        {"what?<>:\"|*", "what_______"},
        {"日本語のセーブ", "日本語のセーブ"},
    };
    for (const auto& c : cases) EXPECT_EQ(Files::SafeFileComponent(c.name), c.expected) << c.name;

    std::string longName;
    // Each letter takes two bytes, 600 in total, so the name has to be cut, and the cut may not
    // split a character.
    for (int i = 0; i < 300; ++i) longName += "é";
    const std::string cut = Files::SafeFileComponent(longName);
    EXPECT_LE(cut.size(), 200u);
    EXPECT_TRUE(engine::TextUtil::IsValidUtf8(cut));
}

}  // namespace
