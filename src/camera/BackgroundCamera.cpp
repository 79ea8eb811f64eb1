/*
 * Keeps one scene camera limited to the background layer and matched to the main camera's
 * viewport. Instance finds the component, keeps it in a reference shared by the whole program and
 * reapplies the layer mask before handing it out. The viewport is copied separately, by
 * UpdateRect. The engine camera is looked up on demand, so both steps also work before Awake has
 * run.
 */
#include "camera/BackgroundCamera.h"

#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/media/Camera.h"

namespace Kelv {

namespace {

// Made once and kept on the heap. The reset hook empties the reference, so the next Instance call
// searches again instead of holding an object from before the reset.
engine::Ref<BackgroundCamera>& KnownBackgroundCamera() {
    static auto* known = [] {
        auto* ref = new engine::Ref<BackgroundCamera>();
        engine::Engine::AddResetHook([ref] { *ref = nullptr; });
        return ref;
    }();
    return *known;
}

}  // namespace

BackgroundCamera* BackgroundCamera::Instance() {
    engine::Ref<BackgroundCamera>& known = KnownBackgroundCamera();
    if (!known) known = engine::FindObjectOfType<BackgroundCamera>();
    BackgroundCamera* camera = known.Get();
    if (camera) camera->SetCorrectLayer();
    return camera;
}

engine::Camera* BackgroundCamera::GetCamera() {
    if (!_camera) _camera = GetComponent<engine::Camera>();
    return _camera.Get();
}

void BackgroundCamera::Awake() {
    _camera = GetComponent<engine::Camera>();
    UpdateRect();
    SetCorrectLayer();
}

// Registers again, which catches a state handler that was still absent when OnEnable ran.
void BackgroundCamera::Start() { OnEnable(); }

void BackgroundCamera::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void BackgroundCamera::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

void BackgroundCamera::UpdateRect() {
    engine::Camera* own = GetCamera();
    const engine::Camera* main = engine::Camera::main();
    if (own && main && main != own) own->rect = main->rect;
}

void BackgroundCamera::SetCorrectLayer() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Asked on every access: each problem is said once per camera.
    if (!settings) {
        if (!warned) KelvDebug::LogWarning("A Settings Manager is required for this camera type", this);
        warned = true;
        return;
    }
    const int layer = engine::Layers::NameToLayer(settings->backgroundImageLayer);
    if (layer < 0) {
        if (!warned) {
            KelvDebug::LogWarning(
                "No '" + settings->backgroundImageLayer + "' layer exists - please define one in the Tags Manager.",
                this);
        }
        warned = true;
        return;
    }
    // The mask has one bit per layer: layer 8 gives 1 << 8 = 256, and other layers are not drawn.
    if (engine::Camera* own = GetCamera()) own->cullingMask = 1 << layer;
}

}  // namespace Kelv
