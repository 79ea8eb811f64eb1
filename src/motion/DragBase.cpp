/*
 * Supplies what draggables share: registration with StateHandler, the held state, switching by
 * layer and two camera tests. LayerNamed turns the settings' layer names into numbers for TurnOn,
 * TurnOff and IsOn.
 */
#include "motion/DragBase.h"

#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/media/Camera.h"

namespace Kelv {

namespace {

int LayerNamed(bool on) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Negative means no usable layer: TurnOn and TurnOff then leave the object's layer alone, and
    // IsOn answers true.
    if (!settings) return -1;
    return engine::Layers::NameToLayer(on ? settings->hotspotLayer : settings->deactivatedLayer);
}

}  // namespace

void DragBase::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void DragBase::OnDisable() {
    // LetGo is virtual, so a derived draggable gets its own release handling here, while it is
    // still registered.
    if (isHeld) LetGo();
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

void DragBase::TurnOn() {
    const int layer = LayerNamed(true);
    if (layer >= 0) gameObject().SetLayer(layer);
}

void DragBase::TurnOff() {
    const int layer = LayerNamed(false);
    if (layer >= 0) gameObject().SetLayer(layer);
    if (isHeld) LetGo();
}

bool DragBase::IsOn() const {
    const int layer = LayerNamed(true);
    return layer < 0 || gameObject().layer() == layer;
}

void DragBase::Grab(engine::Vector3 grabPosition) {
    isHeld = true;
    grabPoint = grabPosition;
}

void DragBase::LetGo() { isHeld = false; }

void DragBase::ApplyDragForce(engine::Vector3 /*force*/, engine::Vector3 /*mousePosition*/, float /*distanceToCamera*/) {
    KelvDebug::NotAvailableYet("Physics bodies for draggables (pushed by drag forces, with mass and friction)");
}

bool DragBase::IsOnScreen() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 p = camera->WorldToViewportPoint(transform().position());
    // The z test rejects points behind the camera, whose x and y could still fall within 0 to 1.
    // Points exactly on the view's edge count as visible.
    return p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
}

bool DragBase::IsCloseToCamera(float maxDistance) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    return engine::Vector3::Distance(camera->transform().position(), transform().position()) <= maxDistance;
}

}  // namespace Kelv
