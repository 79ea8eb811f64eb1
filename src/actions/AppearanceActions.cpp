/*
 * Holds three actions: one sets the glow of a scene object or inventory item, one tests whether an
 * object is visible, and one fades a sprite. AssignValues resolves the target, which Run, Skip or
 * CheckCondition then reads, so it has to come first. A missing target makes an action do nothing,
 * or makes the test answer false. The visibility test shares its camera check with other code
 * through IsDrawnByACamera. Only the fade can wait, and it does so over two calls of Run.
 */
#include "actions/AppearanceActions.h"

#include <algorithm>
#include <array>
#include <string>

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "engine/media/Camera.h"
#include "engine/media/Graphic.h"
#include "engine/media/SpriteRenderer.h"

namespace Kelv {

namespace {

// A SpriteRenderer is preferred, so on an object that has both, the sprite's enabled flag decides
// and the Graphic is not looked at. Null means that the object has neither.
engine::Component* Drawable(const engine::GameObject& object) {
    if (auto* r = object.GetComponent<engine::SpriteRenderer>()) return r;
    return object.GetComponent<engine::Graphic>();
}

bool Sees(const engine::Camera& camera, const engine::GameObject& object) {
    if (!camera.enabled() || !camera.gameObject().activeInHierarchy()) return false;
    // The mask holds one bit for each layer. An object on layer 5 is tested against 1 << 5, which
    // is 32.
    if ((camera.cullingMask & (1 << object.layer())) == 0) return false;
    std::array<engine::Vector3, 4> corners{};
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    if (!sprite || !sprite->GetWorldCorners(corners)) {
        // A drawable without an extent of its own (a UI graphic) counts by its position.
        corners.fill(object.transform().position());
    }
    // The limits start far outside any expected value, so the first corner replaces all four of
    // them.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const engine::Vector3& c : corners) {
        const engine::Vector3 v = camera.WorldToViewportPoint(c);
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // The view spans 0 to 1 on both axes, and the test is whether the two boxes overlap, not
    // whether a corner lies inside. A sprite from -0.2 to 1.3 on both axes fills the view and
    // counts, though all its corners are outside; one from 1.1 to 1.4 in x does not. Touching an
    // edge counts.
    return maxX >= 0 && minX <= 1 && maxY >= 0 && minY <= 1;
}

}  // namespace

bool IsDrawnByACamera(const engine::GameObject& object) {
    const engine::Component* drawable = Drawable(object);
    // These tests need no camera, so they come before the search through the scene's cameras.
    if (!drawable || !drawable->enabled() || !object.activeInHierarchy()) return false;
    for (const engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>()) {
        if (Sees(*camera, object)) return true;
    }
    return false;
}

// ---- Highlight ----

ActionHighlight::ActionHighlight() {
    category = ActionCategory::Object;
    title = "Highlight";
}

void ActionHighlight::AssignValues(ParameterList* parameters) {
    // Only the chosen kind of target is resolved; Run makes the same choice and reads only that
    // one.
    if (whatToHighlight == WhatToHighlight::InventoryItem) {
        invID = AssignInvItemID(parameters, parameterID, invID);
    } else {
        runtimeHighlightObject = AssignFile<Highlight>(parameters, parameterID, constantID, highlightObject.Get());
    }
}

float ActionHighlight::Run() {
    if (whatToHighlight == WhatToHighlight::InventoryItem) {
        RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
        if (!inventory) return 0;
        if (isInstant && highlightType == HighlightType::Enable) {
            inventory->HighlightItemOnInstant(invID);
        } else if (isInstant && highlightType == HighlightType::Disable) {
            inventory->HighlightItemOffInstant();
        } else {
            // Takes all that is not instant, and also both pulse types with isInstant set, as only
            // Enable and Disable have an instant form.
            inventory->HighlightItem(invID, highlightType);
        }
        return 0;
    }
    Highlight* h = runtimeHighlightObject.Get();
    if (!h) return 0;
    switch (highlightType) {
        // isInstant matters for Enable and Disable alone; the two pulse types below ignore it.
        case HighlightType::Enable: isInstant ? h->HighlightOnInstant() : h->HighlightOn(); break;
        case HighlightType::Disable: isInstant ? h->HighlightOffInstant() : h->HighlightOff(); break;
        case HighlightType::PulseOnce: h->Flash(); break;
        case HighlightType::PulseContinually: h->Pulse(); break;
    }
    return 0;
}

// ---- Check visibility ----

ActionVisibleCheck::ActionVisibleCheck() {
    category = ActionCategory::Object;
    title = "Check visibility";
}

void ActionVisibleCheck::AssignValues(ParameterList* parameters) {
    runtimeObToAffect = AssignFile(parameters, parameterID, constantID, obToAffect.Get());
}

bool ActionVisibleCheck::CheckCondition() {
    const engine::GameObject* object = runtimeObToAffect.Get();
    if (!object) return false;
    const engine::Component* drawable = Drawable(*object);
    // Without a drawable the answer is false for every kind of check, and the warning tells this
    // case from an object that is merely hidden.
    if (!drawable) {
        KelvDebug::LogWarning("Cannot check visibility of " + object->GetName() + " as it has no renderer component",
                              object);
        return false;
    }
    // InScene asks only for the component's own enabled flag; cameras and position play no part.
    if (checkVisState == CheckVisState::InScene) return drawable->enabled();
    return IsDrawnByACamera(*object);
}

// ---- Fade sprite ----

ActionSpriteFade::ActionSpriteFade() {
    category = ActionCategory::Object;
    title = "Fade sprite";
}

void ActionSpriteFade::AssignValues(ParameterList* parameters) {
    runtimeSpriteFader = AssignFile<SpriteFader>(parameters, parameterID, constantID, spriteFader.Get());
}

float ActionSpriteFade::Run() {
    SpriteFader* fader = runtimeSpriteFader.Get();
    if (!fader) return 0;
    // The second call comes after the fade time was waited, so it only ends the action. Without
    // this branch the fade would start again.
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    fader->Fade(fadeType, fadeSpeed, -1);
    // fadeSpeed is a duration in seconds. With 2 and willWait set, the first Run returns 2 and the
    // next returns 0; with 0 there is nothing to wait for.
    if (!willWait || fadeSpeed <= 0) return 0;
    isRunning = true;
    return fadeSpeed;
}

void ActionSpriteFade::Skip() {
    // Passes a duration of 0 in place of fadeSpeed, so a skipped list does not spend time on the
    // fade.
    if (SpriteFader* fader = runtimeSpriteFader.Get()) fader->Fade(fadeType, 0, -1);
}

// ---- registration ----

void RegisterAppearanceActions() {
    using engine::loader::Checker;
    RegisterAction<ActionHighlight>("ActionHighlight")
        .Summary("Highlight: makes a scene object or an inventory item glow, once, continually, or not.")
        .Rule([](const ActionHighlight& a, Checker& check) {
            // An inventory item is named by invID, so constantID is checked for scene objects
            // only, and only when no parameter supplies the object.
            if (a.whatToHighlight == WhatToHighlight::SceneObject && a.parameterID < 0)
                DataRules::ConstantIDExists(check, "constantID", a.constantID);
        });
    RegisterAction<ActionVisibleCheck>("ActionVisibleCheck")
        .Summary("Check visibility: whether an object's drawable is enabled, or seen by a camera.")
        .Rule([](const ActionVisibleCheck& a, Checker& check) {
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
        });
    RegisterAction<ActionSpriteFade>("ActionSpriteFade")
        .Summary("Fade sprite: fades a sprite in or out over fadeSpeed seconds.")
        .Rule([](const ActionSpriteFade& a, Checker& check) {
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
            // Zero is accepted, as Run then starts the fade without waiting.
            if (a.fadeSpeed < 0) check.Problem("fadeSpeed", "expected a duration of 0 seconds or more");
        });
}

}  // namespace Kelv
