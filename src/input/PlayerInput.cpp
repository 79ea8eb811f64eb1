/*
 * Turns mouse, touch and named inputs into one pointer position, one click state and one drag
 * state per frame. UpdateInput runs the timers, reads the pointer through UpdateTouchInput or
 * UpdateMouseInput, drops clicks the UI has taken, and only then handles the held object, the drag
 * vector and the arrow prompt, because each step reads what the earlier ones left. _FixedUpdate
 * pushes the held object with the speed that UpdateDrag stored. The InputGet methods ask a
 * delegate first, where one is set, before the platform. The saving part copies locks, cursor
 * state and the active conversation to and from the save data.
 */
#include "input/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionListManager.h"
#include "actions/ConstantIDLookup.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/Collider.h"
#include "engine/media/EventSystem.h"
#include "engine/media/Physics.h"
#include "engine/media/Screen.h"
#include "input/ArrowPrompt.h"
#include "input/InputServices.h"
#include "input/PlayerInteraction.h"
#include "motion/DragBase.h"
#include "save/ConstantID.h"
#include "save/MainData.h"
#include "save/PlayerData.h"
#include "sound/Conversation.h"

namespace Kelv {

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

float ScreenWidth() { return static_cast<float>(engine::Screen::width()); }
float ScreenHeight() { return static_cast<float>(engine::Screen::height()); }

GameState CurrentState() {
    const StateHandler* state = ViriZeredoz::stateHandler();
    // Without a state handler the game counts as being in normal play.
    return state ? state->gameState() : GameState::Normal;
}

// True when a finger pushes the cursor about instead of placing it; UpdateTouchInput then moves
// the cursor by the finger's displacement and handles taps through touchTime.
bool CanDragCursor(const SettingsManager& settings) {
    return settings.offsetTouchCursor && settings.inputMethod == InputMethod::TouchScreen &&
           settings.movementMethod != MovementMethod::FirstPerson;
}

}  // namespace

// ---- lifecycle ----

void PlayerInput::OnAwake() {
    if (const SettingsManager* settings = ViriZeredoz::settingsManager()) {
        InitialiseCursorLock(static_cast<int>(settings->movementMethod));
        if (CanDragCursor(*settings)) mousePosition = {ScreenWidth() / 2, ScreenHeight() / 2};
    }
    // Starts as if a click had just happened, so BeginTap accepts no single click until clickTime
    // has run down.
    hasUnclickedSinceClick = false;
    clickTime = clickDelay;
}

void PlayerInput::InitialiseCursorLock(int movementMethod) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings) return;
    const bool firstPerson = settings->movementMethod == MovementMethod::FirstPerson;
    // The argument is compared with the current setting: if the settings say first person and the
    // caller passes another method, the cursor starts unlocked whatever lockCursorOnStart says.
    // OnAwake passes the setting itself, so it goes on to lockCursorOnStart.
    if (firstPerson && movementMethod != static_cast<int>(MovementMethod::FirstPerson)) {
        toggleCursorOn = false;
        return;
    }
    toggleCursorOn = settings->lockCursorOnStart;
    if (toggleCursorOn && !firstPerson && settings->inputMethod == InputMethod::MouseAndKeyboard &&
        settings->hotspotDetection == HotspotDetection::MouseOver) {
        KelvDebug::Log("Starting a non-First Person game with a locked cursor - is this correct?");
    }
}

// ---- the frame ----

