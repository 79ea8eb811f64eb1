/*
 * Checks the list of draw commands made from the scene: which objects are in it, in what order,
 * and with what screen geometry. Each test builds cameras, sprites or canvases, runs a step, and
 * reads DrawList::Current(). After a later change DrawList::Rebuild() refreshes the same list
 * without running a frame, so a reference taken once stays usable. Sprites need an enabled main
 * camera, while canvases are laid out on the 720 x 1280 screen directly.
 */
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "engine/media/Camera.h"
#include "engine/media/DrawList.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/media/Text.h"
#include "engine/media/Texture.h"
#include "support/TestHelpers.h"

namespace media_test {
namespace {

using test_helpers::ExpectRect;

using engine::DrawCommand;
using engine::DrawKind;
using engine::DrawList;
using engine::Vector2;
using engine::Vector3;

class DrawListTest : public MediaTest {
protected:
    // Orthographic, 1 world unit = 100 pixels on the 1280-pixel-high screen.
    engine::Camera* MakeCamera() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<engine::Camera>();
        // This is half the visible height, so 12.8 units fill 1280 pixels, which gives the 100
        // pixels per unit that the expected numbers rest on.
        camera->orthographicSize = 6.4f;
        camera->backgroundColor = engine::Color::red();
        return camera;
    }
    engine::SpriteRenderer* MakeSprite(const std::string& name, int layer, int order, float z) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition({0, 0, z});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = &sprite;
        sr->sortingLayer = layer;
        sr->sortingOrder = order;
        return sr;
    }
    // Turns the list into object names in drawing order, so that a failed comparison shows
    // readable names.
    std::vector<std::string> Origins(const DrawList& list) {
        std::vector<std::string> out;
        for (const DrawCommand& c : list.commands()) out.push_back(c.origin->GetName());
        return out;
    }

    engine::Texture texture{"Atlas", "sprites/atlas.png", 256, 128};
    // Takes the address of texture, which must therefore stay declared before it. The source rect
    // is the right half of the 256 x 128 atlas.
    engine::Sprite sprite{"Key", &texture, {128, 0, 128, 128}};
};

using Strings = std::vector<std::string>;

TEST_F(DrawListTest, SpritesSortByLayerOrderDepthThenCreation) {
    MakeCamera();
    // Layer outranks order, so this sprite comes last despite its order of -5. Within a layer,
    // order outranks depth, and at equal order the sprite farther from the camera at z -10 is
    // drawn first: z 5, then 0, then -1. The two at z 0 keep their creation order.
    MakeSprite("FrontLayer", 1, -5, 0);
    MakeSprite("HighOrder", 0, 3, 0);
    MakeSprite("Near", 0, 0, -1);
    MakeSprite("Far", 0, 0, 5);
    MakeSprite("FirstTie", 0, 0, 0);
    MakeSprite("SecondTie", 0, 0, 0);
    MakeSprite("Hidden", 0, 0, 0)->SetEnabled(false);
    Step();
    EXPECT_EQ(Origins(DrawList::Current()),
              (Strings{"Far", "FirstTie", "SecondTie", "Near", "HighOrder", "FrontLayer"}));
}

