/*
 * Shows up to four direction arrows, lets the player pick one by direction input or by tapping,
 * and runs the list linked to it. TurnOn makes this prompt the player input's active one and fades
 * it in; input counts only after that fade sets isOn. Choose then fades the prompt out, releases
 * it and runs the arrow's list. One routine handle serves both fades, so starting either stops the
 * other. DrawArrows also stores the rectangles that ProcessInput tests taps against.
 */
#include "input/ArrowPrompt.h"

#include <algorithm>

#include "actions/ActionListAsset.h"
#include "actions/Cutscene.h"
#include "camera/MainCamera.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Math.h"
#include "engine/media/DrawList.h"
#include "engine/media/Screen.h"
#include "input/PlayerInput.h"

namespace Kelv {

// ---- Arrow ----

void Arrow::Run(ActionListSource source) const {
    // The prompt's source decides which link is used. An empty link does nothing, though the
    // prompt still fades out as for any choice.
    if (source == ActionListSource::InScene) {
        if (Cutscene* list = linkedCutscene.Get()) list->Interact();
    } else if (linkedActionList) {
        linkedActionList->Interact();
    }
}

void Arrow::Draw(float alpha) const {
    if (!texture || !(rect.width > 0) || !(rect.height > 0)) return;
    engine::DrawList::AddOverlay(texture, rect, engine::Color(1, 1, 1, alpha));
}

// ---- registration ----

void ArrowPrompt::Start() {
    // OnEnable skips registration if there is no state handler at that moment; Start tries again,
    // so Register may be called twice for the same prompt.
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void ArrowPrompt::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void ArrowPrompt::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

// ---- showing and hiding ----

bool ArrowPrompt::HasAnyArrow() const {
    return upArrow.isPresent || downArrow.isPresent || leftArrow.isPresent || rightArrow.isPresent;
}

void ArrowPrompt::TurnOn() {
    if (!HasAnyArrow()) return;
    if (PlayerInput* input = ViriZeredoz::playerInput()) input->activeArrows = engine::Ref<ArrowPrompt>(this);
    // FadeOut leaves its direction set. Without this reset, Choose would reject every input after
    // the first choice.
    directionToAnimate = Kelv_Direction::None;
    arrowSize = kArrowScale;
    StartFade(FadeIn());
}

// Hides the arrows at once: the running fade is stopped so that it cannot raise alpha or set isOn
// afterwards.
void ArrowPrompt::TurnOff() {
    Disable();
    StopRoutine(fade);
    fade = {};
    alpha = 0;
}

void ArrowPrompt::Disable() {
    // Another prompt may have become the active one since; its registration must not be cleared
    // here.
    if (PlayerInput* input = ViriZeredoz::playerInput(); input && input->activeArrows.Get() == this) {
        input->activeArrows.Reset();
    }
    isOn = false;
}

void ArrowPrompt::StartFade(engine::Routine routine) {
    StopRoutine(fade);
    fade = StartRoutine(std::move(routine));
}

engine::Routine ArrowPrompt::FadeIn() {
    alpha = 0;
    // Alpha rises by 0.05 per fixed step, so the fade takes about twenty steps, and the remainder
    // is snapped to 1 below.
    while (alpha < 0.95f) {
        co_await engine::NextFixedStep{};
        alpha = engine::Mathf::Clamp01(alpha + 0.05f);
    }
    alpha = 1;
    // Choose refuses input until this point, so an arrow cannot be picked while it is still fading
    // in.
    isOn = true;
}

engine::Routine ArrowPrompt::FadeOut(Kelv_Direction direction) {
    alpha = 1;
    arrowSize = kArrowScale;
    directionToAnimate = direction;
    while (alpha > 0.05f) {
        co_await engine::NextFixedStep{};
        // The chosen arrow grows while it fades, by roughly 0.1 in scale over the whole fade.
        arrowSize += 0.005f;
        alpha = engine::Mathf::Clamp01(alpha - 0.05f);
    }
    alpha = 0;
}

// ---- choosing ----

Arrow& ArrowPrompt::ArrowOf(Kelv_Direction direction) {
    switch (direction) {
        case Kelv_Direction::Down: return downArrow;
        case Kelv_Direction::Left: return leftArrow;
        case Kelv_Direction::Right: return rightArrow;
        // None also ends up here, so callers rule it out before asking for an arrow.
        default: return upArrow;
    }
}

void ArrowPrompt::Choose(Kelv_Direction direction) {
    // A direction still set from an earlier choice, or a fade-in not yet finished, blocks the
    // choice.
    if (direction == Kelv_Direction::None || directionToAnimate != Kelv_Direction::None || !isOn) return;
    const Arrow& arrow = ArrowOf(direction);
    if (!arrow.isPresent) return;
    // The fade-out and the release come before Run. If the list turned this prompt on again, doing
    // them afterwards would cancel the new fade-in and drop the prompt from the player input.
    StartFade(FadeOut(direction));
    Disable();
    arrow.Run(source);
}

void ArrowPrompt::ProcessInput(engine::Vector2 v, bool keyboard, bool tapped, engine::Vector2 tapPosition) {
    if (arrowPromptType != ArrowPromptType::ClickOnly && (v.x != 0 || v.y != 0)) {
        // A key counts from a slight deflection, while other input has to be pushed almost fully:
        // 0.5 picks an arrow from the keyboard but not otherwise.
        const float t = keyboard ? 0.05f : 0.95f;
        if (v.x > t) {
            DoRight();
        } else if (v.x < -t) {
            // Horizontal input is tested first and wins on a diagonal. Negative y means up.
            DoLeft();
        } else if (v.y < -t) {
            DoUp();
        } else if (v.y > t) {
            DoDown();
        }
    }
    // A tap may follow a direction in the same call. If that direction was accepted, Choose has
    // already cleared isOn and ignores the tap.
    if (arrowPromptType == ArrowPromptType::KeyOnly || !tapped) return;
    // The rectangles are those last laid out by DrawArrows, so taps follow what was drawn.
    if (upArrow.rect.Contains(tapPosition)) {
        DoUp();
    } else if (downArrow.rect.Contains(tapPosition)) {
        DoDown();
    } else if (leftArrow.rect.Contains(tapPosition)) {
        DoLeft();
    } else if (rightArrow.rect.Contains(tapPosition)) {
        DoRight();
    }
}

// ---- drawing ----

engine::Rect ArrowPrompt::Layout(float cx, float cy, float w, float h) const {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // cx and cy are the centre as fractions of the screen, but both sizes scale with the screen
    // width, which keeps an arrow's shape at any aspect. At 1920 by 1080, a centre of (0.5, 0.1)
    // and a size of 0.1 by 0.05 give 192 by 96 pixels at (864, 60).
    const engine::Rect rect(cx * width - w * width / 2, cy * height - h * width / 2, w * width, h * width);
    const MainCamera* camera = ViriZeredoz::mainCamera();
    return camera ? camera->LimitMenuToAspect(rect) : rect;
}

engine::Rect ArrowPrompt::GetUpRect(float scale) const {
    const float s = scale * scaleFactor;
    return Layout(0.5f, 0.1f * positionFactor, 2 * s, s);
}

engine::Rect ArrowPrompt::GetDownRect(float scale) const {
    // Mirrors the up arrow: with positionFactor 1 the centres lie at 0.1 and 0.9 of the height.
    const float s = scale * scaleFactor;
    return Layout(0.5f, 1 - 0.1f * positionFactor, 2 * s, s);
}

engine::Rect ArrowPrompt::GetLeftRect(float scale) const {
    const float s = scale * scaleFactor;
    return Layout(0.1f * positionFactor, 0.5f, s, 2 * s);
}

engine::Rect ArrowPrompt::GetRightRect(float scale) const {
    const float s = scale * scaleFactor;
    return Layout(1 - 0.1f * positionFactor, 0.5f, s, 2 * s);
}

void ArrowPrompt::DrawArrows() {
    // At zero alpha nothing is laid out, so the rectangles keep their last values.
    if (!(alpha > 0)) return;
    const auto layOut = [this](Kelv_Direction direction, float scale) {
        Arrow& arrow = ArrowOf(direction);
        switch (direction) {
            case Kelv_Direction::Up: arrow.rect = GetUpRect(scale); break;
            case Kelv_Direction::Down: arrow.rect = GetDownRect(scale); break;
            case Kelv_Direction::Left: arrow.rect = GetLeftRect(scale); break;
            case Kelv_Direction::Right: arrow.rect = GetRightRect(scale); break;
            case Kelv_Direction::None: break;
        }
    };
    if (directionToAnimate == Kelv_Direction::None) {
        for (Kelv_Direction d : {Kelv_Direction::Up, Kelv_Direction::Down, Kelv_Direction::Left, Kelv_Direction::Right}) {
            if (ArrowOf(d).isPresent) layOut(d, kArrowScale);
        }
    } else {
        // After a choice only the picked arrow is laid out again, with its growing size; the
        // others fade in their last rectangles.
        layOut(directionToAnimate, arrowSize);
    }
    for (const Arrow* arrow : {&upArrow, &downArrow, &leftArrow, &rightArrow}) arrow->Draw(alpha);
}

}  // namespace Kelv