void PlayerInput::UpdateInput() {
    UpdateTimeCurve();

    // The click timers run at four units per second, so a delay of 1 lasts a quarter of a second.
    // GetDeltaTime keeps them running while the game is paused.
    const float step = 4 * GetDeltaTime();
    if (clickTime > 0) clickTime = std::max(0.0f, clickTime - step);
    if (doubleClickTime > 0) doubleClickTime = std::max(0.0f, doubleClickTime - step);
    if (!menuButtonInput.empty()) {
        // A simulated input that nobody consumed expires here; an axis is not consumed by reading,
        // so this is its normal end.
        menuButtonTimeLeft -= GetDeltaTime();
        if (menuButtonTimeLeft <= 0) StopSimulatingInput();
    }

    bool movieSkipped = false;
    if (!skipMovieKey.empty() && InputGetButtonDown(skipMovieKey) && CurrentState() != GameState::Paused) {
        // The key works once. movieSkipped then keeps the same press from also ending the cutscene
        // below.
        skipMovieKey.clear();
        movieSkipped = true;
    }

    const StateHandler* state = ViriZeredoz::stateHandler();
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!state || !settings) {
        // Listeners still get their drag line event in a frame that reads no input.
        UpdateDragLine();
        return;
    }

    // Has to be taken before the pointer is read below, since UpdateDrag uses the difference as
    // this frame's movement and Grab aims at the old position.
    lastMousePosition = mousePosition;
    if (InputGetButtonDown("ToggleCursor") && state->IsInGameplay()) ToggleCursor();
    if (state->gameState() == GameState::Cutscene && !movieSkipped && InputGetButtonDown("EndCutscene")) {
        if (ActionListManager* lists = ViriZeredoz::actionListManager()) lists->EndCutscene();
    }

    // BeginTap may restart both timers; the values from before are kept so that a press taken by
    // the UI can be undone completely.
    const float clickTimeBefore = clickTime;
    const float doubleClickTimeBefore = doubleClickTime;
    if (settings->inputMethod == InputMethod::TouchScreen) {
        UpdateTouchInput(*settings);
    } else {
        UpdateMouseInput(*settings);
    }
    // The UI took this press (or the release of a press it took): the framework acts as if it
    // never saw it, so it neither uses it nor locks out the next tap.
    if (mouseState != MouseState::Normal && mouseState != MouseState::HeldDown && WasTakenByUI()) {
        mouseState = MouseState::Normal;
        clickTime = clickTimeBefore;
        doubleClickTime = doubleClickTimeBefore;
    }

    if (resetMouseDelta) {
        // A drag that began in this frame starts with no movement, so the jump that led to it
        // isn't counted as dragging.
        lastMousePosition = mousePosition;
        resetMouseDelta = false;
    }
    if (mouseState == MouseState::Normal) {
        // Only a frame in the Normal state rearms these: Grab gets one attempt for each press.
        hasUnclickedSinceClick = true;
        canDragMoveable = true;
    }
    UpdateDrag();
    if (dragState != DragState::None) {
        // Computed after UpdateDrag, which can still change dragState. SetDragState ran earlier in
        // the frame, so the vector it compares with dragDropThreshold is the previous frame's.
        dragVector = GetInvertedMouse() - dragStartPosition;
        dragSpeed = dragVector.magnitude();
    } else {
        dragVector = Vector2::zero();
        dragSpeed = 0;
    }
    // Comes after the drag vector, which steers the arrows on touch screens, and before the active
    // inputs, so a tap that chose an arrow is already used up when they are tested.
    UpdateActiveArrows(*settings);
    if (SettingsManager* writable = ViriZeredoz::settingsManager()) {
        for (ActiveInput& input : writable->activeInputs) input.TestForInput();
    }
    mouseIsOnScreen =
        mousePosition.x >= 0 && mousePosition.x <= ScreenWidth() && mousePosition.y >= 0 && mousePosition.y <= ScreenHeight();
    UpdateDragLine();
}

void PlayerInput::UpdateTimeCurve() {
    if (timeCurve.length() == 0) return;
    const float t = engine::Time::time() - changeTimeStart;
    if (timeCurve.EndTime() < t) {
        // Past the last key the curve's final value is applied once and the curve is cleared,
        // which the length test above reads as no curve. SetTimeScale ignores values that are not
        // above 0, so such a stretch of the curve keeps the scale it had.
        SetTimeScale(timeCurve.keys.back().value);
        timeCurve.keys.clear();
        return;
    }
    SetTimeScale(timeCurve.Evaluate(t));
}

void PlayerInput::BeginTap(bool keepDragStartOnDouble) {
    if (mouseState != MouseState::Normal) return;  // a tap while another click stands is dropped
    if (CanDoubleClick()) {
        // The mouse passes true and keeps the drag start of the first click; touch passes false
        // and starts again from the second tap.
        if (!keepDragStartOnDouble) dragStartPosition = GetInvertedMouse();
        mouseState = MouseState::DoubleClick;
        hasUnclickedSinceClick = false;
        clickTime = clickDelay;
        return;
    }
    dragStartPosition = GetInvertedMouse();
    // A tap during the lockout moves the drag start but makes no click. An accepted one starts
    // both the lockout and the double click timer.
    if (clickTime <= 0) {
        mouseState = MouseState::SingleClick;
        hasUnclickedSinceClick = false;
        clickTime = clickDelay;
        doubleClickTime = doubleClickDelay;
    }
}

