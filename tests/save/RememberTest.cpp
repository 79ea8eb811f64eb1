// The Remember components: the common rules, and each component's save and load.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SaveTestWorld.h"
#include "core/GVar.h"
#include "core/Variables.h"
#include "core/ViriZeredoz.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteRenderer.h"
#include "save/FileFormatHandler_Binary.h"
#include "save/FileFormatHandler_Json.h"
#include "save/LevelStorage.h"
#include "save/RememberMoveable.h"
#include "save/RememberVariables.h"
#include "save/RememberVisibility.h"

namespace Kelv::test {
namespace {

using engine::GameObject;

// One object with a sprite, component variables and three Remember components, all under the
// same constant ID: each receives the others' strings too.
struct Crate {
    // Plain pointers to an object and components that belong to the engine. They are valid only as
    // long as the object lives, and copying a Crate copies the pointers, not the object.
    GameObject* object = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    Variables* variables = nullptr;
    RememberVisibility* visibility = nullptr;
    RememberVariables* rememberVariables = nullptr;
    RememberMoveable* moveable = nullptr;

    // The variable starts at 1, the sprite at its enabled default and the object at its created
    // place. The tests save values that differ from these, so an unchanged start value after a
    // load means that the record was not applied.
    static Crate Make(int constantID) {
        Crate c;
        c.object = GameObject::Create("Crate");
        c.sprite = c.object->AddComponent<engine::SpriteRenderer>();
        c.variables = c.object->AddComponent<Variables>();
        GVar& count = c.variables->vars.Add(GVar(0, VariableType::Integer));
        count.val = 1;
        c.visibility = c.object->AddComponent<RememberVisibility>();
        c.rememberVariables = c.object->AddComponent<RememberVariables>();
        c.moveable = c.object->AddComponent<RememberMoveable>();
        // The Remember components are reached through ConstantID, so one loop gives the three of
        // them the same number. A Remember component added to the crate later is numbered here
        // too, provided it is added above this loop.
        for (ConstantID* id : c.object->GetComponents<ConstantID>()) id->constantID = constantID;
        return c;
    }
    // Every component's string, handed to every component, as the level storage does.
    void LoadAll(const std::vector<std::string>& strings) {
        // Three strings and three components make nine LoadData calls, six of which hand a
        // component a record written by a neighbour. Those six must leave the object as it is,
        // whatever the order of the strings.
        for (const std::string& text : strings) {
            for (Remember* remember : object->GetComponents<Remember>()) remember->LoadData(text, false);
        }
    }
    // The strings come out in the order GetComponents lists the components and without a constant
    // ID beside them. A caller that files them in level data has to supply the ID itself.
    std::vector<std::string> SaveAll() {
        std::vector<std::string> out;
        for (Remember* remember : object->GetComponents<Remember>()) out.push_back(remember->SaveData());
        return out;
    }
};

class RememberTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        w.Open("Study");
        // Any parameter other than "Json" ends in the binary handler, so a new format needs its
        // own branch here as well as its name in the instantiation at the end. The override is
        // static on SaveSystem, which is why it is set again for each test.
        if (std::string(GetParam()) == "Json") {
            SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Json>());
        } else {
            SaveSystem::SetFileFormatHandlerOverride(std::make_shared<FileFormatHandler_Binary>());
        }
    }
    SaveWorld w;
};

