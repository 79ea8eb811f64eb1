// The Remember components of hotspots, animators, colliders, triggers, materials and names.

#include <gtest/gtest.h>

#include <string>

#include "SaveTestWorld.h"
#include "core/SettingsManager.h"
#include "engine/Resources.h"
#include "engine/media/Animator.h"
#include "engine/media/Collider.h"
#include "engine/media/Material.h"
#include "engine/media/SpriteRenderer.h"
#include "input/Hotspot.h"
#include "input/Kelv_Trigger.h"
#include "save/RememberAnimator.h"
#include "save/RememberCollider.h"
#include "save/RememberHotspot.h"
#include "save/RememberMaterial.h"
#include "save/RememberName.h"
#include "save/RememberTrigger.h"

namespace Kelv::test {
namespace {

using engine::GameObject;

// Opens a scene before each test. Where the creation callbacks have to see finished fields, a test
// builds its object with Inactive and switches it on afterwards; the others create it active and
// call the save methods directly.
class RememberMoreTest : public ::testing::Test {
protected:
    RememberMoreTest() { w.Open("Study"); }
    // An inactive object, so fields can be set before its creation callbacks run.
    static GameObject* Inactive(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
    SaveWorld w;
};

// Gives a look button and two use buttons, the second disabled, so the state text holds both
// values. Both ends of a round trip are built with it because the saved states are matched to
// buttons by position.
Hotspot* AddClock(GameObject& object) {
    auto* h = object.AddComponent<Hotspot>();
    h->provideLookInteraction = true;
    h->provideUseInteraction = true;
    h->useButtons.resize(2);
    h->useButtons[1].isDisabled = true;
    return h;
}

TEST_F(RememberMoreTest, HotspotButtonStatesFollowTheInteractionMethod) {
    GameObject* object = GameObject::Create("Clock");
    Hotspot* h = AddClock(*object);
    // 1 means enabled and 0 disabled. The look button gives "1", the two use buttons "1,0", and a
    // | divides the parts.
    EXPECT_EQ(RememberHotspot::ButtonStatesToString(*h), "1|1,0|");
    w.settings->interactionMethod = Kelv_InteractionMethod::ChooseHotspotThenInteraction;
    // The look state is left out under this method but its | stays, so the use states remain the
    // second part.
    EXPECT_EQ(RememberHotspot::ButtonStatesToString(*h), "|1,0|");

    h->lookButton.isDisabled = true;
    RememberHotspot::StringToButtonStates(*h, "1|0,1|");
    EXPECT_TRUE(h->lookButton.isDisabled);  // no look part under this method
    EXPECT_TRUE(h->useButtons[0].isDisabled);
    EXPECT_FALSE(h->useButtons[1].isDisabled);
    w.settings->interactionMethod = Kelv_InteractionMethod::ContextSensitive;
    // One use entry for two buttons. Under this method the look part counts again, so its "1"
    // switches the look button back on.
    RememberHotspot::StringToButtonStates(*h, "1|x");  // any text but "1" disables
    EXPECT_FALSE(h->lookButton.isDisabled);
    EXPECT_TRUE(h->useButtons[0].isDisabled);
    // Empty text changes nothing: the first use button is still disabled from the step before.
    RememberHotspot::StringToButtonStates(*h, "");
    EXPECT_TRUE(h->useButtons[0].isDisabled);
}

TEST_F(RememberMoreTest, AHotspotComesBackOffWithItsButtonsAndLabel) {
    GameObject* object = Inactive("Clock");
    Hotspot* h = AddClock(*object);
    auto* remember = object->AddComponent<RememberHotspot>();
    remember->constantID = 4;
    object->SetActive(true);
    // Changed after the object was switched on, so the creation callbacks have already run and
    // cannot overwrite these values.
    h->TurnOff();
    h->hotspotName = "Broken clock";
    h->displayLineID = 9;
    const std::string saved = remember->SaveData();

    GameObject* fresh = Inactive("Clock");
    Hotspot* again = AddClock(*fresh);
    // This component is given no constant ID, and LoadData still applies the record, so matching
    // records to objects by ID is left to the caller.
    auto* restored = fresh->AddComponent<RememberHotspot>();
    fresh->SetActive(true);
    restored->LoadData(saved);
    EXPECT_FALSE(again->IsOn());
    EXPECT_EQ(again->hotspotName, "Broken clock");
    EXPECT_EQ(again->displayLineID, 9);
    EXPECT_TRUE(again->useButtons[1].isDisabled);
    EXPECT_TRUE(restored->LoadedData());
}

TEST_F(RememberMoreTest, AnimatorTextsAndARoundTrip) {
    GameObject* object = GameObject::Create("Safe");
    auto* animator = object->AddComponent<engine::Animator>();
    using engine::AnimatorParameterType;
    // The values are saved without names, in the order of this list, so loading relies on the same
    // order.
    animator->parameters = {{"Speed", AnimatorParameterType::Float}, {"Count", AnimatorParameterType::Int},
                            {"Open", AnimatorParameterType::Bool}, {"Kick", AnimatorParameterType::Trigger}};
    animator->stateSettings = {engine::AnimatorState{"Spin", 0, 1.0f, 1.0f, true}};
    animator->SetFloat("Speed", 0.5f);
    animator->SetInteger("Count", 3);
    animator->SetBool("Open", true);
    // Each value is followed by a |. Speed gives "0.5|", Count "3|", Open "1|", and the trigger,
    // which has no value to keep, just "|".
    EXPECT_EQ(RememberAnimator::ParameterValuesToString(*animator), "0.5|3|1||");
    EXPECT_EQ(RememberAnimator::LayerWeightsToString(*animator), "");
    // Only the fraction of the time is saved: 2.25 is two full loops and a quarter, stored as
    // 0.25. The state itself is stored by its hash, not by its name.
    animator->Play("Spin", 0, 2.25f);
    EXPECT_EQ(RememberAnimator::StatesToString(*animator),
              engine::FormatInt(engine::Animator::StateHash("Spin")) + ",0.25|");

    auto* remember = object->AddComponent<RememberAnimator>();
    const std::string saved = remember->SaveData();
    // Moves the animator away from the saved values, so the checks after LoadData cannot pass on
    // leftovers.
    animator->SetFloat("Speed", 0);
    animator->SetBool("Open", false);
    animator->Play("Spin", 0, 0);
    remember->LoadData(saved);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), 0.25f);

