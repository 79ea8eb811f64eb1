#pragma once
// PlayerInput: the player's raw input, turned once a frame (UpdateInput, first in the state
// owner's pass) into the framework's pointer model that everything later in the frame reads.
//
// - mousePosition: pixels, origin BOTTOM-LEFT (on a touch screen, where the finger is or was).
//   dragStartPosition, dragEndPosition and dragVector are TOP-LEFT (GetInvertedMouse()).
// - mouseState, the click of this frame: SingleClick on the frame a tap begins, DoubleClick
//   within the double-tap window, RightClick for a second finger, HeldDown while held, LetGo for
//   one frame after a hold that started no drag. A reader that acts on a click resets it
//   (ResetMouseClick), so no later reader in the frame acts again. The UI is served before this
//   (the UI-events phase): a press a canvas button took is not a click here at all (see
//   WasTakenByUI below), so a tap on a button over a hotspot never also uses the hotspot, and
//   the tap timers stay as they were.
// - Tap timers: a tap loads clickTime (no new single tap until it runs out) and doubleClickTime
//   (the double-tap window); both fall by 4 x GetDeltaTime() a frame, so they run in pause menus.
// - Named buttons and axes go through InputGet*: the override hooks first, then the platform,
//   then the simulated input. A simulated button press is seen by exactly one button query; a
//   simulated axis by every axis query of its name while the platform's value is about 0.
//   Decided: a simulation ends after 0.1 s counted with GetDeltaTime (0.02 a paused frame),
//   not game time, so a press simulated from a pause menu cannot linger until the pause ends.
// - Time scale: SetTimeScale ignores values <= 0 and, while paused, only stores the value. A
//   time curve is followed from the game time it was set until its last key; a curve without
//   keys counts as none, so nothing waits on it forever.
// - Touch delta time 0 (a first report) moves the drag cursor by the raw displacement.
// - The drag-camera test measures the 10 pixels from dragStartPosition in the same top-left
//   system as dragStartPosition.
// - Without a state owner or settings only the drag-line step runs; the drag line reads the
//   settings only when they exist.

#include <functional>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/media/AnimationCurve.h"
#include "engine/media/Input.h"
#include "input/ActiveInput.h"
#include "input/LerpUtils.h"
#include "input/MouseState.h"

namespace Kelv {

class ArrowPrompt;
class Conversation;
class DragBase;
class SettingsManager;
struct MainData;
struct PlayerData;

enum class DragState : int {
    None = 0,
    Player = 1,
    Inventory = 2,
    PreInventory = 3,
    Menu = 4,
    ScreenArrows = 5,
    Moveable = 6,
    _Camera = 7
};
enum class ForceGameplayCursor : int { None = 0, KeepLocked = 1, KeepUnlocked = 2 };
enum class PlayerMoveLock : int { Free = 0, AlwaysWalk = 1, AlwaysRun = 2, NoChange = 3 };

class Container;

class PlayerInput : public engine::Component {
public:
    using InputButtonDelegate = std::function<bool(const std::string&)>;
    using InputAxisDelegate = std::function<float(const std::string&)>;
    using InputMouseButtonDelegate = std::function<bool(int)>;
    using InputMouseDelegate = std::function<engine::Vector2(bool)>;
    using InputTouchDelegate = std::function<engine::Vector2()>;
    using InputTouchPhaseDelegate = std::function<engine::TouchPhase(int)>;

    static constexpr float kSimulationSeconds = 0.1f;

    // ---- fields ----
    engine::AnimationCurve timeCurve;  // no keys: none
    float changeTimeStart = 0;
    MouseState mouseState = MouseState::Normal;
    DragState dragState = DragState::None;
    float timeScale = 1;
    bool isUpLocked = false, isDownLocked = false, isLeftLocked = false, isRightLocked = false;
    // The container opened last (Container.Interact); cleared when its menu closes.
    engine::Ref<Container> activeContainer;
    bool freeAimLock = false;
    bool isJumpLocked = false;
    bool canKeyboardControlMenusDuringGameplay = false;
    PlayerMoveLock runLock = PlayerMoveLock::Free;
    std::string skipMovieKey;
    float clickDelay = 0.3f;
    float doubleClickDelay = 1.0f;
    std::string dragOverrideInput;
    float clickTime = 0;
    float doubleClickTime = 0;
    bool hasUnclickedSinceClick = false;
    bool lastClickWasDouble = false;
    float lastclickTime = 0;
    std::string menuButtonInput;
    float menuButtonValue = 0;
    SimulateInputType menuInput = SimulateInputType::Button;
    float menuButtonTimeLeft = 0;
    engine::Vector2 mousePosition;
    engine::Vector2 dragStartPosition;
    engine::Vector2 dragEndPosition;
    float dragSpeed = 0;
    engine::Vector2 dragVector;
    float touchTime = 0;
    float touchThreshold = 0.2f;
    engine::Vector2 freeAim;
    bool toggleCursorOn = false;
    bool cursorIsLocked = false;
    ForceGameplayCursor forceGameplayCursor = ForceGameplayCursor::None;
    bool canDragMoveable = false;
    engine::Vector2 lastMousePosition;
    bool resetMouseDelta = false;
    engine::Vector2 deltaDragMouse;
    // The draggable held: grabbed by a press that starts no other drag, led by the pointer every
    // frame of the input step, let go when the drag ends, the game leaves gameplay or it stops
    // counting itself held, leaves the screen or the reach of the camera.
    engine::Ref<DragBase> dragObject;
    engine::Vector3 lastCameraPosition;
    engine::Vector3 dragForce;
    bool mouseIsOnScreen = true;
    // The arrow prompt that takes choices (ArrowPrompt sets and clears it); saved by the constant
    // ID of its object.
    engine::Ref<ArrowPrompt> activeArrows;
    // The conversation whose options are shown, and one about to show a chosen option's response.
    engine::Ref<Conversation> activeConversation;
    engine::Ref<Conversation> pendingOptionConversation;

