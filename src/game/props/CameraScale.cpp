/*
 * Works out one size from the own camera's current size and the screen's shape, then writes it to
 * the child cameras and the own camera.
 */
#include "game/props/CameraScale.h"

#include "core/KelvDebug.h"
#include "engine/GameObject.h"
#include "engine/media/Camera.h"
#include "engine/media/Screen.h"

void CameraScale::Awake() {
    engine::Camera* own = GetComponent<engine::Camera>();
    if (!own) {
        Kelv::KelvDebug::LogWarning(gameObject().GetName() + " has no Camera component to fit to the screen", this);
        return;
    }
    // Both sides are cast before dividing, since 375 / 812 in integers would be 0.
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // Size 5 on a square screen gives 5 / (1 / 0.4618), about 2.31.
    const float size = FittedSize(own->orthographicSize, aspect);
    if (_activate) {
        for (const engine::Ref<engine::Camera>& child : _childCams) {
            if (engine::Camera* camera = child.Get()) camera->orthographicSize = size;
        }
    }
    own->orthographicSize = size;
}
