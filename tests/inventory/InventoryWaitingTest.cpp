#include <gtest/gtest.h>

// Behaviour of the inventory and the interaction menus that needs pieces other subsystems have
// not built yet.

TEST(InventoryWaiting, CyclingTheCursorStepsThroughTheHotspotsAndItemsInteractions) {
    GTEST_SKIP() << "needs the cursor's interaction cycling (PlayerInteraction.SetNextInteraction, "
                    "RestoreInventoryInteraction) for the CyclingCursorAndClickingHotspot style";
}

TEST(InventoryWaiting, AnIconOfTheToolBarBecomesTheCursorAndUsingAnItemResetsIt) {
    GTEST_SKIP() << "needs the drawn cursor (PlayerCursor.SetCursorFromID, ResetSelectedCursor, selectedCursor)";
}
