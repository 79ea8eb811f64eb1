/*
 * Checks where interface rectangles land on screen, given their anchors, pivot, offset, size,
 * scale and rotation, by comparing with numbers worked out by hand. A table of cases covers single
 * elements on a canvas; the tests after it cover nesting, canvas scaling, the link between
 * anchored and local position, resizing and hit tests. Anchors, pivots and offsets count upwards,
 * while GetScreenRect counts down from the top edge, so the expected y values are flipped.
 */
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "support/TestHelpers.h"

namespace media_test {
namespace {

using test_helpers::ExpectRect;

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// One element placed directly on the canvas. Its size is the span between the anchors plus
// sizeDelta: anchors 0 to 1 with -40 give 720 - 40 = 680 across. The position is the offset of the
// pivot from the anchor.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vector3 scale;
    float rotationZ;
    Rect expected;  // screen pixels, top-left origin
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// failures then show the case's name in place of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectLayout : public MediaTest, public ::testing::WithParamInterface<LayoutCase> {};

// BottomRightCorner, for example: the pivot is the element's own bottom-right corner, 5 units in
// from the canvas corner, so x = 720 - 5 - 50 = 665 and y = 1280 - 5 - 50 = 1225. In
// ScaledAboutCorner the bottom-left corner stays at (360, 640) while the box grows to 200 x 100,
// so its top is at 640 - 100 = 540. A quarter turn swaps width and height, as the result is the
// upright box around the element.
TEST_P(RectLayout, ResolvesToHandNumbers) {
    const LayoutCase& c = GetParam();
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), "E", c.sizeDelta);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->SetAnchoredPosition(c.position);
    rt->transform().SetLocalScale(c.scale);
    rt->transform().SetLocalEulerAngles({0, 0, c.rotationZ});
    ExpectRect(rt->GetScreenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // The bottom-left variant is the same box counted from the bottom.
    ExpectRect(rt->GetScreenRectBottomLeft(), c.expected.x, 1280 - c.expected.yMax(), c.expected.width,
               c.expected.height);
}

// Screen 720 x 1280 = the reference resolution, so one canvas unit is one pixel.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1, 1, 1}, 0, {310, 615, 100, 50}},
        LayoutCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {1, 1, 1}, 0, {10, 20, 100, 50}},
        LayoutCase{"BottomRightCorner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {1, 1, 1}, 0, {665, 1225, 50, 50}},
        LayoutCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {1, 1, 1}, 0, {20, 20, 680, 1240}},
        LayoutCase{"StretchedAcrossTop", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {1, 1, 1}, 0, {0, 0, 720, 100}},
        LayoutCase{"ScaledAboutCentre",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {2, 2, 1},
                   0,
                   {260, 590, 200, 100}},
        LayoutCase{
            "ScaledAboutCorner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {2, 2, 1}, 0, {360, 540, 200, 100}},
        LayoutCase{"RotatedQuarterTurn",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {1, 1, 1},
                   90,
                   {335, 590, 50, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaTest, ChildResolvesAgainstItsParentRect) {
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect(canvas->gameObject(), "Panel", {200, 200}, {100, 0});
    RectTransform* child = MakeRect(parent->gameObject(), "Badge", {20, 20}, {0, 0}, {1, 1});
    // Puts the badge's own top-right corner on the panel's. With a centred pivot it would stick
    // out by half its size and start at (550, 530).
    child->pivot = {1, 1};
    // Panel spans x 360..560, y 540..740 (top-left origin); the badge hangs in its top-right.
    ExpectRect(child->GetScreenRect(), 540, 540, 20, 20);

    // The parent's scale (about its pivot, 460 / 640) carries over: it now spans 410..510.
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The panel now covers y 590..690, and the badge, shrunk to 10 pixels, still ends at its right
    // edge: 510 - 10 = 500.
    ExpectRect(child->GetScreenRect(), 500, 590, 10, 10);
}

TEST_F(MediaTest, CanvasFitsTheReferenceInsideALandscapeScreen) {
    engine::Screen::SetSize(1280, 720);
    engine::Canvas* canvas = MakeCanvas();
    // min(1280 / 720, 720 / 1280): the reference height fills the screen height.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5625f);
    // 720 / 0.5625 = 1280 units high; the width grows past the reference to 1280 / 0.5625, about
    // 2276 units.
    EXPECT_NEAR(canvas->size().y, 1280, 1e-3f);
    RectTransform* corner = MakeRect(canvas->gameObject(), "Corner", {100, 100}, {0, 0}, {0, 1});
    corner->pivot = {0, 1};
    ExpectRect(corner->GetScreenRect(), 0, 0, 56.25f, 56.25f);
    // No size of its own: with the anchors at opposite corners it takes exactly the canvas's size,
    // whatever the scale factor.
    RectTransform* full = MakeRect(canvas->gameObject(), "Full", {0, 0});
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    ExpectRect(full->GetScreenRect(), 0, 0, 1280, 720);
}

TEST_F(MediaTest, AnchoredPositionAndLocalPositionStayInStep) {
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), "E", {100, 100}, {10, -20}, {0, 1});
    // The pivot relative to the canvas centre: (-360 + 10, 640 - 20).
    EXPECT_EQ(rt->transform().localPosition(), Vector3(-350, 620, 0));

    // A tween moves the Transform: the anchored position follows.
    rt->transform().SetLocalPosition({-340, 600, 0});
    // The anchor sits at (-360, 640) from the canvas centre, so the offset is (-340 + 360, 600 -
    // 640).
    EXPECT_EQ(rt->GetAnchoredPosition(), Vector2(20, -40));
    ExpectRect(rt->GetScreenRect(), -30, -10, 100, 100);  // centred on (20, 40)

    // Writing the field moves the Transform at the next layout read.
    rt->anchoredPosition = {0, 0};
    ExpectRect(rt->GetScreenRect(), -50, -50, 100, 100);
    // Has to come after GetScreenRect, the layout read that carries the field over to the
    // Transform.
    EXPECT_EQ(rt->transform().localPosition(), Vector3(-360, 640, 0));
}

