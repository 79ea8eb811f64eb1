/*
 * Each time it is enabled, the object jumps to the world point under the UI element's pivot. The
 * path runs from the element's screen corners to the pivot in pixels, then through the canvas
 * camera into the world.
 */
#include "game/props/SmokePosition.h"

#include <array>

#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "engine/media/Screen.h"
#include "game/props/PropSupport.h"
#include "game/puzzles/PuzzleSupport.h"

void SmokePosition::OnEnable() {
    const engine::Canvas* canvas = m_canvas.Get();
    const engine::RectTransform* rect = _rect.Get();
    if (!canvas || !canvas->GetCamera() || !rect) {
        PuzzleSupport::Refuse(*this, warned, "needs m_canvas with a camera and _rect; the object stays where it is");
        return;
    }
    const engine::Vector3 p = GetWorldPositionFromRectPosition(rect);
    // Only x and y are taken over; z is set to 0 whatever depth the camera returned.
    transform().SetPosition({p.x, p.y, 0});
}

engine::Vector3 SmokePosition::GetWorldPositionFromRectPosition(const engine::RectTransform* rect) {
    engine::Vector3 point;
    const engine::Canvas* canvas = m_canvas.Get();
    const engine::Camera* camera = canvas ? canvas->GetCamera() : nullptr;
    std::array<engine::Vector2, 4> corners{};  // bottom-left, top-left, top-right, bottom-right; top-left origin
    if (camera && rect && rect->GetScreenCorners(corners)) {
        const engine::Vector2 pivot = rect->pivot;
        const engine::Vector2 bl = corners[0];
        // Steps from the bottom-left corner along both edges, so a rotated element works too.
        // Corners (100, 300), (100, 100) and (300, 300) with pivot (0.5, 0.5) give x 200 and yTop
        // 200.
        const float x = bl.x + (corners[3].x - bl.x) * pivot.x + (corners[1].x - bl.x) * pivot.y;
        const float yTop = bl.y + (corners[3].y - bl.y) * pivot.x + (corners[1].y - bl.y) * pivot.y;
        // Turns the distance from the top into one from the bottom: 812 - 200 = 612.
        const float y = static_cast<float>(engine::Screen::height()) - yTop;
        point = camera->ScreenToWorldPoint({x, y, canvas->planeDistance});
    }
    PuzzleSupport::Write(PropSupport::VectorText(point));
    return point;
}
