/*
 * Each update reads the attached camera, and during a transition the one being left, from the main
 * camera and looks both up in limitToCameras. The result goes to SetVisibility, which enables or
 * disables the gathered components. Start registers, upgrades the old single-camera field and
 * gathers before it applies the first state.
 */
#include "camera/LimitVisibility.h"

#include "camera/MainCamera.h"
#include "camera/_Camera.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/media/Graphic.h"
#include "engine/media/SpriteRenderer.h"

namespace Kelv {

void LimitVisibility::GatherDrawables() {
    gathered = true;
    drawables.clear();
    const auto take = [this](engine::GameObject& object) {
        for (engine::SpriteRenderer* sprite : object.GetComponents<engine::SpriteRenderer>())
            drawables.emplace_back(sprite);
        for (engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) drawables.emplace_back(graphic);
    };
    take(gameObject());
    if (!affectChildren) return;
    for (engine::GameObject* object : gameObject().GetDescendants(true, false)) take(*object);
}

void LimitVisibility::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void LimitVisibility::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

void LimitVisibility::Upgrade() {
    _Camera* single = limitToCamera.Get();
    if (!single) return;
    // The check prevents a double entry, and clearing the single field afterwards makes a second
    // call do nothing.
    if (!Listed(single)) limitToCameras.emplace_back(single);
    limitToCamera = nullptr;
}

bool LimitVisibility::Listed(const _Camera* camera) const {
    // Needed because a list entry may be empty: without it, a missing transition camera would
    // match that entry and show the object.
    if (!camera) return false;
    for (const engine::Ref<_Camera>& listed : limitToCameras) {
        if (listed.Get() == camera) return true;
    }
    return false;
}

void LimitVisibility::Start() {
    // OnEnable skips registration when there is no StateHandler yet, so it is tried again here.
    OnEnable();
    Upgrade();
    GatherDrawables();
    const MainCamera* mainCamera = ViriZeredoz::mainCamera();
    if (limitToCameras.empty() || !mainCamera) return;
    activeCamera = mainCamera->attachedCamera.Get();
    SetVisibility(activeCamera && !isLockedOff && Listed(activeCamera.Get()));
}

void LimitVisibility::_Update() {
    const MainCamera* mainCamera = ViriZeredoz::mainCamera();
    if (limitToCameras.empty() || !mainCamera) return;
    activeCamera = mainCamera->attachedCamera.Get();
    transitionCamera = mainCamera->mainCameraMode == MainCameraMode::NormalTransition
                           ? mainCamera->transitionFromCamera.Get()
                           : nullptr;
    if (isLockedOff) {
        if (isVisible) SetVisibility(false);
        return;
    }
    SetVisibility(Listed(activeCamera.Get()) || Listed(transitionCamera.Get()));
}

void LimitVisibility::SetVisibility(bool state) {
    // Lets a caller set the visibility before Start has run.
    if (!gathered) GatherDrawables();
    for (const engine::Ref<engine::Component>& drawable : drawables) {
        if (engine::Component* d = drawable.Get()) d->SetEnabled(state);
    }
    isVisible = state;
}

}  // namespace Kelv
