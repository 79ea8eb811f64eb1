#include <gtest/gtest.h>

// Behaviour of options and languages that needs pieces other subsystems have not built yet.

TEST(OptionsWaiting, ProfileListRowsCountFromTheListsOffset) {
    GTEST_SKIP() << "needs the menus' profiles-list element (offset, showActive, fixedOption) and "
                    "PlayerMenus.GetElementWithName";
}

TEST(OptionsWaiting, MenusShowNewLabelsAfterARenameOrSwitch) { GTEST_SKIP() << "needs PlayerMenus.RecalculateAll"; }

TEST(OptionsWaiting, ALanguageChangeLoadsItsVoicePackage) {
    GTEST_SKIP() << "needs voice packages per language (speech audio)";
}
