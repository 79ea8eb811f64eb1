#pragma once
// ArrowPrompt: up to four arrows at the screen's edges; choosing one runs the list linked to it.
// Shown by the message TurnOn, hidden by TurnOff.
//
// States: off (alpha 0) -> TurnOn -> fading in (the input service's active prompt, not yet
// accepting) -> on (isOn, from the fixed step in which alpha reaches 0.95) -> a choice ->
// fading out with the chosen arrow growing (no longer active; its list has already started)
// -> off. TurnOff returns to off from any state at once.
//
// - Fades advance once per fixed step (alpha +-0.05, the chosen arrow +0.005 screen widths).
//   A prompt runs at most one fade: TurnOn and a choice stop the fade that runs before they
//   start theirs, so alpha never moves twice per step nor ends opposite to isOn.
// - Only one prompt is active at a time. A second TurnOn elsewhere takes over; the first keeps
//   being drawn until turned off. Turning a prompt off (or answering it) releases the input
//   service only when it is the active one, so it never deafens the prompt that took over.
// - A choice counts only while isOn and before any other choice; a prompt without present
//   arrows ignores TurnOn. Arrows without a picture are not drawn but can still be chosen.
// - Layout: each arrow's rectangle is centred at a fraction of the screen (edges scaled by
//   positionFactor), its size measured in screen widths (scaled by scaleFactor), then kept
//   inside the forced aspect ratio. Pixels from the top left.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/ActionList.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/media/Rect.h"

namespace engine {
class Texture;
}

namespace Kelv {

class ActionListAsset;
class Cutscene;
class PlayerInput;
class SettingsManager;

enum class ArrowPromptType : int { KeyOnly = 0, ClickOnly = 1, KeyAndClick = 2 };
BOOST_DESCRIBE_ENUM(ArrowPromptType, KeyOnly, ClickOnly, KeyAndClick)
enum class Kelv_Direction : int { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
BOOST_DESCRIBE_ENUM(Kelv_Direction, None, Up, Down, Left, Right)

struct Arrow {
    bool isPresent = false;
    engine::Ref<Cutscene> linkedCutscene;
    ActionListAsset* linkedActionList = nullptr;
    engine::Texture* texture = nullptr;
    // Where the arrow was last laid out; empty until then.
    engine::Rect rect;

    // Runs the scene list (InScene) or the asset (AssetFile) when one is set.
    void Run(ActionListSource source) const;
    // The picture stretched over rect at that opacity; nothing without a picture or a layout.
    void Draw(float alpha) const;

    BOOST_DESCRIBE_CLASS(Arrow, (), (isPresent, linkedCutscene, linkedActionList, texture), (), ())
};

class ArrowPrompt : public engine::Component {
public:
    static constexpr float kArrowScale = 0.05f;

    ActionListSource source = ActionListSource::InScene;
    ArrowPromptType arrowPromptType = ArrowPromptType::KeyAndClick;
    Arrow upArrow, downArrow, leftArrow, rightArrow;
    bool disableHotspots = true;
    float positionFactor = 1;
    float scaleFactor = 1;
    bool isOn = false;
    Kelv_Direction directionToAnimate = Kelv_Direction::None;
    float alpha = 0;
    float arrowSize = kArrowScale;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void TurnOn();
    void TurnOff();
    void DoUp() { Choose(Kelv_Direction::Up); }
    void DoDown() { Choose(Kelv_Direction::Down); }
    void DoLeft() { Choose(Kelv_Direction::Left); }
    void DoRight() { Choose(Kelv_Direction::Right); }
    // Stops taking input: isOn false, and the input service lets go when this is its prompt.
    void Disable();

    // The input service's per-frame turn while this prompt is active: keys, stick or drag
    // (the vector `v`, already in threshold units for a drag), then a tap at `tapPosition`
    // (top-left pixels) when `tapped`.
    void ProcessInput(engine::Vector2 v, bool keyboard, bool tapped, engine::Vector2 tapPosition);

    void DrawArrows();
    engine::Rect GetUpRect(float scale) const;
    engine::Rect GetDownRect(float scale) const;
    engine::Rect GetLeftRect(float scale) const;
    engine::Rect GetRightRect(float scale) const;

    bool HasAnyArrow() const;
    bool IsFading() const { return fade.IsRunning(); }

    BOOST_DESCRIBE_CLASS(ArrowPrompt, (),
                         (source, arrowPromptType, upArrow, downArrow, leftArrow, rightArrow, disableHotspots,
                          positionFactor, scaleFactor),
                         (), ())

private:
    void Choose(Kelv_Direction direction);
    Arrow& ArrowOf(Kelv_Direction direction);
    engine::Rect Layout(float cx, float cy, float w, float h) const;
    void StartFade(engine::Routine routine);
    engine::Routine FadeIn();
    engine::Routine FadeOut(Kelv_Direction direction);

    engine::RoutineHandle fade;
};

}  // namespace Kelv
