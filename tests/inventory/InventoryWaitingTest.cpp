#include <gtest/gtest.h>

// Behaviour of the inventory that needs pieces other subsystems have not built yet.

TEST(InventoryWaiting, AHotspotBasedBoxOffersTheItemsTheHotspotAccepts) {
    GTEST_SKIP() << "needs the hotspot's inventory matching (RuntimeInventory.MatchInteractions) and interaction menus";
}

TEST(InventoryWaiting, ItemsGoToAnotherCharactersInventory) {
    GTEST_SKIP() << "needs other characters' stored inventories (AddToOtherPlayer, player switching)";
}

TEST(InventoryWaiting, ItemLabelsFollowTheChosenLanguage) {
    GTEST_SKIP() << "needs RuntimeLanguages.GetTranslation for item labels";
}