TEST_F(DrawListTest, SpritesAreDrawnThroughTheMainCamera) {
    engine::Camera* camera = MakeCamera();
    engine::SpriteRenderer* sr = MakeSprite("Key", 0, 0, 0);
    // The screen centre is (360, 640), so one unit to the right puts the sprite's centre at x 460.
    // Its left edge is 460 - 64 = 396 and its top is 640 - 64 = 576.
    sr->transform().SetPosition({1, 0, 0});
    Step();
    const DrawList& list = DrawList::Current();
    EXPECT_TRUE(list.hasCamera);
    EXPECT_EQ(list.clearColor, engine::Color::red());
    ASSERT_EQ(list.size(), 1u);
    const DrawCommand& c = list[0];
    EXPECT_EQ(c.kind, DrawKind::Quad);
    EXPECT_EQ(c.space, engine::DrawSpace::World);
    EXPECT_EQ(c.texture, &texture);
    ExpectRect(c.source, 128, 0, 128, 128);
    // 128 px at 100 px per unit is 1.28 units: 128 screen pixels, centred one unit right of centre.
    ExpectRect(c.rect, 396, 576, 128, 128);
    EXPECT_NEAR(c.rotation, 0, 1e-4f);
    EXPECT_FALSE(c.flipX);

    sr->flipX = true;
    // Writing a field does not touch commands already made; the list has to be rebuilt to show it.
    DrawList::Rebuild();
    EXPECT_TRUE(list[0].flipX);
    ExpectRect(list[0].rect, 396, 576, 128, 128);
    EXPECT_NEAR(list[0].quad[0].x, 524, 1e-3f);  // the picture's top-left lands on the right

    // No main camera: no sprites. A camera counts only while enabled and tagged.
    camera->SetEnabled(false);
    EXPECT_TRUE(DrawList::Rebuild().empty());
    EXPECT_FALSE(list.hasCamera);
    camera->SetEnabled(true);
    camera->gameObject().SetTag("Untagged");
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(DrawListTest, CameraMapsBetweenWorldAndScreen) {
    engine::Camera* camera = MakeCamera();
    // 6.4 units up and down, 3.6 left and right on the 720 x 1280 screen.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
    // Screen points have y going up from the bottom, unlike the rects in the draw list: 640 + 6.4
    // * 100 = 1280. The z is the distance from the camera, 2 - (-10) = 12.
    ExpectNear(camera->WorldToScreenPoint({-3.6f, 6.4f, 2}), {0, 1280, 12});
    // The z passed in is again a distance from the camera, so 10 in front of z -10 lands on world
    // z 0.
    ExpectNear(camera->ScreenToWorldPoint({720, 0, 10}), {3.6f, -6.4f, 0});
    // A quarter turn of the camera turns the view with it.
    camera->transform().SetEulerAngles({0, 0, 90});
    // With the camera turned counter-clockwise, world up points to the right of the screen: 360 +
    // 100 = 460. Mapping the point back must give the original.
    const Vector3 up = camera->WorldToScreenPoint({0, 1, 0});
    ExpectNear(up, {460, 640, 10});
    ExpectNear(camera->ScreenToWorldPoint(up), {0, 1, 0});
}

TEST_F(DrawListTest, CanvasesFollowSpritesInSortingThenHierarchyOrder) {
    MakeCamera();
    // Created first but given the higher sorting order, so creation order alone would put its
    // Popup in the wrong place.
    engine::Canvas* front = MakeCanvas("FrontCanvas", 2);
    engine::Canvas* back = MakeCanvas("BackCanvas", 1);
    engine::Image* panel = MakeImage(back->gameObject(), "Panel", {300, 300});
    // A child is drawn right after its parent and before the parent's next sibling, so the walk
    // goes depth first.
    MakeImage(panel->gameObject(), "PanelChild", {10, 10});
    MakeImage(back->gameObject(), "Sibling", {10, 10});
    MakeImage(front->gameObject(), "Popup", {10, 10});
    // An order of 100 counts only among sprites and does not lift this one above a canvas.
    MakeSprite("World", 0, 100, 0);
    MakeImage(back->gameObject(), "Inactive", {10, 10})->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(Origins(DrawList::Current()), (Strings{"World", "Panel", "PanelChild", "Sibling", "Popup"}));

    // Camera canvases draw behind overlays whatever their sorting order.
    engine::Canvas* camCanvas = MakeCanvas("CamCanvas", 50);
    camCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    camCanvas->worldCamera = engine::Camera::main();
    MakeImage(camCanvas->gameObject(), "Backdrop", {10, 10});
    EXPECT_EQ(Origins(DrawList::Rebuild()), (Strings{"World", "Backdrop", "Panel", "PanelChild", "Sibling", "Popup"}));
    EXPECT_EQ(camCanvas->GetCamera(), engine::Camera::main());
}

TEST_F(DrawListTest, UiCommandsCarryScreenGeometry) {
    engine::Canvas* canvas = MakeCanvas();
    engine::Image* image = MakeImage(canvas->gameObject(), "Img", {100, 50});
    image->sprite = &sprite;
    image->SetColor32(255, 0, 0, 128);
    auto* text =
        MakeRect(canvas->gameObject(), "Label", {200, 40}, {0, 100})->gameObject().AddComponent<engine::Text>();
    text->text = "0417";
    text->fontSize = 30;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // The scale applies to both the rect and the font: 200 x 40 becomes 400 x 80 and size 30
    // becomes 60. The label's centre is 100 above the middle, at (360, 540) with y down, so its
    // rect starts at 360 - 200 = 160 and 540 - 40 = 500.
    text->transform().SetLocalScale({2, 2, 1});
    Step();
    const DrawList& list = DrawList::Current();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].texture, &texture);
    ExpectRect(list[0].rect, 310, 615, 100, 50);
    EXPECT_NEAR(list[0].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(list[1].kind, DrawKind::Text);
    EXPECT_EQ(list[1].text, "0417");
    // The same address means that the command refers to the component's own characters without
    // copying them. Changing or destroying the text therefore makes the command stale until the
    // next rebuild.
    EXPECT_EQ(list[1].text.data(), text->text.data());
    EXPECT_FLOAT_EQ(list[1].fontSize, 60);
    EXPECT_EQ(list[1].alignment, engine::TextAnchor::MiddleCenter);
    ExpectRect(list[1].rect, 160, 500, 400, 80);

    // A quarter turn counter-clockwise in the canvas is -90 degrees on the y-down screen.
    image->transform().SetLocalEulerAngles({0, 0, 90});
    DrawList::Rebuild();
    EXPECT_NEAR(list[0].rotation, -90, 1e-3f);
    // The rect stays as it was before rotation; only rotation and the quad's corners carry the
    // turn. Turned about (360, 640), the image spans x 335 to 385 and y 590 to 690.
    ExpectRect(list[0].rect, 310, 615, 100, 50);
    EXPECT_NEAR(list[0].quad[0].x, 335, 1e-3f);  // the picture's top-left corner is now bottom-left
    EXPECT_NEAR(list[0].quad[0].y, 690, 1e-3f);

    // preserveAspect fits the square sprite inside the 100 x 50 rect, centred by the pivot.
    image->transform().SetLocalEulerAngles({0, 0, 0});
    image->preserveAspect = true;
    DrawList::Rebuild();
    // The height of 50 limits the square, so the 50 pixels of spare width are split evenly: 310 +
    // 25 = 335.
    ExpectRect(list[0].rect, 335, 615, 50, 50);
}

TEST_F(DrawListTest, ListIsReusedFrameToFrame) {
    engine::Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 8; ++i) MakeImage(canvas->gameObject(), "I" + std::to_string(i), {10, 10});
    Step();
    // After the first frame the storage is large enough for the eight commands. An unchanged
    // address and capacity show that later frames refill it without allocating again.
    const DrawCommand* first = DrawList::Current().commands().data();
    const std::size_t capacity = DrawList::Current().commands().capacity();
    Step(3);
    EXPECT_EQ(DrawList::Current().commands().data(), first);
    EXPECT_EQ(DrawList::Current().commands().capacity(), capacity);
    // One step before the measurement and three after it make this the fourth frame.
    EXPECT_EQ(DrawList::Current().frame, 4);
    EXPECT_EQ(DrawList::Current().size(), 8u);
}

}  // namespace
}  // namespace media_test