void PlayerInput::UpdateTouchInput(const SettingsManager& settings) {
    const int n = Input::touchCount();
    const bool paused = CurrentState() == GameState::Paused;
    const bool dragCursor = CanDragCursor(settings);

    switch (forceGameplayCursor) {
        case ForceGameplayCursor::KeepLocked: cursorIsLocked = true; break;
        case ForceGameplayCursor::KeepUnlocked: cursorIsLocked = false; break;
        default: cursorIsLocked = toggleCursorOn; break;
    }

    if (cursorIsLocked) {
        // A locked cursor stays in the centre and touches don't move it.
        mousePosition = {ScreenWidth() / 2, ScreenHeight() / 2};
    } else if (n >= 1 && dragCursor) {
        const engine::Touch touch = Input::GetTouch(0);
        // With a dragged cursor, one finger has to rest longer than touchThreshold before it moves
        // the cursor; shorter contacts are kept for taps.
        if (touchTime > touchThreshold && n == 1 && touch.phase == TouchPhase::Moved) {
            // A first report has no time of its own: the raw displacement is used.
            float factor = 1.7f;
            if (!paused) factor = touch.deltaTime > 0 ? engine::Time::deltaTime() / touch.deltaTime : 1.0f;
            // The displacement is scaled from the touch report's time span to this frame's: 10
            // pixels reported over 0.02 s move the cursor 5 pixels in a 0.01 s frame. While paused
            // a fixed factor is used, so the result doesn't depend on frame time.
            mousePosition = mousePosition + touch.deltaPosition * factor;
            mousePosition.x = engine::Mathf::Clamp(mousePosition.x, 0.0f, ScreenWidth());
            mousePosition.y = engine::Mathf::Clamp(mousePosition.y, 0.0f, ScreenHeight());
        }
    } else if (n >= 1) {
        mousePosition = InputTouchPosition();
    }

    // mouseState still holds the previous frame's value here, so a drag state outlives the release
    // by one frame. The release branch below relies on that: a hold that was a drag ends in
    // Normal, not in LetGo.
    if (mouseState == MouseState::Normal) dragState = DragState::None;
    // Until the threshold is reached the drag start follows the cursor, so a drag is measured from
    // where the cursor is when it starts to move.
    if (touchTime > 0 && touchTime < touchThreshold) dragStartPosition = GetInvertedMouse();

    // A finger going down counts as a tap at once when it places the cursor itself or in a
    // cutscene. Otherwise the tap is signalled by touchTime being -1, which is set at the end of
    // this method after a short touch.
    const bool tapBegins =
        (n == 1 && InputTouchPhase(0) == TouchPhase::Began && (CurrentState() == GameState::Cutscene || !dragCursor)) ||
        engine::Mathf::Approximately(touchTime, -1);
    if (tapBegins) {
        if (settings.touchUpWhenPaused && paused) {
            // With touchUpWhenPaused the press is ignored in a paused game, and the click is made
            // in the release branch below.
            mouseState = MouseState::Normal;
        } else {
            BeginTap(false);
        }
    } else if (n == 2 && InputTouchPhase(1) == TouchPhase::Began) {
        mouseState = MouseState::RightClick;
    } else if (n == 1 && (InputTouchPhase(0) == TouchPhase::Stationary || InputTouchPhase(0) == TouchPhase::Moved)) {
        mouseState = MouseState::HeldDown;
        SetDragState(settings);
    } else if (mouseState == MouseState::HeldDown && dragState == DragState::None && clickTime <= 0) {
        // The finger has left after a hold that was no drag. This sets the same timers as an
        // accepted single tap in BeginTap.
        if (settings.touchUpWhenPaused && paused) {
            mouseState = MouseState::SingleClick;
            hasUnclickedSinceClick = false;
            clickTime = clickDelay;
            doubleClickTime = doubleClickDelay;
        } else {
            mouseState = MouseState::LetGo;
        }
    } else {
        mouseState = MouseState::Normal;
    }
    SetDoubleClickState();

    if (!dragCursor) return;
    if (n >= 1) {
        // Example with a threshold of 0.2: a finger lifted after 0.1 s sets -1, which next frame's
        // tapBegins test reads; if no finger is down then, the value goes back to 0. A finger
        // lifted after 0.3 s goes straight to 0. BeginTap still accepts the tap only from the
        // Normal state.
        touchTime += GetDeltaTime();
    } else if (touchTime > 0 && touchTime < touchThreshold) {
        touchTime = -1;
    } else {
        touchTime = 0;
    }
}

void PlayerInput::UpdateMouseInput(const SettingsManager& settings) {
    const GameState state = CurrentState();
    // These cases need a free pointer, so they come before forceGameplayCursor and win over a
    // forced lock.
    if (state == GameState::Paused ||
        (state == GameState::DialogOptions && !settings.allowGameplayDuringConversations) ||
        (settings.movementMethod == MovementMethod::FirstPerson && freeAimLock)) {
        cursorIsLocked = false;
    } else if (forceGameplayCursor == ForceGameplayCursor::KeepLocked) {
        cursorIsLocked = true;
    } else if (forceGameplayCursor == ForceGameplayCursor::KeepUnlocked) {
        cursorIsLocked = false;
    } else {
        cursorIsLocked = toggleCursorOn;
    }
    mousePosition = InputMousePosition(cursorIsLocked);
    // As with touch, this reads the previous frame's mouseState, so the drag state is still there
    // in the frame of the release.
    if (mouseState == MouseState::Normal) dragState = DragState::None;

    // When set, dragOverrideInput replaces the left button as the input that holds; the left
    // button still makes clicks.
    const bool held = !dragOverrideInput.empty() ? InputGetButton(dragOverrideInput)
                                                 : (InputGetMouseButton(0) || InputGetButton("InteractionA"));
    // A press is tested before the hold, because a button that has just gone down also reads as
    // held.
    if (InputGetMouseButtonDown(0) || InputGetButtonDown("InteractionA")) {
        BeginTap(true);
    } else if (!dragOverrideInput.empty() && InputGetButtonDown(dragOverrideInput)) {
        // The override input makes no click. It only marks where a drag would start, and only
        // while no click is standing or still timing out.
        if (GameplayIsRunning() && mouseState == MouseState::Normal && clickTime <= 0 && doubleClickTime <= 0) {
            dragStartPosition = GetInvertedMouse();
        }
    } else if (InputGetMouseButtonDown(1) || InputGetButtonDown("InteractionB")) {
        mouseState = MouseState::RightClick;
    } else if (held) {
        mouseState = MouseState::HeldDown;
        SetDragState(settings);
    } else if (mouseState == MouseState::HeldDown && dragState == DragState::None && clickTime <= 0) {
        // Reached when a hold that never became a drag ends after the lockout; other endings go to
        // Normal.
        mouseState = MouseState::LetGo;
    } else {
        mouseState = MouseState::Normal;
    }
    SetDoubleClickState();
}

