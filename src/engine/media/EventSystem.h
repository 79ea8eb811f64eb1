#pragma once
// EventSystem: turns the device pointer into UI events, once per frame at the frame's UI-events
// phase. That phase runs before FixedUpdate, Start and every Update, so a tap taken by a canvas
// button (its onClick has run) is known before any script's per-frame update.
//
// One per scene: the active scene's event system does the work, and one is created there (an
// object named "EventSystem") when the scene has none and any canvas exists. A disabled event
// system processes nothing. Raycasts cover the canvases of every loaded scene and the persistent
// objects.
//
// The pointer: touch 0 when a finger is down (pressed on Began, released on Ended or
// Canceled), otherwise the mouse (buttons 0, 1, 2; touch 0 is button 0).
//
// Each frame with a pointer event (a finger down, a mouse button held or changing, the pointer
// moved, a scroll), for the left pointer: raycast at its position (the hit cache). Decided: a
// frame without one keeps the last hits, less those whose object or graphic went inactive or
// away, so an element that appears under a resting mouse is hovered once the mouse moves (a
// finger, which hovers only while down, is unaffected). Then send exit and enter
// as the innermost hovered object changes (a mouse hovers all the time, a finger only while it
// is down and exits when lifted); on a press send down, and remember the object that took it;
// on a release send up to that object, then click when the release is over the same click
// handler. Right and middle mouse buttons get down, up and click the same way.
//
// Raycast: graphics under the point, front to back (see Canvas.h for the order), that are
// active, enabled, raycast targets (Image by default; Text only when asked), inside an enabled
// canvas, whose nearest button in the parent chain (if any) is interactable.

#include <vector>

#include <boost/describe.hpp>

#include "engine/Component.h"
#include "engine/media/PointerEvents.h"

namespace engine {

class Scene;

class EventSystem final : public Component {
public:
    // TODO(later): move / submit / cancel from navigation input; the flag is kept for callers.
    bool sendNavigationEvents = true;

    EventSystem();
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    // The active scene's event system, created on demand. Null without an Engine.
    static EventSystem* current();
    // The first event system of a scene (enabled or not; creation order), optionally created.
    // Costs one look at each existing event system, never a walk of the scene.
    static EventSystem* ForScene(Scene& scene, bool create);

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // The left pointer's raycast of this frame hit a UI element.
    bool IsPointerOverUI() const;
    // This frame's hits under the left pointer, front to back (the hit cache).
    const std::vector<RaycastResult>& currentRaycast() const { return hits; }
    // Records per mouse button (Left also carries touch 0).
    const PointerEventData& GetPointerEventData(PointerButton button) const;

    // Every UI element under a screen point (pixels, bottom-left origin), front to back.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);

    // One frame of processing; the UI-events phase calls it for the current event system.
    void Process();

    void Awake() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(EventSystem, (), (sendNavigationEvents), (), ())

private:
    void ProcessButton(PointerEventData& data, bool pressed, bool released, GameObject* over);
    void UpdateHover(PointerEventData& data, GameObject* over);
    bool HasPointerEvent(bool touch, Vector2 position) const;
    void DropVanishedHits();

    Ref<GameObject> selected;
    PointerEventData pointers[3];
    std::vector<RaycastResult> hits;
    std::int64_t hitsFrame = -1;
    Vector2 raycastPosition;  // where the hits were taken
    bool lastWasTouch = false;
};

}  // namespace engine
