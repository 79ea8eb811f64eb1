#include <gtest/gtest.h>

// Behaviour of the inventory that needs pieces other subsystems have not built yet.

TEST(InventoryWaiting, ItemsGoToAnotherCharactersInventory) {
    GTEST_SKIP() << "needs other characters' stored inventories (AddToOtherPlayer, player switching)";
}

TEST(InventoryWaiting, ItemLabelsFollowTheChosenLanguage) {
    GTEST_SKIP() << "needs RuntimeLanguages.GetTranslation for item labels";
}