void PlayerInput::SetDoubleClickState() {
    switch (mouseState) {
        case MouseState::SingleClick:
        case MouseState::RightClick:
            lastClickWasDouble = false;
            lastclickTime = clickDelay;
            return;
        case MouseState::DoubleClick:
            lastClickWasDouble = true;
            lastclickTime = clickDelay;
            return;
        case MouseState::LetGo: lastClickWasDouble = false; break;
        default: break;
    }
    // Counts down one unit per second of frame time, unlike clickTime with its four, and stands
    // still when deltaTime is 0. A click of any kind sets it back to clickDelay.
    if (lastclickTime > 0) lastclickTime -= engine::Time::deltaTime();
}

void PlayerInput::SetDragState(const SettingsManager& settings) {
    // The order of the branches is the priority: a selected item, a dragged menu element, arrows
    // on touch, a held object, the camera, then the player. It is decided again in each held
    // frame, so a drag can change its kind while the button stays down.
    const DragState before = dragState;
    const GameState state = CurrentState();
    const bool gameplayOrPaused = GameplayIsRunning() || state == GameState::Paused;
    PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    const bool overHotspot = interaction && interaction->IsMouseOverHotspot();
    if (InputServices::IsItemSelected() && settings.inventoryDragDrop && gameplayOrPaused) {
        // The first held frame normally has a zero dragVector, so with a threshold of 20 it gives
        // PreInventory; once the vector of the frame before is 25 long, it becomes Inventory.
        dragState =
            dragVector.magnitude() >= settings.dragDropThreshold ? DragState::Inventory : DragState::PreInventory;
    } else if (InputServices::IsMenuElementDragged() && gameplayOrPaused) {
        dragState = DragState::Menu;
    } else if (activeArrows && settings.inputMethod == InputMethod::TouchScreen) {
        dragState = DragState::ScreenArrows;
    } else if (IsDragObjectHeld()) {
        dragState = DragState::Moveable;
    } else if (InputServices::IsCameraDragControlled()) {
        // Over a hotspot dragState is left as it was: a drag under way goes on, but none starts
        // there. The player branch below does the same.
        if (!overHotspot) {
            dragState = DragState::_Camera;
            // Both points in the top-left system the drag start is kept in.
            const bool slow = deltaDragMouse.magnitude() * engine::Time::deltaTime() <= 1;
            const bool near = (GetInvertedMouse() - dragStartPosition).magnitude() < 10;
            if (!cursorIsLocked && slow && near) dragState = DragState::None;
        }
    } else if ((settings.movementMethod == MovementMethod::Drag ||
                settings.movementMethod == MovementMethod::StraightToCursor ||
                (settings.movementMethod != MovementMethod::PointAndClick &&
                 settings.inputMethod == InputMethod::TouchScreen)) &&
               settings.movementMethod != MovementMethod::None && GameplayIsRunning()) {
        if (!InputServices::IsMouseOverMenu() && !InputServices::IsInteractionMenuOn() && !overHotspot) {
            dragState = DragState::Player;
        }
    } else {
        dragState = DragState::None;
    }
    if (before == DragState::None && dragState != DragState::None) {
        resetMouseDelta = true;
        lastMousePosition = mousePosition;
    }
}

