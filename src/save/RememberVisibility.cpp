/*
 * Shows or hides what an object draws, and saves and restores that state with its fade, colour and
 * tint data. Awake and LoadData both end in Show, which decides between locking a LimitVisibility
 * and switching drawables. SaveData reads the state back in the same order of preference. LoadData
 * sets loadedData, which keeps a later Awake from applying the start state.
 */
#include "save/RememberVisibility.h"

#include "camera/FollowTintMap.h"
#include "camera/LimitVisibility.h"
#include "camera/SpriteFader.h"
#include "core/KelvDebug.h"
#include "engine/GameObject.h"
#include "engine/media/Graphic.h"
#include "engine/media/SpriteRenderer.h"

namespace Kelv {

namespace {

// The sprite wins over a graphic when the object has both; null when it has neither.
engine::Component* FirstDrawable(const engine::GameObject& object) {
    if (engine::SpriteRenderer* sprite = object.GetComponent<engine::SpriteRenderer>()) return sprite;
    return object.GetComponent<engine::Graphic>();
}

void SetDrawablesEnabled(const engine::GameObject& object, bool on) {
    for (engine::SpriteRenderer* sprite : object.GetComponents<engine::SpriteRenderer>()) sprite->SetEnabled(on);
    for (engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) graphic->SetEnabled(on);
}

// The result points into the component, so writing through it recolours the drawable at once. A
// null drawable also gives null.
engine::Color* ColourOf(engine::Component* drawable) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(drawable)) return &sprite->color;
    if (auto* graphic = dynamic_cast<engine::Graphic*>(drawable)) return &graphic->color;
    return nullptr;
}

// An object with a LimitVisibility is shown by its camera limit: hiding it locks the limit off.
bool Lock(LimitVisibility* limit, bool lockedOff) {
    if (!limit) return false;
    limit->isLockedOff = lockedOff;
    return true;
}

// Leaves `on` untouched when there is no limit, so the caller must go by the return value.
bool IsLockedOn(const LimitVisibility* limit, bool& on) {
    if (!limit) return false;
    on = !limit->isLockedOff;
    return true;
}

}  // namespace

bool RememberVisibility::Show(bool on) {
    // With a LimitVisibility the work ends here: neither the drawables nor the children are
    // switched, even with affectChildren.
    if (Lock(GetComponent<LimitVisibility>(), !on)) return false;
    if (engine::Component* drawable = FirstDrawable(gameObject())) drawable->SetEnabled(on);
    if (affectChildren) {
        for (engine::GameObject* object : gameObject().GetDescendants(true, true)) SetDrawablesEnabled(*object, on);
    }
    return true;
}

void RememberVisibility::Awake() {
    if (loadedData) return;
    Show(startState == Kelv_OnOff::On);
}

std::string RememberVisibility::SaveData() {
    VisibilityData record = NewRecord<VisibilityData>();
    engine::Component* drawable = FirstDrawable(gameObject());
    if (const SpriteFader* fader = GetComponent<SpriteFader>()) {
        record.isFading = fader->isFading;
        if (fader->isFading) {
            record.isFadingIn = fader->fadeType == FadeType::fadeIn;
            record.fadeTime = fader->fadeTime;
            record.fadeStartTime = fader->fadeStartTime;
        }
        // Written whether or not a fade is running, because loading sets this alpha in both cases.
        // saveColour has no effect on an object with a fader.
        record.fadeAlpha = fader->GetAlpha();
    } else if (saveColour) {
        if (const engine::Color* colour = ColourOf(drawable)) {
            record.colourR = colour->r;
            record.colourG = colour->g;
            record.colourB = colour->b;
            record.colourA = colour->a;
        }
    }
    if (const FollowTintMap* follower = GetComponent<FollowTintMap>()) follower->SaveData(record);
    bool lockedOn = false;
    if (IsLockedOn(GetComponent<LimitVisibility>(), lockedOn)) {
        record.isOn = lockedOn;
    } else if (drawable) {
        record.isOn = drawable->enabled();
    } else if (affectChildren) {
        // The first descendant with a drawable speaks for all. If the first is on and the second
        // off, isOn is saved as true and loading switches both on. If none draws, isOn keeps the
        // record's default.
        for (engine::GameObject* object : gameObject().GetDescendants(true, false)) {
            if (engine::Component* below = FirstDrawable(*object)) {
                record.isOn = below->enabled();
                break;
            }
        }
    }
    return SaveRecord(record);
}

void RememberVisibility::LoadData(const std::string& stringData) {
    std::optional<VisibilityData> record = LoadRecord<VisibilityData>(stringData);
    if (!record) return;
    if (SpriteFader* fader = GetComponent<SpriteFader>()) {
        if (record->isFading) {
            fader->Fade(record->isFadingIn ? FadeType::fadeIn : FadeType::fadeOut, record->fadeTime, record->fadeAlpha);
        } else {
            // A fade begun before loading is ended before the saved alpha is set.
            fader->EndFade();
            fader->SetAlpha(record->fadeAlpha);
        }
    } else if (saveColour) {
        if (engine::Color* colour = ColourOf(FirstDrawable(gameObject()))) {
            *colour = engine::Color(record->colourR, record->colourG, record->colourB, record->colourA);
        }
    }
    if (FollowTintMap* follower = GetComponent<FollowTintMap>()) follower->LoadData(*record);
    Show(record->isOn);
    // Reached only with a readable record; after a failed load the start state can still apply.
    loadedData = true;
}

}  // namespace Kelv
