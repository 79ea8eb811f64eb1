#pragma once
// SpriteFader: fades its object's drawable (a sprite or a UI graphic; with affectChildren every
// drawable below too) in or out by the alpha of its colour over a time of game time. Red, green
// and blue are never changed.
//
// - A fade runs from the present (or given) alpha at the fade's own rate: a full fade takes
//   fadeTime, one from alpha a takes the part that is left (a x fadeTime to fade out, (1 - a) x
//   fadeTime to fade in), so a fade started over another or restored from a save continues
//   smoothly and never outlasts fadeTime.
// - A hidden drawable is shown when a fade starts; a fade in from hidden starts transparent. A
//   fade out leaves the drawables shown at alpha 0.
// - A fade of no time, or one that has nowhere to go, ends at once with the final alpha.
// - A fader that never ran reports no fade, so a save does not restore one.
// - The fade advances after each fixed step; at time scale 0 it stands still.

#include <vector>

#include <boost/describe/class.hpp>

#include "core/FadeType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Kelv {

class SpriteFader : public engine::Component {
public:
    bool affectChildren = false;
    bool isFading = false;
    float fadeStartTime = 0;
    float fadeTime = 0;
    FadeType fadeType = FadeType::fadeIn;

    void Awake() override;
    void OnDisable() override;

    void SetAlpha(float _alpha);
    // The alpha of the object's own drawable (1 without one).
    float GetAlpha() const;
    void SetEnabledState(bool value);
    // A negative startAlpha fades from the present alpha.
    void Fade(FadeType _fadeType, float _fadeTime, float startAlpha = -1);
    void EndFade();

    BOOST_DESCRIBE_CLASS(SpriteFader, (), (affectChildren), (), ())

private:
    engine::Ref<engine::Component> spriteRenderer;
    std::vector<engine::Ref<engine::Component>> spriteRenderers;
    engine::RoutineHandle fadeRoutine;

    engine::Routine DoFade();
    float Progress() const;
};

}  // namespace Kelv
