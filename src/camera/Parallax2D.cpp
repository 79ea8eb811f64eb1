/*
 * Shifts a layer's local position by a depth-scaled offset taken from the cursor or the camera.
 * Awake records the resting position, and UpdateOffset measures every shift from it, so repeated
 * calls do not accumulate. While enabled, the layer is registered with the state handler.
 * UpdateOffset should run after the main camera has moved, or the layer trails by a frame.
 */
#include "camera/Parallax2D.h"

#include <algorithm>

#include "camera/GameCamera2D.h"
#include "camera/MainCamera.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "engine/media/Screen.h"
#include "input/PlayerInput.h"

namespace Kelv {

using engine::Vector2;
using engine::Vector3;

namespace {

// Clamps with bounds in either order.
float ClampEither(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }

}  // namespace

void Parallax2D::Awake() {
    const Vector3 local = transform().localPosition();
    xStart = xDesired = local.x;
    yStart = yDesired = local.y;
}

void Parallax2D::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void Parallax2D::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

Vector2 Parallax2D::GetOffset() const {
    if (reactsTo == ParallaxReactsTo::Cursor) {
        const float halfW = engine::Screen::width() / 2.0f;
        const float halfH = engine::Screen::height() / 2.0f;
        const PlayerInput* input = ViriZeredoz::playerInput();
        if (!input || !(halfW > 0) || !(halfH > 0)) return {};
        const Vector2 p = input->GetMousePosition();
        // Maps pixels to roughly 1 down to -1 across the screen: at width 1920, x = 1 gives 1, x =
        // 961 gives 0 and x = 1921 gives -1.
        return {(1 - p.x) / halfW + 1, (1 - p.y) / halfH + 1};
    }
    if (MainCamera* main = ViriZeredoz::mainCamera()) {
        if (auto* follow = dynamic_cast<GameCamera2D*>(main->attachedCamera.Get())) {
            const engine::Camera* camera = follow->GetCamera();
            // A perspective 2D camera supplies its view offset; other cases fall through to the
            // rendering camera's world position.
            if (camera && !camera->orthographic) return main->GetPerspectiveOffset();
        }
    }
    const engine::Camera* rendering = engine::Camera::main();
    if (!rendering) return {};
    const Vector3 p = rendering->transform().position();
    return {p.x, p.y};
}

void Parallax2D::UpdateOffset() {
    Vector2 o = GetOffset();
    // Limits bound the raw offset, before depth scales it: a maxX of 4 at depth 0.5 allows a shift
    // of 2, plus xOffset.
    if (limitX) o.x = ClampEither(o.x, minX, maxX);
    if (limitY) o.y = ClampEither(o.y, minY, maxY);
    perspectiveOffset = o;
    xDesired = xScroll ? xStart + o.x * depth + xOffset : xStart;
    yDesired = yScroll ? yStart + o.y * depth + yOffset : yStart;
    if (!xScroll && !yScroll) return;
    engine::Transform& own = transform();
    const Vector3 local = own.localPosition();
    // An axis that does not scroll keeps its current local value, so other code may still move it.
    own.SetLocalPosition(Vector3(xScroll ? xDesired : local.x, yScroll ? yDesired : local.y, local.z));
}

}  // namespace Kelv
