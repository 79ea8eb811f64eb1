// A game of one shape on a screen of another: the main camera's viewport, the black bars that
// fill the rest, and menu and canvas positions kept off the bars.

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/media/Camera.h"
#include "engine/media/DrawList.h"
#include "engine/media/Screen.h"

namespace Kelv::test {
namespace {

struct Forced {
    CameraWorld world;
    MainCamera& main = world.main();

    Forced(int width, int height, float ratio) {
        engine::Screen::SetSize(width, height);
        world.Step();
        SettingsManager* settings = ViriZeredoz::settingsManager();
        settings->forceAspectRatio = true;
        settings->wantedAspectRatio = ratio;
        settings->landscapeModeOnly = false;
        main.SetCameraRect();
    }
};

TEST(ForcedAspect, BarsAndViewportFollowTheScreenShape) {
    struct Case {
        int width, height;
        float ratio;
        float border;
        MenuOrientation orientation;
        engine::Rect viewport;
    };
    const Case cases[] = {
        // 2000 x 1000 showing a 1500-wide game: 250 pixels barred at each side.
        {2000, 1000, 1.5f, 0.125f, MenuOrientation::Vertical, {0.125f, 0, 0.75f, 1}},
        // 1200 x 1000 showing an 800-tall game: 100 pixels barred at top and bottom.
        {1200, 1000, 1.5f, 0.1f, MenuOrientation::Horizontal, {0, 0.1f, 1, 0.8f}},
        {1500, 1000, 1.5f, 0, MenuOrientation::Horizontal, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Forced f(c.width, c.height, c.ratio);
        EXPECT_NEAR(f.main.borderWidth, c.border, 1e-4f);
        EXPECT_EQ(f.main.borderOrientation, c.orientation);
        const engine::Rect vp = f.main.GetCamera()->rect;
        EXPECT_NEAR(vp.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(vp.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(vp.width, c.viewport.width, 1e-4f);
        EXPECT_NEAR(vp.height, c.viewport.height, 1e-4f);
        EXPECT_EQ(f.main.borderCam.Get() != nullptr, c.border > 0);
    }
}

TEST(ForcedAspect, MenusAndCanvasPositionsStayInsideTheViewport) {
    Forced f(2000, 1000, 1.5f);  // the game spans pixels 250 to 1750
    EXPECT_FLOAT_EQ(f.main.borderRect1.width, 250);
    EXPECT_FLOAT_EQ(f.main.LimitMenuToAspect({100, 0, 200, 50}).x, 250);
    EXPECT_FLOAT_EQ(f.main.LimitMenuToAspect({1700, 0, 200, 50}).x, 1550);
    const engine::Vector2 corrected = f.main.CorrectScreenPositionForCanvas({0, 0});
    EXPECT_FLOAT_EQ(corrected.x, 250);
    EXPECT_FLOAT_EQ(corrected.y, 0);
}

TEST(ForcedAspect, BarsAreDrawnOverEverything) {
    Forced f(2000, 1000, 1.5f);
    f.world.Step();
    const engine::DrawList& list = engine::DrawList::Current();
    ASSERT_GE(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[list.size() - 2].rect.width, 250);
    EXPECT_FLOAT_EQ(list[list.size() - 1].rect.x, 1750);
}

TEST(ForcedAspect, ARatioThatIsNotPositiveForcesNothing) {
    for (float ratio : {0.0f, -1.0f}) {
        SCOPED_TRACE(ratio);
        Forced f(2000, 1000, ratio);
        EXPECT_FLOAT_EQ(f.main.borderWidth, 0);
        EXPECT_FLOAT_EQ(f.main.GetCamera()->rect.width, 1);
        EXPECT_EQ(LogCount("Cannot force an aspect ratio"), 1u);
    }
}

}  // namespace
}  // namespace Kelv::test