TEST_P(RememberTest, NeighboursOnOneObjectKeepOnlyTheirOwnRecords) {
    Crate crate = Crate::Make(21);
    // One change for each component: visibility for the first, the variable for the second, place
    // and layer for the third. If a record were lost or went to the wrong component, the matching
    // expectation below would show it.
    crate.sprite->SetEnabled(false);
    crate.variables->vars.Find(0)->val = 7;
    crate.object->transform().SetPosition(engine::Vector3(3, 4, 0));
    crate.object->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    const std::vector<std::string> saved = crate.SaveAll();
    ASSERT_EQ(saved.size(), 3u);

    // The first crate still exists with the same ID, but LoadAll reaches only the components of
    // the object it is called on, so the two do not mix.
    Crate fresh = Crate::Make(21);
    fresh.LoadAll(saved);
    EXPECT_FALSE(fresh.sprite->enabled());
    EXPECT_EQ(fresh.variables->vars.Find(0)->val, 7);
    EXPECT_TRUE(fresh.variables->loadedFromSave);
    EXPECT_EQ(fresh.object->transform().position(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(fresh.object->layer(), engine::Layers::NameToLayer("Ignore Raycast"));
    // The flags are checked besides the values: a component must count as loaded even though it
    // was also handed two strings that were not its own.
    EXPECT_TRUE(fresh.visibility->LoadedData());
    EXPECT_TRUE(fresh.rememberVariables->LoadedData());
    EXPECT_TRUE(fresh.moveable->LoadedData());
}

TEST_P(RememberTest, ASavePreventedRecordChangesNothingButTheFlag) {
    Crate crate = Crate::Make(22);
    // The flag is set before the changes and before SaveAll. The components still produce strings,
    // and these carry the flag to the new object.
    for (Remember* remember : crate.object->GetComponents<Remember>()) remember->SavePrevented(true);
    crate.variables->vars.Find(0)->val = 9;
    crate.sprite->SetEnabled(false);
    const std::vector<std::string> saved = crate.SaveAll();

    Crate fresh = Crate::Make(22);
    fresh.LoadAll(saved);
    // 1 is the value from Make. The 9 that was set after saving was prevented must not arrive, and
    // the same goes for the hidden sprite on the next line.
    EXPECT_EQ(fresh.variables->vars.Find(0)->val, 1);
    EXPECT_TRUE(fresh.sprite->enabled());
    for (Remember* remember : fresh.object->GetComponents<Remember>()) EXPECT_TRUE(remember->SavePrevented());
    // A record that brings nothing but the flag does not count as loaded data.
    EXPECT_FALSE(fresh.rememberVariables->LoadedData());
}

TEST_P(RememberTest, AHiddenSpriteComesBackHiddenAlthoughItsStartStateShowsIt) {
    GameObject* lamp = GameObject::Create("Lamp");
    engine::SpriteRenderer* sprite = lamp->AddComponent<engine::SpriteRenderer>();
    GameObject* glow = GameObject::Create("Glow");
    glow->transform().SetParent(&lamp->transform());
    engine::SpriteRenderer* glowSprite = glow->AddComponent<engine::SpriteRenderer>();
    RememberVisibility* remember = lamp->AddComponent<RememberVisibility>();
    remember->constantID = 30;
    // The glow's own sprite is never switched off before saving. That it is hidden after the load
    // comes from the lamp's record being applied to the children.
    remember->affectChildren = true;
    remember->saveColour = true;
    // These parts are exact binary fractions, so the colour can be compared for equality after a
    // trip through either format.
    sprite->color = engine::Color(1, 0.5f, 0.25f, 0.75f);
    sprite->SetEnabled(false);  // hidden by an action
    const std::string saved = remember->SaveData();

    // The room again: the start state (On) shows everything at creation.
    GameObject* again = GameObject::Create("Lamp");
    engine::SpriteRenderer* againSprite = again->AddComponent<engine::SpriteRenderer>();
    GameObject* againGlow = GameObject::Create("Glow");
    againGlow->transform().SetParent(&again->transform());
    engine::SpriteRenderer* againGlowSprite = againGlow->AddComponent<engine::SpriteRenderer>();
    RememberVisibility* againRemember = again->AddComponent<RememberVisibility>();
    // The settings are made again because they belong to the new component. No constant ID is
    // needed here, as LoadData is called directly and nothing looks the object up by number.
    againRemember->affectChildren = true;
    againRemember->saveColour = true;
    // Without this check the test could pass on a sprite that had been hidden from the start.
    ASSERT_TRUE(againSprite->enabled());
    againRemember->LoadData(saved);
    EXPECT_FALSE(againSprite->enabled());
    EXPECT_FALSE(againGlowSprite->enabled());
    EXPECT_EQ(againSprite->color, engine::Color(1, 0.5f, 0.25f, 0.75f));
    (void)glowSprite;
}

TEST_P(RememberTest, AUiPictureIsRememberedByItsGraphic) {
    // Builds the same note twice. The object has an Image and no SpriteRenderer, so the visibility
    // has to be read from and written to the graphic.
    auto make = [] {
        GameObject* note = GameObject::Create("Note");
        note->AddComponent<engine::Image>();
        RememberVisibility* remember = note->AddComponent<RememberVisibility>();
        remember->constantID = 31;
        return remember;
    };
    RememberVisibility* shown = make();
    shown->GetComponent<engine::Image>()->SetEnabled(false);
    const std::string saved = shown->SaveData();
    RememberVisibility* again = make();
    ASSERT_TRUE(again->GetComponent<engine::Image>()->enabled());
    again->LoadData(saved);
    EXPECT_FALSE(again->GetComponent<engine::Image>()->enabled());
}

TEST_P(RememberTest, TheRoomHandsEveryObjectItsOwnStringsParsedOnce) {
    // Two crates with one number, one with another, and strings for an object that is not in
    // the room: same-class strings of different values in a row, and one text read by three
    // components, are where a parse kept for the next reader could hand out the wrong record.
    Crate first = Crate::Make(41);
    Crate twin = Crate::Make(41);
    Crate other = Crate::Make(42);
    Crate source = Crate::Make(43);
    // Uses one crate as a stencil: it sets the values, renumbers the components and then saves.
    // The number comes before SaveAll so that the strings agree with the ID they are filed under
    // below.
    auto stringsWith = [&source](int value, bool shown, int constantID) {
        source.variables->vars.Find(0)->val = value;
        source.sprite->SetEnabled(shown);
        for (ConstantID* id : source.object->GetComponents<ConstantID>()) id->constantID = constantID;
        return source.SaveAll();
    };
    const std::vector<std::string> missing = stringsWith(5, true, 99);
    const std::vector<std::string> forFirst = stringsWith(7, false, 41);
    const std::vector<std::string> forOther = stringsWith(8, true, 42);
    // After the last call the source carries 42, the same number as `other`. Switching it off
    // keeps it from standing in the room as a second active crate 42.
    source.object->SetActive(false);

    SingleLevelData room;
    room.sceneNumber = engine::SceneManager::GetActiveScene().buildIndex();
    // Index i is the same component class in the three lists, so its strings follow one another
    // with different contents. For the variables these are 5 for 99, 7 for 41 and 8 for 42.
    for (std::size_t i = 0; i < forFirst.size(); ++i) {
        room.allScriptData.emplace_back(99, missing[i]);
        room.allScriptData.emplace_back(41, forFirst[i]);
        room.allScriptData.emplace_back(42, forOther[i]);
    }
    ViriZeredoz::levelStorage()->SendDataToScene(room, false);

    // Both crates numbered 41 must receive the record, so a string may not be used up by the first
    // object that matches it.
    for (Crate* crate : {&first, &twin}) {
        EXPECT_EQ(crate->variables->vars.Find(0)->val, 7);
        EXPECT_FALSE(crate->sprite->enabled());
        EXPECT_TRUE(crate->visibility->LoadedData() && crate->rememberVariables->LoadedData() &&
                    crate->moveable->LoadedData());
    }
    EXPECT_EQ(other.variables->vars.Find(0)->val, 8);
    EXPECT_TRUE(other.sprite->enabled());
    EXPECT_TRUE(other.visibility->LoadedData() && other.rememberVariables->LoadedData() &&
                other.moveable->LoadedData());
}

INSTANTIATE_TEST_SUITE_P(BothHandlers, RememberTest, ::testing::Values("Binary", "Json"));

}  // namespace
}  // namespace Kelv::test
