#include <gtest/gtest.h>

// Behaviour of options and languages that needs pieces other subsystems have not built yet.

TEST(OptionsWaiting, ALanguageChangeLoadsItsVoicePackage) {
    GTEST_SKIP() << "needs voice packages per language (speech audio)";
}
