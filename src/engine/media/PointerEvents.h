#pragma once
// Pointer events of the UI event system: the per-pointer record and the handler interfaces a
// component implements to receive them (see EventSystem.h for when each is sent).
//
// A handler is found on the hit object or, failing that, on its nearest ancestor that has one;
// every active and enabled component of that object implementing the interface is called, in
// attach order.

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Graphic;

enum class PointerButton : int { Left = 0, Right = 1, Middle = 2 };

// What the pointer's button did this frame.
enum class PressState : int { NotChanged = 0, Pressed = 1, Released = 2 };

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    // Place in the UI drawing order: higher is nearer the front.
    int depth = -1;
    int sortingOrder = 0;
    Vector2 screenPosition;  // pixels, bottom-left origin

    bool isValid() const { return gameObject.Get() != nullptr; }
};

struct PointerEventData {
    // -1 left, -2 right, -3 middle (the mouse buttons; touch 0 acts as the left one).
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;       // pixels, bottom-left origin
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;
    PressState pressState = PressState::NotChanged;
    bool pressed = false;  // held now
    // The object under the pointer that received enter (innermost), and the objects entered.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (its down handler, else its click handler), the raw object
    // under the pointer at the press, and the last one pressed.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0;  // unscaled seconds
    // Set by a handler to tell later ones that the event was consumed (informational).
    bool used = false;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
