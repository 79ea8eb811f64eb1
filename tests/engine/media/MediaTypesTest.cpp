/*
 * Checks the media types through their registered names and described fields, and through copying.
 * The fixture's SetUp registers the types before each test, which lets components be added by
 * string. The last test instantiates a button to show that object references follow the copy while
 * listeners added in code stay with the original.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "MediaTestSupport.h"
#include "engine/TypeRegistry.h"
#include "engine/media/Button.h"
#include "engine/media/Text.h"
#include "engine/serial/Describe.h"

namespace media_test {
namespace {

using Names = std::vector<std::string_view>;

TEST_F(MediaTest, EveryComponentIsRegisteredByItsPlainName) {
    for (const char* name :
         {"Canvas", "RectTransform", "Text", "Image", "Button", "Camera", "SpriteRenderer", "EventSystem"}) {
        SCOPED_TRACE(name);
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::Component* c = go->AddComponent(name);
        // Stops the test on a failed lookup, before TypeName is called on a null pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->TypeName(), name);
    }
    EXPECT_TRUE(engine::TypeRegistry::Find("Text")->IsA("Graphic"));
    EXPECT_EQ(engine::TypeRegistry::Create("Graphic"), nullptr);  // only its subclasses exist
}

TEST_F(MediaTest, DescribedFieldsAreTheAuthoredNamesBasesFirst) {
    // The lists are compared whole and in order, so renaming, adding or moving a described field
    // fails here.
    EXPECT_EQ(engine::serial::FieldNames<engine::Text>(),
              (Names{"color", "raycastTarget", "text", "font", "fontSize", "alignment"}));
    EXPECT_EQ(engine::serial::FieldNames<engine::Button>(),
              (Names{"interactable", "transition", "targetGraphic", "colors", "spriteState", "onClick"}));
    EXPECT_EQ(engine::serial::FieldNames<engine::RectTransform>(),
              (Names{"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}));
}

TEST_F(MediaTest, InstantiatedButtonTargetsItsOwnCopyAndDropsCodeListeners) {
    engine::Canvas* canvas = MakeCanvas();
    engine::Image* image = MakeImage(canvas->gameObject(), "B", {100, 100});
    auto* button = image->gameObject().AddComponent<engine::Button>();
    int calls = 0;
    button->AddListener(engine::ButtonEvent::Click, [&] { ++calls; });
    engine::InstantiateOptions options;
    options.parent = &canvas->transform();
    engine::GameObject* copy = engine::Object::Instantiate(image->gameObject(), options);
    auto* copied = copy->GetComponent<engine::Button>();
    ASSERT_NE(copied, nullptr);
    // Looking up the base type Graphic finds the copied Image; a reference still pointing at the
    // original's Image would fail.
    EXPECT_EQ(copied->targetGraphic.Get(), copy->GetComponent<engine::Graphic>());
    EXPECT_TRUE(copied->Press());
    EXPECT_EQ(calls, 0);
    // Pressing the original raises the count to 1, which shows that the listener works and that
    // the 0 above means it was not copied.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace media_test
