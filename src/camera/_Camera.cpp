/*
 * Gives game cameras their shared life cycle: find the camera component, switch it off, take the
 * target, and stay registered with the state owner while enabled. The engine's callbacks lead into
 * virtual hooks, so a derived camera can change a step and keep the registration.
 */
#include "camera/_Camera.h"

#include "camera/MainCamera.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"

namespace Kelv {

engine::Camera* _Camera::GetCamera() {
    if (engine::Camera* cached = _camera.Get()) return cached;
    engine::Camera* found = GetComponent<engine::Camera>();
    if (!found) found = gameObject().GetComponentInChildren<engine::Camera>(true);
    if (!found) {
        // Warned once: a camera without a component is asked every frame.
        if (!lookedUp) KelvDebug::LogWarning(gameObject().GetName() + " has no Camera component!", this);
        lookedUp = true;
        return nullptr;
    }
    _camera = found;
    return found;
}

void _Camera::OnAwake() {
    engine::Camera* camera = GetCamera();
    // GetCamera may have answered a child's camera; only one on this very object is switched off.
    if (camera && &camera->gameObject() == &gameObject() && ViriZeredoz::mainCamera()) camera->SetEnabled(false);
    // Going through the virtual call lets an override react to the configured target as to a later
    // one.
    SwitchTarget(target.Get());
}

void _Camera::SwitchTarget(engine::GameObject* newTarget) { target = newTarget; }

void _Camera::RegisterWithStateHandler() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void _Camera::Awake() { OnAwake(); }

void _Camera::Start() {
    OnStart();
    // A second try, for when no state owner existed yet at OnEnable. Register can therefore be
    // called twice for the same camera.
    RegisterWithStateHandler();
}

void _Camera::OnEnable() { RegisterWithStateHandler(); }

void _Camera::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

}  // namespace Kelv