    // Pieces that do not parse leave their values alone.
    RememberAnimator::StringToParameterValues(*animator, "x|4,5|0|");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    // "4,5" is not a whole number, so Count keeps its 3 and does not become 4. The "0" after it
    // does parse and turns Open off: a bad piece does not stop the later ones.
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    EXPECT_FALSE(animator->GetBool("Open"));
}

TEST_F(RememberMoreTest, AnimatorStartValuesApplyAtCreationUnlessLoaded) {
    GameObject* object = Inactive("Safe");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->parameters = {{"Open", engine::AnimatorParameterType::Bool}, {"Speed", engine::AnimatorParameterType::Float}};
    auto* remember = object->AddComponent<RememberAnimator>();
    remember->setDefaultParameterValues = true;
    // Entries match the parameters by position and hold a whole number and a float; the
    // parameter's type picks which is used. Open, a Bool, takes the 1 of the first entry, and
    // Speed, a Float, the 2.5 of the second.
    remember->defaultAnimParameters = {{1, 0}, {0, 2.5f}};
    object->SetActive(true);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
}

TEST_F(RememberMoreTest, AMaterialListLongerThanTheRenderersRestoresTheFirstOnes) {
    // Registered as resources because a record stores materials by name and loading has to find
    // them again.
    auto* plain = engine::Resources::Emplace<engine::Material>("Plain");
    auto* red = engine::Resources::Emplace<engine::Material>("Red");
    GameObject* object = GameObject::Create("Lamp");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetMaterials({plain});
    auto* remember = object->AddComponent<RememberMaterial>();
    MaterialData record;
    // Three names for a renderer with one slot: "Red" fills it and the other two are ignored, so
    // "Gone", which is not registered, does no harm.
    record._materialIDs = ConstantID::ArrayToString(std::vector<std::string>{"Red", "Plain", "Gone"});
    remember->LoadData(Serializer::SaveScriptData(record));
    EXPECT_EQ(renderer->materials, (std::vector<engine::Material*>{red}));
    renderer->SetMaterials({red, plain});
    // One unknown name for two slots: the first keeps its material because the name finds nothing,
    // the second because the list does not reach it.
    record._materialIDs = ConstantID::ArrayToString(std::vector<std::string>{"Missing"});
    remember->LoadData(Serializer::SaveScriptData(record));
    EXPECT_EQ(renderer->materials, (std::vector<engine::Material*>{red, plain}));  // an unknown name keeps its place
    // The lambda builds the expected record in place. Its object ID stays at the default, as this
    // component was never given one.
    EXPECT_EQ(remember->SaveData(), Serializer::SaveScriptData([&] {
                  MaterialData r;
                  r._materialIDs = "Red|Plain";
                  return r;
              }()));
}

TEST_F(RememberMoreTest, TriggersSwitchAtCreationAndLoadOnlyTheirCollider) {
    GameObject* object = Inactive("Tripwire");
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    object->AddComponent<Kelv_Trigger>();
    auto* remember = object->AddComponent<RememberTrigger>();
    // Has to be set before the object is switched on, since that is when the start state is
    // applied to the collider.
    remember->startState = Kelv_OnOff::Off;
    object->SetActive(true);
    EXPECT_FALSE(collider->enabled());
    TriggerData record;
    record.isOn = true;
    // Loading on top of the start state has the last word: the collider that was switched off at
    // creation is on again.
    remember->LoadData(Serializer::SaveScriptData(record));
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(remember->LoadedData());
}

TEST_F(RememberMoreTest, CollidersAndNamesRoundTrip) {
    GameObject* object = GameObject::Create("Drawer");
    auto* collider = object->AddComponent<engine::BoxCollider>();
    auto* rememberCollider = object->AddComponent<RememberCollider>();
    auto* rememberName = object->AddComponent<RememberName>();
    collider->SetEnabled(false);
    object->SetName("Open drawer");
    const std::string colliderText = rememberCollider->SaveData();
    const std::string nameText = rememberName->SaveData();
    collider->SetEnabled(true);
    object->SetName("Drawer");
    // Both texts go to both components, so each has to take its own record and leave the other's
    // alone. The collider's component gets the name's text after its own, so applying it by
    // mistake could still undo the result.
    for (const std::string& text : {colliderText, nameText}) {
        rememberCollider->LoadData(text);
        rememberName->LoadData(text);
    }
    EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(object->GetName(), "Open drawer");
}

}  // namespace
}  // namespace Kelv::test