void PlayerInput::UpdateDrag() {
    if (dragState != DragState::None) {
        const float dt = engine::Time::deltaTime();
        // A free aim input replaces the pointer's movement altogether.
        const Vector2 d = freeAim.sqrMagnitude() > 0 ? freeAim * 500.0f : mousePosition - lastMousePosition;
        // Pixels per second: 4 pixels in 0.02 s give 200. A frame with no time gives zero instead
        // of dividing by it. With no drag the last value stays, and SetDragState reads it.
        deltaDragMouse = dt > 0 ? d * (1.0f / dt) : Vector2::zero();
    }
    // Leaving normal play, for a pause or a cutscene say, drops the object.
    if (dragObject && CurrentState() != GameState::Normal) LetGo();
    const StateHandler* state = ViriZeredoz::stateHandler();
    const bool holdStarts = mouseState == MouseState::HeldDown && !wasHeldDown;
    // Updated before any of the returns below; otherwise holdStarts could be true again in the
    // middle of a hold.
    wasHeldDown = mouseState == MouseState::HeldDown;
    // A draggable under the finger takes a hold even where a camera drag would start (a new
    // touch can count as one at once, by the last drag's speed).
    const bool free = dragState == DragState::None || (holdStarts && dragState == DragState::_Camera);
    if (mouseState == MouseState::HeldDown && free && state && state->CanInteract() &&
        !InputServices::IsMouseOverMenu()) {
        Grab();
        // Later steps of this frame, such as the drag vector, then see an object being dragged.
        // Grab has already called DragTo, so returning here loses no movement.
        if (dragObject) dragState = DragState::Moveable;
        return;
    }
    if (!dragObject) return;
    // Covers the release too: dragState falls back to None in the frame after the button comes up,
    // and the object is dropped then.
    if (dragState != DragState::Moveable || !KeepsHold()) {
        LetGo();
        return;
    }
    // Led here, first in the frame, so everything after reads the object where the finger is.
    if (const engine::Camera* camera = engine::Camera::main()) dragObject->DragTo(mousePosition, *camera);
}

bool PlayerInput::IsDragObjectHeld() const { return dragObject.Get() != nullptr; }

bool PlayerInput::KeepsHold() const {
    const DragBase* held = dragObject.Get();
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Without settings the default length from InputSettings is used, so the reach test still has
    // a limit.
    const float reach = settings ? settings->moveableRaycastLength : InputSettings{}.moveableRaycastLength;
    return held && held->isHeld && held->IsOnScreen() && held->IsCloseToCamera(reach);
}

void PlayerInput::Grab() {
    // Called with something already held, this releases it and grabs nothing.
    if (dragObject) {
        LetGo();
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!canDragMoveable || !camera || !settings) return;
    // Cleared before the search, so a press that hits nothing is used up as well: sliding a held
    // pointer onto an object doesn't pick it up. UpdateInput sets it again in the next Normal
    // frame.
    canDragMoveable = false;
    const std::uint32_t mask = engine::Layers::Bit(engine::Layers::NameToLayer(settings->hotspotLayer));
    DragBase* found = nullptr;
    engine::Vector3 point;
    engine::RaycastHit hit;
    // Aimed where the pointer was a frame ago (where the finger went down, on the first frame of
    // a hold), so the movement of the frame that starts the hold is part of the drag.
    const engine::Vector2 pressedAt = lastMousePosition;
    const engine::Ray ray = engine::Physics::ScreenPointToRay(*camera, pressedAt);
    if (engine::Physics::Raycast(ray, settings->moveableRaycastLength, mask, hit) && hit.collider) {
        found = hit.collider->GetComponent<DragBase>();
        point = hit.point;
    }
    // Also reached when the ray hit a collider without a DragBase, so that collider doesn't hide a
    // flat one.
    if (!found) {
        // A 2D room: the flat collider under the pointer, in its object's plane.
        const engine::Vector3 world = camera->ScreenToWorldPoint({pressedAt.x, pressedAt.y, 0});
        if (engine::Collider2D* flat = engine::Physics2D::OverlapPoint({world.x, world.y}, mask)) {
            found = flat->GetComponent<DragBase>();
            point = {world.x, world.y, flat->transform().position().z};
        }
    }
    if (!found || !found->PlayerIsWithinBoundary()) return;
    dragObject = found;
    found->Grab(point);
    // Gives Drag a starting point, so camera movement from before the grab adds no force.
    lastCameraPosition = camera->transform().position();
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnGrabMoveable(found);
    found->DragTo(mousePosition, *camera);
}

void PlayerInput::LetGo() {
    DragBase* held = dragObject.Get();
    // Cleared before the calls below, so code they run finds nothing held, and a nested LetGo
    // returns at once.
    dragObject.Reset();
    if (!held) return;
    held->LetGo();
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnDropMoveable(held);
}

void PlayerInput::_FixedUpdate() {
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (mouseState == MouseState::HeldDown && dragState == DragState::None && state && state->CanInteract() &&
        !InputServices::IsMouseOverMenu()) {
        return;
    }
    // The physics half of a drag: UpdateDrag leads the object by DragTo each frame, and this adds
    // force on each physics step. A failed hold is only skipped here; releasing it is left to
    // UpdateDrag.
    if (dragState == DragState::Moveable && KeepsHold()) Drag();
}

