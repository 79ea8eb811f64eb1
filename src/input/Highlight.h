#pragma once
// Highlight: makes an object glow by multiplying the colour of its drawables (sprite renderers
// and UI graphics) by a level that rises from minHighlight (1: unchanged) to maxHighlight and
// back, over fadeTime seconds of game time (it stands still at time scale 0). A hotspot switches
// it on when selected and off when deselected; actions can flash or pulse it.
//
// States: None (resting, no drawable touched), Normal (fading on or off), Flash (rise, hold
// flashHoldTime, fall), Pulse (rise and fall without end), On (held at maxHighlight).
// - The base colours are recorded once at creation: the object's own drawable first, then every
//   drawable of the object and its descendants (the own one again), in that order; the refresh
//   walks the same order and never indexes past what was recorded. Alpha is the drawable's own
//   at refresh time, so fades made by other code survive.
// - fadeTime <= 0 completes a rise or fall at once; a level range of 0 (max == min) counts as
//   already at the end.
// - In On the level is held at maxHighlight: a HighlightOnInstant soon after HighlightOn
//   never dips.
// - SetMinHighlight(v) gives a resting level of v + 1 within [1, max(1, maxHighlight)].

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace Kelv {

enum class HighlightState : int { None = 0, Normal = 1, Flash = 2, Pulse = 3, On = 4 };

class Highlight : public engine::Component {
public:
    bool highlightWhenSelected = true;
    bool brightenMaterials = true;
    bool affectChildren = true;
    float maxHighlight = 2;
    float fadeTime = 0.3f;
    float flashHoldTime = 0;
    bool callEvents = false;
    engine::CallbackList onHighlightOn;
    engine::CallbackList onHighlightOff;
    float minHighlight = 1;

    float highlight = 1;
    int direction = 1;
    float fadeStartTime = 0;
    HighlightState highlightState = HighlightState::None;
    std::vector<engine::Color> originalColors;

    void HighlightOn();
    void HighlightOnInstant();
    void HighlightOff();
    void HighlightOffInstant();
    void Flash();
    void Pulse();
    void SetMinHighlight(float _minHighlight);
    float GetHighlightAlpha() const { return highlight - 1; }
    float GetFlashAlpha(float original) const;
    float GetFlashTime() const { return 2 * fadeTime; }
    float GetFadeTime() const { return fadeTime; }
    HighlightState GetState() const { return highlightState; }
    void _Update();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Highlight, (),
                         (highlightWhenSelected, brightenMaterials, affectChildren, maxHighlight, fadeTime,
                          flashHoldTime, callEvents, onHighlightOn, onHighlightOff, minHighlight),
                         (), ())

private:
    // Progress of the running rise or fall, 0..1.
    float Progress() const;
    void RecordColors();
    void UpdateMaterials();
    // The drawables in recording order: own first, then the object's tree (own included),
    // found once at creation so a refresh walks no hierarchy and allocates nothing.
    std::vector<engine::Ref<engine::Component>> drawables;
    bool hasOwnRenderer = false;
};

}  // namespace Kelv