TEST_F(MediaTest, NewScreenSizeKeepsAnchoredPositionsFromTheNextFrame) {
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), "E", {100, 100}, {10, -20}, {0, 1});
    rt->pivot = {0, 1};
    Step();
    engine::Screen::SetSize(720, 1440);
    EXPECT_EQ(engine::Screen::height(), 1280);  // not before the next frame
    Step();
    EXPECT_EQ(engine::Screen::height(), 1440);
    EXPECT_EQ(rt->GetAnchoredPosition(), Vector2(10, -20));
    ExpectRect(rt->GetScreenRect(), 10, 20, 100, 100);
    // The canvas is now 1440 units high at an unchanged scale of 1, so its top edge is 720 above
    // the centre: (-360 + 10, 720 - 20). The offset stays and the local position moves.
    EXPECT_EQ(rt->transform().localPosition(), Vector3(-350, 700, 0));
}

// The square's half diagonal is 50 * 1.414 = 70.7, so 69 along it is still inside. At (45, 45) the
// two distances add up to 90, beyond the slanted edge, though the box around the diamond reaches
// 70.7 both ways.
TEST_F(MediaTest, HitTestIsExactUnderRotation) {
    engine::Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), "Diamond", {100, 100});
    rt->transform().SetLocalEulerAngles({0, 0, 45});
    const Vector2 centre{360, 640};
    EXPECT_TRUE(rt->ContainsScreenPoint(centre));
    EXPECT_TRUE(rt->ContainsScreenPoint(centre + Vector2(0, 69)));    // along a diagonal of the square
    EXPECT_FALSE(rt->ContainsScreenPoint(centre + Vector2(45, 45)));  // inside the box, outside the diamond
    Vector2 local;
    ASSERT_TRUE(rt->ScreenPointToLocal(centre + Vector2(0, 10), local));
    // Both parts come out positive because screen points count upwards here, unlike GetScreenRect:
    // a point 10 above the centre, turned back by 45 degrees, is (10 * 0.707, 10 * 0.707).
    EXPECT_NEAR(local.x, 7.0710678f, 1e-3f);
    EXPECT_NEAR(local.y, 7.0710678f, 1e-3f);

    rt->transform().SetLocalScale({0, 1, 1});  // collapsed: nothing is inside
    EXPECT_FALSE(rt->ContainsScreenPoint(centre));
}

TEST_F(MediaTest, ElementsOffCanvasHaveNoScreenRect) {
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    auto* rt = loose->AddComponent<RectTransform>();
    EXPECT_EQ(rt->canvas(), nullptr);
    ExpectRect(rt->GetScreenRect(), 0, 0, 0, 0);
    EXPECT_FALSE(rt->ContainsScreenPoint({0, 0}));
    // The size needs no canvas here: it is still the default, while the screen rect is empty.
    EXPECT_EQ(rt->size(), Vector2(100, 100));
}

}  // namespace
}  // namespace media_test
