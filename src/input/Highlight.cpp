/*
 * Makes an object glow by multiplying the recorded colours of its drawables by a level that
 * changes over game time. Awake records the base colours. HighlightOn, HighlightOff, Flash and
 * Pulse leave the colours alone and set the state, level, direction and start time, from which
 * _Update works out the next level and writes it to the drawables. The instant variants skip the
 * fade and write the colours themselves.
 */
#include "input/Highlight.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/media/Graphic.h"
#include "engine/media/SpriteRenderer.h"

namespace Kelv {

namespace {

engine::Color* ColorOf(engine::Component* drawable) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(drawable)) return &sprite->color;
    if (auto* graphic = dynamic_cast<engine::Graphic*>(drawable)) return &graphic->color;
    return nullptr;
}

engine::Component* OwnDrawable(const engine::GameObject& object) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) return sprite;
    return object.GetComponent<engine::Graphic>();
}

float Now() { return engine::Time::time(); }

}  // namespace

void Highlight::Awake() { RecordColors(); }

void Highlight::Start() {
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->Register(this);
}

void Highlight::OnEnable() {
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->Register(this);
}

void Highlight::OnDisable() {
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->Unregister(this);
}

void Highlight::RecordColors() {
    drawables.clear();
    originalColors.clear();
    engine::Component* own = OwnDrawable(gameObject());
    hasOwnRenderer = own != nullptr;
    // Slot 0 has to be the own drawable, because UpdateMaterials recolours just that slot when
    // affectChildren is off.
    if (own) drawables.emplace_back(own);
    for (engine::GameObject* object : gameObject().GetDescendants(true, true)) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            engine::Component* c = object->GetComponentAt(i);
            if (c && ColorOf(c)) drawables.emplace_back(c);
        }
    }
    for (const auto& ref : drawables) {
        if (engine::Color* color = ColorOf(ref.Get())) originalColors.push_back(*color);
    }
}

void Highlight::UpdateMaterials() {
    if (!brightenMaterials) return;
    std::size_t i = 0;
    auto apply = [&](engine::Component* drawable) {
        engine::Color* color = ColorOf(drawable);
        if (!color) return;
        // Works from the recorded colour, not the current one, so repeated refreshes don't
        // compound and the own drawable can be written twice with the same result: a red of 0.4 at
        // level 1.5 gives 0.6 each time.
        const engine::Color& base = originalColors[i++];
        *color = engine::Color(base.r * highlight, base.g * highlight, base.b * highlight, color->a);
    };
    std::size_t start = 0;
    if (hasOwnRenderer && !drawables.empty()) {
        if (i < originalColors.size()) apply(drawables[0].Get());
        start = 1;
    }
    if (!affectChildren) return;
    for (std::size_t d = start; d < drawables.size() && i < originalColors.size(); ++d) apply(drawables[d].Get());
}

float Highlight::Progress() const {
    if (fadeTime <= 0) return 1;
    return engine::Mathf::Clamp01((Now() - fadeStartTime) / fadeTime);
}

void Highlight::HighlightOn() {
    if (highlightState == HighlightState::On) return;
    // Direction is also 1 at rest after creation, so the state is needed too: Normal with 1 is a
    // rise already under way, which must not restart.
    if (highlightState == HighlightState::Normal && direction == 1) return;
    highlightState = HighlightState::Normal;
    direction = 1;
    const float range = maxHighlight - minHighlight;
    if (highlight > minHighlight && range > 0) {
        // Backdates the start so that the rise goes on from the current level without a jump. With
        // levels 1 to 2, fadeTime 0.3 and a level of 1.5, the start lies 0.15 s back, Progress
        // gives 0.5 and the Lerp gives 1.5 again.
        fadeStartTime = Now() - fadeTime * (highlight - minHighlight) / range;
    } else {
        highlight = minHighlight;
        fadeStartTime = Now();
    }
    if (callEvents) onHighlightOn.Invoke();
}