void PlayerInput::Drag() {
    DragBase* held = dragObject.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (!held || !camera) return;
    const engine::Transform& view = camera->transform();
    // Pointer movement becomes a force in the camera's plane: moving right pushes along the
    // camera's right, moving up along its up.
    engine::Vector3 force = view.right() * deltaDragMouse.x + view.up() * deltaDragMouse.y;
    if (held->invertInput) force = force * -1.0f;
    // Adds the camera's travel since the last step, so the object keeps up with a moving view. A
    // travel of 0.01 with an influence of 0.5 adds 500. It comes after the inversion, so
    // invertInput doesn't turn it round.
    if (held->playerMovementInfluence > 0)
        force = force + (view.position() - lastCameraPosition) * (100000.0f * held->playerMovementInfluence);
    // The factor is 1 at a physics step of 0.02 s and 2 at 0.01 s.
    force = force * (1.0f / (engine::Time::fixedDeltaTime() * 50));
    dragForce = force;
    held->ApplyDragForce(force, {mousePosition.x, mousePosition.y, 0},
                         engine::Vector3::Distance(view.position(), held->transform().position()));
    lastCameraPosition = view.position();
}

void PlayerInput::UpdateDragLine() {
    // A zero end point means no line to DrawDragLine. Listeners get an event in each call, with
    // two zero points when there is no line.
    dragEndPosition = Vector2::zero();
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    EventManager* events = ViriZeredoz::eventManager();
    if (dragState == DragState::Player && settings && settings->movementMethod != MovementMethod::StraightToCursor) {
        dragEndPosition = GetInvertedMouse();
        if (events) events->Call_OnUpdateDragLine(dragStartPosition, dragEndPosition);
    } else if (events) {
        events->Call_OnUpdateDragLine(Vector2::zero(), Vector2::zero());
    }
}

void PlayerInput::DrawDragLine() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || !settings->drawDragLine) return;
    if (Vector2::ExactlyEqual(dragEndPosition, Vector2::zero())) return;
    InputServices::DrawLine(dragStartPosition, dragEndPosition, settings->dragLineWidth, settings->dragLineColor);
}

// ---- queries ----

Vector2 PlayerInput::GetInvertedMouse() const { return {mousePosition.x, ScreenHeight() - mousePosition.y}; }

bool PlayerInput::IsDragMoveSpeedOverWalkThreshold() const {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // dragSpeed is the length of the drag in pixels, not a rate: a walk threshold of 5 is passed
    // beyond 50 pixels.
    return settings && dragSpeed > settings->dragWalkThreshold * 10;
}

void PlayerInput::ResetClick() {
    // Starts the lockout that BeginTap checks, as if a click had just been made.
    clickTime = clickDelay;
    hasUnclickedSinceClick = false;
}

bool PlayerInput::IsCursorReadable() const {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // On a touch screen with no click or hold there is no finger to give a position. The
    // exceptions below are a selected item that is moved by dragging and a cursor that stays where
    // it was pushed.
    if (!settings || settings->inputMethod != InputMethod::TouchScreen || mouseState != MouseState::Normal) return true;
    return (InputServices::IsItemSelected() && settings->inventoryDragDrop) || CanDragCursor(*settings);
}

void PlayerInput::SetSimulatedCursorPosition(Vector2 position) {
    // A locked cursor keeps its centre position.
    if (!cursorIsLocked) mousePosition = position;
}

bool PlayerInput::WasTakenByUI() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events || !events->isActiveAndEnabled()) return false;
    // Only the left pointer's data is read, whatever the kind of click. On the release frame the
    // pressed object is looked up in lastPress, in the other states in pointerPress.
    const engine::PointerEventData& data = events->GetPointerEventData(engine::PointerButton::Left);
    if (data.pressState == engine::PressState::Pressed) return data.pointerPress.Get() != nullptr;
    if (data.pressState == engine::PressState::Released) return data.lastPress.Get() != nullptr;
    return data.pressed && data.pointerPress.Get() != nullptr;
}

bool PlayerInput::ActiveArrowsDisablingHotspots() const {
    const ArrowPrompt* prompt = activeArrows.Get();
    return prompt && prompt->disableHotspots;
}

// A choice consumes the tap, so nothing later in the frame also acts on it.
void PlayerInput::UpdateActiveArrows(const SettingsManager& settings) {
    ArrowPrompt* prompt = activeArrows.Get();
    if (!prompt) return;
    // Vertical is negated because drags are measured with y growing downwards, and both sources
    // have to agree for the prompt.
    Vector2 v(InputGetAxis("Horizontal"), -InputGetAxis("Vertical"));
    if (settings.inputMethod == InputMethod::TouchScreen && dragState == DragState::ScreenArrows) {
        // With thresholds of 20 and 5 a drag of 100 pixels to the right becomes (1, 0). A
        // threshold of 0 would divide by zero, so it gives no direction.
        v = settings.dragRunThreshold > 0 && settings.dragWalkThreshold > 0
                ? dragVector * (1.0f / settings.dragRunThreshold / settings.dragWalkThreshold)
                : Vector2::zero();
    }
    const bool tapped = mouseState == MouseState::SingleClick;
    const bool wasOn = prompt->isOn;
    prompt->ProcessInput(v, settings.inputMethod == InputMethod::MouseAndKeyboard, tapped, GetInvertedMouse());
    // A prompt that was on and is off after the tap has taken it as a choice. A tap that leaves it
    // on stays available to others.
    if (tapped && wasOn && !prompt->isOn) ResetMouseClick();
}

