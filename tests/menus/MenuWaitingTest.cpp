// Menu behaviours that wait for services built elsewhere; each names the missing piece.

#include <gtest/gtest.h>

namespace Kelv::test {
namespace {

TEST(MenuWaiting, HotspotLabelMenusNeedTheInteractionLabel) {
    GTEST_SKIP() << "needs PlayerInteraction.UpdateInteractionLabel to fill the hotspot label OnHotspot menus show";
}

}  // namespace
}  // namespace Kelv::test
