/*
 * Tests how a line of speech gets its text in the chosen language, and how translations are read
 * from and written to '|'-separated files. The fixture fills the speech settings before the game
 * starts and then works on the running RuntimeLanguages. Imports and exports are checked through
 * GetTranslation, and choosing a language through Options and the action that sets it. The last
 * test needs no game, as it looks at the grid parser alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "OptionsWorld.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/UtilTestSupport.h"
#include "engine/media/Text.h"
#include "options/Options.h"
#include "options/OptionsActions.h"
#include "options/RuntimeLanguages.h"
#include "options/TranslatableText.h"
#include "options/TranslationFile.h"

namespace Kelv::test {
namespace {

namespace fs = std::filesystem;

using TempDir = engine::test::TempFolder;

// A started one-room game whose speech settings have lines 5 and 6 with two translations.
struct Languages : ::testing::Test {
    // The languages and lines replace those set by the OptionsWorld constructor, and must be in
    // place before Start, which starts the languages. Language 0 is the text itself, so
    // translationText[0] belongs to language 1.
    void SetUp() override {
        run.speech->languages = {"English", "German", "French"};
        run.speech->languageIsRightToLeft = {false, false, false};
        run.speech->lines = {{.lineID = 5, .text = "Door", .translationText = {"Tuer", "Porte"}},
                             {.lineID = 6, .text = "A, B", .translationText = {"A, B", "A, B"}}};
        run.Start();
        languages = ViriZeredoz::runtimeLanguages();
        ASSERT_NE(languages, nullptr);
    }
    // Declared before run, because run is built from its path. Members are destroyed in reverse
    // order, so the folder also outlives the game that uses it.
    TempDir data;
    OptionsWorld run{data.Path()};
    RuntimeLanguages* languages = nullptr;
};

TEST_F(Languages, LookupGivesTheTranslationOrTheTextAsWritten) {
    struct Row {
        const char* text;
        int lineID;
        int language;
        const char* expected;
        const char* warning;  // "" for none
    };
    const Row rows[] = {
        {"Door", 5, 0, "Door", ""},
        {"Door", 5, 1, "Tuer", ""},
        {"Door", 5, 2, "Porte", ""},
        {"Door", 5, 3, "", "A translation is being requested that does not exist!"},
        {"Door", -1, 1, "Door", ""},
        {"Door", 99, 1, "Door",
         "Cannot find translation for 'Door' because it's Line ID (99) was not found in the Speech Manager."},
        {"", 5, 1, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " " + std::to_string(row.lineID) + " " + std::to_string(row.language));
        // Cleared for each row, or a warning from an earlier row would count against a row that
        // expects none.
        run.driver().ClearLog();
        EXPECT_EQ(languages->GetTranslation(row.text, row.lineID, row.language), row.expected);
        EXPECT_EQ(languages->Translate(row.text, row.lineID, row.language), row.expected);
        if (*row.warning) {
            EXPECT_TRUE(run.Logged(engine::LogLevel::Warning, row.warning));
        } else {
            EXPECT_TRUE(run.driver().LogTexts(engine::LogLevel::Warning).empty());
        }
    }
}

TEST_F(Languages, ImportReadsTheTextColumnAndSkipsBadRows) {
    const std::string file = "ID|English|Deutsch\r\n5|Door|Tür\r\nx5|bad|row\n99999999999|too|big\n6|A, B|C[break]D\n";
    // The language is named by the argument, not by the header, which says "Deutsch". Column 0
    // holds the IDs and column 1 the original text, so 2 is the first translation.
    languages->ImportRuntimeTranslation("de.txt", file, "German", 2, false, false);
    EXPECT_EQ(languages->GetTranslation("Door", 5, 1), "Tür");
    EXPECT_EQ(languages->GetTranslation("A, B", 6, 1), "C\nD");
    EXPECT_TRUE(run.Logged(engine::LogLevel::Warning,
                           "Error importing translation (ID:x5) - make sure that the CSV file is delimited by a '|' "
                           "character."));
    EXPECT_TRUE(run.Logged(engine::LogLevel::Warning, "Error importing translation (ID:99999999999)"));
    EXPECT_TRUE(run.Logged(engine::LogLevel::Info, "Updated language German"));

    // Importing again from column 1 puts the original text in place of "C\nD", which shows that a
    // later import overwrites an earlier one.
    languages->ImportRuntimeTranslation("de.txt", file, "German", 1, false, false);
    EXPECT_EQ(languages->GetTranslation("A, B", 6, 1), "A, B");

    // Without this the warnings of the two earlier imports would be part of the count below.
    run.driver().ClearLog();
    // The grid has one empty column past the widest row, so column 3 still reads (as empty).
    languages->ImportRuntimeTranslation("de.txt", file, "German", 3, true, false);
    // The empty cell of column 3 has not replaced the text; the call passes true for the first
    // flag, unlike the imports before it.
    EXPECT_EQ(languages->GetTranslation("A, B", 6, 1), "A, B");
    EXPECT_TRUE(run.driver().LogTexts(engine::LogLevel::Warning).size() == 2);  // the two bad rows
    // The widest row has three cells, and the extra empty one makes columns 0..3. Column 4 is
    // therefore the first that is refused.
    languages->ImportRuntimeTranslation("de.txt", file, "German", 4, false, false);
    EXPECT_TRUE(run.Logged(engine::LogLevel::Warning, "does not have enough columns - searching for column index 4"));
    // Column 0 holds the line IDs, so it cannot be a source of text.
    languages->ImportRuntimeTranslation("de.txt", file, "German", 0, false, false);
    EXPECT_TRUE(run.Logged(engine::LogLevel::Warning, "newTextColumn must be greater than zero"));
}

TEST_F(Languages, ANewLanguageStartsAsTheTextAsWrittenAndCanBeChosen) {
    const std::string file = "ID|English|Arabic\n5|Door|باب\n";
    languages->ImportRuntimeTranslation("ar.txt", file, "Arabic", 2, true, true);
    ASSERT_EQ(languages->Languages().size(), 4u);
    EXPECT_EQ(languages->GetTranslation("Door", 5, 3), "باب");
    EXPECT_EQ(languages->GetTranslation("A, B", 6, 3), "A, B");
    EXPECT_TRUE(languages->LanguageReadsRightToLeft("Arabic"));
    EXPECT_TRUE(run.Logged(engine::LogLevel::Info, "Created new language Arabic"));

    // Languages made while playing are choices like the others.
    ActionOptionSet set;
    set.index = 3;
    set.Run();
    EXPECT_EQ(Options::GetLanguage(), 3);
    // Four languages end at index 3, so 4 is refused and the language chosen before stays.
    set.index = 4;
    set.Run();
    EXPECT_EQ(Options::GetLanguage(), 3);
    EXPECT_TRUE(
        run.Logged(engine::LogLevel::Warning, "Could not set language to index: 4 - does this language exist?"));
}

TEST_F(Languages, RightToLeftOfAnUnknownLanguageIsLanguageZeros) {
    run.speech->languageIsRightToLeft[0] = true;
    // Run again because the flag was changed after Start, so that the running languages take it
    // over.
    languages->OnAwake();
    // Indexes beyond either end, and 3 as the first past the last language, take the flag of
    // language 0. That flag is true here while language 1 has false, so the two cases can be told
    // apart.
    for (int index : {9, -1, 3}) EXPECT_TRUE(languages->LanguageReadsRightToLeft(index)) << index;
    EXPECT_FALSE(languages->LanguageReadsRightToLeft(1));
    EXPECT_TRUE(languages->LanguageReadsRightToLeft("Klingon"));
}

TEST_F(Languages, ExportedFileImportsBackUnchanged) {
    // A line break inside a text would end its row in the file, so the export writes it as
    // "[break]" and the import turns it back.
    run.speech->lines[0].translationText[1] = "Deux\nlignes";
    std::string file, error;
    ASSERT_TRUE(languages->ExportTranslationFile({2}, file, error)) << error;
    EXPECT_EQ(file, "ID|English|French\n5|Door|Deux[break]lignes\n6|A, B|A, B\n");
    // Changed in between so that the final lookup can succeed only through the import, not through
    // the value left from before the export.
    run.speech->lines[0].translationText[1] = "changed";
    // This 2 is a column of the file, whereas the {2} of the export is a language index. Both mean
    // French here because the file holds a single translation.
    languages->ImportRuntimeTranslation("fr.txt", file, "French", 2, false, false);
    EXPECT_EQ(languages->GetTranslation("Door", 5, 2), "Deux\nlignes");

    // '|' separates the cells, so a text containing it could not be read back; the export fails
    // and says why.
    run.speech->lines[1].text = "a|b";
    EXPECT_FALSE(languages->ExportTranslationFile({2}, file, error));
    EXPECT_NE(error.find("cannot hold '|'"), std::string::npos) << error;
    EXPECT_FALSE(languages->ExportTranslationFile({3}, file, error));
}

TEST_F(Languages, TranslatableTextFollowsTheLanguage) {
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->AddComponent<engine::Text>()->text = "Door";
    label->AddComponent<TranslatableText>()->lineID = 5;
    // The component gets a frame with the original text before the language changes. After that
    // each SetLanguage shows in the label at once, without another frame, and language 0 brings
    // "Door" back.
    run.driver().Step();
    engine::Text* text = label->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "Door");
    Options::SetLanguage(2);
    EXPECT_EQ(text->text, "Porte");
    Options::SetLanguage(0);
    EXPECT_EQ(text->text, "Door");
}

TEST(TranslationFile, GridHasAnExtraColumnAndRowOfEmptyCells) {
    // The grid is indexed by column first, then row. A lone '\r' ends a row, so the text has two
    // columns and two rows, each size plus one being 3. "c" is column 0 of row 1; cells that the
    // text doesn't have, such as column 1 of that row, read as empty.
    const TranslationFile::Grid grid = TranslationFile::Read("a|b\rc");
    ASSERT_EQ(grid.size(), 3u);
    ASSERT_EQ(grid[0].size(), 3u);
    EXPECT_EQ(grid[0][1], "c");
    EXPECT_EQ(grid[1][1], "");
    EXPECT_EQ(grid[2][0], "");
}

}  // namespace
}  // namespace Kelv::test