bool PlayerInput::IsInConversation(bool alsoPendingOption) const {
    return activeConversation || (alsoPendingOption && pendingOptionConversation);
}

// ---- named inputs ----

bool PlayerInput::ConsumeSimulatedButton(const std::string& name) {
    if (menuButtonInput.empty() || menuButtonInput != name || menuInput != SimulateInputType::Button) return false;
    const bool pressed = menuButtonValue > 0;
    // Clearing the name makes the press single-use: the first reader gets true, and a second one
    // in the same frame gets false.
    menuButtonInput.clear();
    return pressed;
}

bool PlayerInput::InputGetButtonDown(const std::string& name, bool showError) {
    if (name.empty()) return false;
    // A delegate answers alone: neither the platform nor a simulated press is looked at after it.
    if (InputGetButtonDownDelegate) return InputGetButtonDownDelegate(name);
    bool defined = true;
    // A real press returns first and leaves a simulated one of the same name waiting.
    if (Input::GetButtonDown(name, &defined)) return true;
    if (!defined && showError) {
        KelvDebug::LogWarning("Cannot find Input button '" + name +
                              "' - please define it in the game's input settings (\"inputs\" of game.json).");
    }
    return ConsumeSimulatedButton(name);
}

bool PlayerInput::InputGetButton(const std::string& name) {
    if (name.empty()) return false;
    if (InputGetButtonDelegate) return InputGetButtonDelegate(name);
    if (Input::GetButton(name)) return true;
    return ConsumeSimulatedButton(name);
}

bool PlayerInput::InputGetButtonUp(const std::string& name) {
    if (name.empty()) return false;
    if (InputGetButtonUpDelegate) return InputGetButtonUpDelegate(name);
    return Input::GetButtonUp(name);
}

float PlayerInput::InputGetAxis(const std::string& name) {
    if (name.empty()) return 0;
    if (InputGetAxisDelegate) return InputGetAxisDelegate(name);
    const float platform = Input::GetAxis(name);
    // A real deflection wins over the simulated one. Unlike a button, a simulated axis stays
    // readable until its time runs out or another input replaces it.
    if (!engine::Mathf::Approximately(platform, 0)) return platform;
    if (!menuButtonInput.empty() && menuButtonInput == name && menuInput == SimulateInputType::Axis)
        return menuButtonValue;
    return 0;
}

float PlayerInput::InputGetAxisRaw(const std::string& name) {
    if (name.empty()) return 0;
    // Shares its delegate with InputGetAxis, so with one set both return the same value.
    if (InputGetAxisDelegate) return InputGetAxisDelegate(name);
    const float platform = Input::GetAxisRaw(name);
    if (!engine::Mathf::Approximately(platform, 0)) return platform;
    if (!menuButtonInput.empty() && menuButtonInput == name && menuInput == SimulateInputType::Axis)
        return menuButtonValue;
    return 0;
}

bool PlayerInput::InputGetMouseButton(int button) {
    if (InputGetMouseButtonDelegate) return InputGetMouseButtonDelegate(button);
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Turning defaultMouseClicks off silences the platform's buttons only for mouse and keyboard;
    // a delegate and the other input methods are not affected.
    if (settings && settings->inputMethod == InputMethod::MouseAndKeyboard && !settings->defaultMouseClicks)
        return false;
    return Input::GetMouseButton(button);
}

bool PlayerInput::InputGetMouseButtonDown(int button) {
    if (InputGetMouseButtonDownDelegate) return InputGetMouseButtonDownDelegate(button);
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (settings && settings->inputMethod == InputMethod::MouseAndKeyboard && !settings->defaultMouseClicks)
        return false;
    return Input::GetMouseButtonDown(button);
}

Vector2 PlayerInput::InputMousePosition(bool cursorLocked) {
    // The delegate is told about the lock and has to centre the pointer itself if it wants that.
    if (InputMousePositionDelegate) return InputMousePositionDelegate(cursorLocked);
    if (cursorLocked) return {ScreenWidth() / 2, ScreenHeight() / 2};
    return Input::mousePosition();
}

Vector2 PlayerInput::InputTouchPosition() {
    if (InputTouchPositionDelegate) return InputTouchPositionDelegate();
    return Input::touchCount() > 0 ? Input::GetTouch(0).position : Vector2::zero();
}

engine::TouchPhase PlayerInput::InputTouchPhase(int index) {
    if (InputGetTouchPhaseDelegate) return InputGetTouchPhaseDelegate(index);
    return Input::GetTouch(index).phase;
}

bool PlayerInput::InputAnyKey() const { return !menuButtonInput.empty() || Input::anyKey(); }