    InputButtonDelegate InputGetButtonDownDelegate, InputGetButtonUpDelegate, InputGetButtonDelegate;
    InputAxisDelegate InputGetAxisDelegate;
    InputMouseButtonDelegate InputGetMouseButtonDelegate, InputGetMouseButtonDownDelegate;
    InputMouseDelegate InputMousePositionDelegate;
    InputTouchDelegate InputTouchPositionDelegate;
    InputTouchPhaseDelegate InputGetTouchPhaseDelegate;
    InputMouseDelegate InputGetFreeAimDelegate;
    LerpUtils::Vector2Lerp freeAimLerp{false};

    // ---- entry points ----
    void OnAwake();
    void UpdateInput();
    void UpdateDirectInput() {}
    void DetectConversationInputs() {}
    // Each physics step: the drag force on the held object.
    void _FixedUpdate();
    void DrawConversationKeys() {}
    void DrawDragLine();

    // ---- pointer and click queries ----
    engine::Vector2 GetMousePosition() const { return mousePosition; }
    engine::Vector2 GetInvertedMouse() const;
    MouseState GetMouseState() const { return mouseState; }
    void ResetMouseClick() { mouseState = MouseState::Normal; }
    DragState GetDragState() const { return dragState; }
    engine::Vector2 GetDragVector() const { return dragState == DragState::_Camera ? deltaDragMouse : dragVector; }
    bool IsDragMoveSpeedOverWalkThreshold() const;
    void ResetDragMovement() { dragSpeed = 0; }
    bool LastClickWasDouble() const { return lastClickWasDouble; }
    bool ClickedRecently(bool checkForDouble) const {
        return lastclickTime > 0 && lastClickWasDouble == checkForDouble;
    }
    bool CanClick() const { return clickTime <= 0; }
    bool CanDoubleClick() const { return doubleClickTime > 0 && clickTime <= 0; }
    // A menu that handled a click calls it.
    void ResetClick();
    void ResetDoubleClick() { doubleClickTime = doubleClickDelay; }
    bool IsMouseOnScreen() const { return mouseIsOnScreen; }
    bool IsCursorReadable() const;
    bool IsCursorLocked() const { return cursorIsLocked; }
    void ToggleCursor() { toggleCursorOn = !toggleCursorOn; }
    void SetInGameCursorState(bool on) { toggleCursorOn = on; }
    bool GetInGameCursorState() const { return toggleCursorOn; }
    void InitialiseCursorLock(int movementMethod);
    void SetSimulatedCursorPosition(engine::Vector2 position);
    bool IsDragObjectHeld() const;
    // Grabs the draggable on the hotspot layer under the pointer (letting go of one held instead).
    void Grab();
    void LetGo();
    float GetDragMovementSlowDown() const { return 1; }
    // This frame's press went to a canvas button (or another UI element that takes presses).
    static bool WasTakenByUI();

    // A conversation is active, or (alsoPendingOption) one is about to run a chosen option.
    bool IsInConversation(bool alsoPendingOption = false) const;
    void EndConversation() { activeConversation = nullptr; }
    bool ActiveArrowsDisablingHotspots() const;

    // ---- named inputs ----
    bool InputGetButtonDown(const std::string& name, bool showError = false);
    bool InputGetButton(const std::string& name);
    bool InputGetButtonUp(const std::string& name);
    float InputGetAxis(const std::string& name);
    float InputGetAxisRaw(const std::string& name);
    bool InputGetMouseButton(int button);
    bool InputGetMouseButtonDown(int button);
    engine::Vector2 InputMousePosition(bool cursorLocked);
    engine::Vector2 InputTouchPosition();
    engine::TouchPhase InputTouchPhase(int index);
    bool InputAnyKey() const;

    // ---- simulated input ----
    void SimulateInputButton(const std::string& name) { SimulateInput(SimulateInputType::Button, name, 1); }
    void SimulateInputAxis(const std::string& name, float value) {
        SimulateInput(SimulateInputType::Axis, name, value);
    }
    void SimulateInput(SimulateInputType type, const std::string& name, float value);
    void StopSimulatingInput() { menuButtonInput.clear(); }

    // ---- time ----
    void SetTimeScale(float value);
    void SetTimeCurve(const engine::AnimationCurve& curve);
    bool HasTimeCurve() const { return timeCurve.length() > 0; }
    float GetDeltaTime() const;

    // ---- saving ----
    void SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);
    void SavePlayerData(PlayerData& playerData) const;
    void LoadPlayerData(const PlayerData& playerData);
    void ReturnToGameplayAfterLoad();

    BOOST_DESCRIBE_CLASS(PlayerInput, (), (clickDelay, doubleClickDelay, dragOverrideInput, touchThreshold), (), ())

private:
    void UpdateTimeCurve();
    void UpdateTouchInput(const SettingsManager& settings);
    void UpdateMouseInput(const SettingsManager& settings);
    void BeginTap(bool keepDragStartOnDouble);
    void SetDoubleClickState();
    void SetDragState(const SettingsManager& settings);
    void UpdateDrag();
    bool wasHeldDown = false;  // the click state was HeldDown last frame
    // The held object still counts itself held, is on screen and within reach of the camera.
    bool KeepsHold() const;
    void Drag();
    void UpdateDragLine();
    void UpdateActiveArrows(const SettingsManager& settings);
    bool ConsumeSimulatedButton(const std::string& name);
    bool IsPausedState() const;
};

}  // namespace Kelv