void Highlight::HighlightOnInstant() {
    highlightState = HighlightState::On;
    direction = 1;
    highlight = maxHighlight;
    UpdateMaterials();
    if (callEvents) onHighlightOn.Invoke();
}

void Highlight::HighlightOff() {
    highlightState = HighlightState::Normal;
    direction = -1;
    const float range = maxHighlight - minHighlight;
    if (highlight < maxHighlight && range > 0) {
        // Mirrors HighlightOn, measured from the top. At rest, level 1 of 1 to 2, the start lies a
        // whole fadeTime back, so the fall has nothing left to run.
        fadeStartTime = Now() - fadeTime * (maxHighlight - highlight) / range;
    } else {
        highlight = maxHighlight;
        fadeStartTime = Now();
    }
    if (callEvents) onHighlightOff.Invoke();
}

void Highlight::HighlightOffInstant() {
    // Also drops a resting level set by SetMinHighlight; otherwise _Update would raise the level
    // to it again in None.
    minHighlight = 1;
    highlight = 1;
    highlightState = HighlightState::None;
    UpdateMaterials();
    if (callEvents) onHighlightOff.Invoke();
}

void Highlight::Flash() {
    // A flash may start at rest or during the fall of a fade or pulse. It is refused while another
    // flash runs, during a rise and in On, where direction is 1.
    const bool canFlash =
        highlightState == HighlightState::None || (highlightState != HighlightState::Flash && direction == -1);
    if (!canFlash) return;
    highlightState = HighlightState::Flash;
    highlight = minHighlight;
    direction = 1;
    fadeStartTime = Now();
}

void Highlight::Pulse() {
    highlightState = HighlightState::Pulse;
    highlight = minHighlight;
    direction = 1;
    fadeStartTime = Now();
}

void Highlight::SetMinHighlight(float _minHighlight) {
    minHighlight = std::max(1.0f, std::min(_minHighlight + 1, maxHighlight));
}

float Highlight::GetFlashAlpha(float original) const {
    if (highlightState == HighlightState::Flash) return highlight - 1;
    // Outside a flash, each call takes the given alpha part of the way to 0. A 0.02 s frame
    // removes a tenth: 1 becomes 0.9, and passing that back in gives 0.81.
    return engine::Mathf::Lerp(original, 0, engine::Mathf::Clamp01(5 * engine::Time::deltaTime()));
}

void Highlight::_Update() {
    if (highlightState == HighlightState::None) {
        // A settled object is not written to, so colours set by other code stay until a highlight
        // starts or the resting level changes.
        if (engine::Mathf::Approximately(highlight, minHighlight)) return;
        highlight = minHighlight;
        UpdateMaterials();
        return;
    }
    if (highlightState == HighlightState::On) {
        highlight = maxHighlight;
    } else if (direction == 1) {
        highlight = engine::Mathf::Lerp(minHighlight, maxHighlight, Progress());
        if (highlight >= maxHighlight) {
            highlight = maxHighlight;
            if (highlightState == HighlightState::Pulse) {
                direction = -1;
                fadeStartTime = Now();
            } else if (highlightState == HighlightState::Flash) {
                direction = 0;
                // During the hold fadeStartTime is a countdown in seconds, not a point in time;
                // the branch for direction 0 runs it down, then stores a real start time for the
                // fall.
                fadeStartTime = flashHoldTime;
            } else {
                highlightState = HighlightState::On;
            }
        }
    } else if (direction == -1) {
        highlight = engine::Mathf::Lerp(maxHighlight, minHighlight, Progress());
        if (highlight <= minHighlight) {
            highlight = minHighlight;
            if (highlightState == HighlightState::Pulse) {
                direction = 1;
                fadeStartTime = Now();
            } else {
                highlightState = HighlightState::None;
            }
        }
    } else {
        fadeStartTime -= engine::Time::deltaTime();
        if (fadeStartTime <= 0) {
            highlight = maxHighlight;
            direction = -1;
            fadeStartTime = Now();
        }
    }
    UpdateMaterials();
}

}  // namespace Kelv
