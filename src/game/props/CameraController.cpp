/*
 * Walks _dic once in Start and deactivates each object that its entry resolves to.
 */
#include "game/props/CameraController.h"

#include "engine/GameObject.h"

void CameraController::Start() {
    for (const CameraControllerEntry& entry : _dic) {
        if (engine::GameObject* object = entry.value.Get()) object->SetActive(false);
    }
}
