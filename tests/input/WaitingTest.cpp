#include <gtest/gtest.h>

// Behaviour of input and interaction that needs pieces other subsystems have not built yet.

TEST(InputWaiting, AHotspotWithAWalkToMarkerWalksThePlayerThereFirst) {
    GTEST_SKIP() << "needs a walking player (player movement and navigation) to approach the hotspot";
}