void PlayerInput::SimulateInput(SimulateInputType type, const std::string& name, float value) {
    if (name.empty()) return;
    // There is one slot, so a new simulated input replaces one still waiting. The given value
    // matters for axes only; a button is stored as 1.
    menuInput = type;
    menuButtonInput = name;
    menuButtonValue = type == SimulateInputType::Button ? 1.0f : value;
    menuButtonTimeLeft = kSimulationSeconds;
}

// ---- time ----

bool PlayerInput::IsPausedState() const { return CurrentState() == GameState::Paused; }

void PlayerInput::SetTimeScale(float value) {
    // Written this way round, the test also rejects NaN.
    if (!(value > 0)) return;
    // While paused the value is only remembered, so the pause's own time scale isn't overwritten.
    timeScale = value;
    if (!IsPausedState()) engine::Time::SetTimeScale(value);
}

void PlayerInput::SetTimeCurve(const engine::AnimationCurve& curve) {
    timeCurve = curve;
    // The curve is read from its time 0 at this moment; its first value is applied by the next
    // UpdateInput.
    changeTimeStart = engine::Time::time();
}

float PlayerInput::GetDeltaTime() const {
    const float dt = engine::Time::deltaTime();
    // A paused or frozen frame counts as 0.02 s, so click delays and simulated inputs still run
    // out in a paused game.
    if (dt <= 0 || IsPausedState()) return 0.02f;
    return dt;
}

// ---- saving ----

void PlayerInput::SaveMainData(MainData& mainData) const {
    mainData.timeScale = timeScale;
    const ArrowPrompt* prompt = activeArrows.Get();
    const ConstantID* id = prompt ? prompt->gameObject().GetComponent<ConstantID>() : nullptr;
    // 0 stands for no prompt, and also for a prompt without a ConstantID, which can't be found
    // again on loading.
    mainData.activeArrows = id ? id->constantID : 0;
    const ConstantID* conversationID =
        activeConversation ? activeConversation->gameObject().GetComponent<ConstantID>() : nullptr;
    mainData.activeConversation = conversationID ? conversationID->constantID : 0;
    mainData.canKeyboardControlMenusDuringGameplay = canKeyboardControlMenusDuringGameplay;
    // 1 on, 2 off; 0 is left for saves made before the state was written ("leave as is").
    mainData.toggleCursorState = toggleCursorOn ? 1 : 2;
}

void PlayerInput::LoadMainData(const MainData& mainData) {
    activeArrows.Reset();
    if (const ConstantID* id = ConstantID::FindFirst(mainData.activeArrows, engine::SceneManager::GetActiveScene())) {
        if (ArrowPrompt* prompt = id->gameObject().GetComponent<ArrowPrompt>()) prompt->TurnOn();
    }
    engine::GameObject* conversationObject =
        mainData.activeConversation != 0 ? ConstantIDLookup::Find(mainData.activeConversation) : nullptr;
    // Id 0, an object that isn't found and one without a Conversation all end with no active
    // conversation.
    activeConversation = conversationObject ? conversationObject->GetComponent<Conversation>() : nullptr;
    pendingOptionConversation = nullptr;
    // Only the field is set; the engine's time scale is not changed here.
    timeScale = mainData.timeScale;
    canKeyboardControlMenusDuringGameplay = mainData.canKeyboardControlMenusDuringGameplay;
    if (mainData.toggleCursorState >= 1) toggleCursorOn = mainData.toggleCursorState == 1;
}

void PlayerInput::SavePlayerData(PlayerData& playerData) const {
    playerData.playerUpLock = isUpLocked;
    playerData.playerDownLock = isDownLocked;
    playerData.playerLeftlock = isLeftLocked;
    playerData.playerRightLock = isRightLocked;
    playerData.playerRunLock = static_cast<int>(runLock);
    playerData.playerFreeAimLock = freeAimLock;
}

void PlayerInput::LoadPlayerData(const PlayerData& playerData) {
    isUpLocked = playerData.playerUpLock;
    isDownLocked = playerData.playerDownLock;
    isLeftLocked = playerData.playerLeftlock;
    isRightLocked = playerData.playerRightLock;
    // Numbers outside 0 to 3 are pulled to the nearest end before the cast, so 7 becomes 3.
    runLock = static_cast<PlayerMoveLock>(std::clamp(playerData.playerRunLock, 0, 3));
    freeAimLock = playerData.playerFreeAimLock;
}

void PlayerInput::ReturnToGameplayAfterLoad() {
    pendingOptionConversation = nullptr;
    if (StateHandler* state = ViriZeredoz::stateHandler()) {
        // Depends on LoadMainData having restored activeConversation: a game saved in a
        // conversation goes back to its options.
        state->gameState(IsInConversation() ? GameState::DialogOptions : GameState::Normal);
    }
    // Keeps a click made before or during loading from acting on the loaded scene.
    mouseState = MouseState::Normal;
}

}  // namespace Kelv
