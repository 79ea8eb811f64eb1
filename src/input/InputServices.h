#pragma once
// What input and interaction ask of other subsystems: menus, the inventory, the game cameras
// and drawing lines. The inventory's questions are answered by the runtime inventory. Until a
// subsystem exists its state questions have one true answer (no menu is under the pointer, no
// camera is dragged) and are answered so silently, every frame. Requests that need the
// subsystem to do something (turn a named menu on, draw the drag line) do nothing and say once
// per run in the log "<subsystem> is not available yet". When a subsystem arrives, its
// operations here call it instead; callers do not change.

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Animator;
}

namespace Kelv {

class _Camera;

class InputServices {
public:
    // Menus.
    static bool IsMouseOverMenu();
    static bool IsMouseOverInteractionMenu();
    static bool IsInteractionMenuOn();
    static bool IsMenuElementDragged();
    // A menu by name turned on or off; false when there is none of that name.
    static bool TurnMenuOn(const std::string& menuName);
    static bool TurnMenuOff(const std::string& menuName);
    // The animator of a menu's canvas, null without one.
    static engine::Animator* MenuAnimator(const std::string& menuName);
    // Inventory.
    static bool IsItemSelected();
    static int SelectedItemID();  // -1 for none
    // Game cameras.
    static bool IsCameraDragControlled();
    // The game camera the main camera is attached to, null for none.
    static _Camera* AttachedGameCamera();
    // Drawing straight lines on screen (top-left pixels).
    static void DrawLine(engine::Vector2 from, engine::Vector2 to, float width, engine::Color color);

    // Logs "<what> is not available yet" the first time in this run; later calls say nothing.
    static void NotAvailable(std::string_view what);
};

}  // namespace Kelv
