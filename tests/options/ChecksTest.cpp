/*
 * Breaks the demo's data in one place at a time and expects each mistake to be reported with the
 * field's name and the value found. The rows go to ExpectEachReported. The last test is the
 * counterpart: the untouched demo must give an empty problem text, so a check that complained
 * about good data would fail here.
 */
#include <gtest/gtest.h>

#include "support/BrokenDemo.h"

namespace {

using Kelv::test::BrokenDemo;
using Kelv::test::DemoMistake;
using Kelv::test::ExpectEachReported;

TEST(OptionsChecks, MistakesInLanguageAndOptionDataAreReportedWithTheirPath) {
    // Each row holds a file, the text to replace, its replacement and the expected message. Where
    // the text to replace is empty, the third string is a complete JSON document. The limits
    // follow from the demo's two languages: defaultLanguage 2 is refused because 0..1 are valid.
    const DemoMistake rows[] = {
        {"resources/SpeechManager.json", "\"translationText\": [\"Le coffre veut quatre chiffres.\"]",
         "\"translationText\": []",
         "$.lines[0].translationText: expected one translation per language after the first (1), got 0"},
        {"resources/SpeechManager.json", "{\"lineID\": 1,", "{\"lineID\": 0,",
         "$.lines[1].lineID: expected a line ID of its own, 0 is also the ID of lines[0]"},
        {"resources/SpeechManager.json", "\"languageIsRightToLeft\": [false, false]",
         "\"languageIsRightToLeft\": [false]", "$.languageIsRightToLeft: expected one flag per language (2), got 1"},
        {"scenes/Study.scene.json", "\"lineID\": 0}", "\"lineID\": 99}",
         "lineID: expected the ID of a line of the speech settings, got 99"},
        {"resources/SettingsManager.json", "",
         "{\"kind\": \"SettingsManager\", \"defaultMusicVolume\": 1.5, \"defaultLanguage\": 2}",
         "$.defaultMusicVolume: expected a volume from 0 to 1, got 1.5"},
        {"resources/SettingsManager.json", "", "{\"kind\": \"SettingsManager\", \"defaultLanguage\": 2}",
         "$.defaultLanguage: expected a language 0..1 of the speech settings, got 2"},
        {"resources/SettingsManager.json", "",
         "{\"kind\": \"SettingsManager\", \"volumeControl\": 1, \"musicMixerGroup\": \"Radio\"}",
         "$.musicMixerGroup: expected the name of a group of an audio mixer, got 'Radio'"},
    };
    ExpectEachReported(rows);
}

TEST(OptionsChecks, TheDemoIsClean) {
    BrokenDemo demo;
    EXPECT_EQ(demo.Problems(), "");
}

}  // namespace
