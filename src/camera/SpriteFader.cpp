/*
 * Fades drawables by writing the alpha of their colours from a routine that works it out from
 * elapsed game time. Awake gathers the drawables, Fade sets the start time back so that the
 * present alpha already lies on the new fade, and DoFade follows it step by step. Fade, EndFade
 * and OnDisable each stop the running routine first or outright, so two fades never write at once.
 * OnDisable leaves the alpha where it stood, while EndFade writes the final one.
 */
#include "camera/SpriteFader.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/media/Graphic.h"
#include "engine/media/SpriteRenderer.h"

namespace Kelv {

namespace {

// A sprite wins when the object has both kinds; the graphic is only looked for without one.
engine::Component* DrawableOf(const engine::GameObject& object) {
    if (engine::SpriteRenderer* sprite = object.GetComponent<engine::SpriteRenderer>()) return sprite;
    return object.GetComponent<engine::Graphic>();
}

// A null drawable fails both casts and gives null, so callers can pass an emptied reference and
// skip the result.
engine::Color* ColourOf(engine::Component* drawable) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(drawable)) return &sprite->color;
    if (auto* graphic = dynamic_cast<engine::Graphic*>(drawable)) return &graphic->color;
    return nullptr;
}

}  // namespace

void SpriteFader::Awake() {
    spriteRenderer = DrawableOf(gameObject());
    if (!affectChildren) return;
    spriteRenderers.clear();
    // The object's own drawable joins the list, so SetAlpha can work from the list alone.
    if (engine::Component* own = spriteRenderer.Get()) spriteRenderers.emplace_back(own);
    for (engine::GameObject* object : gameObject().GetDescendants(true, false)) {
        for (engine::SpriteRenderer* sprite : object->GetComponents<engine::SpriteRenderer>())
            spriteRenderers.emplace_back(sprite);
        for (engine::Graphic* graphic : object->GetComponents<engine::Graphic>()) spriteRenderers.emplace_back(graphic);
    }
}

void SpriteFader::OnDisable() {
    StopRoutine(fadeRoutine);
    isFading = false;
}

void SpriteFader::SetAlpha(float _alpha) {
    if (affectChildren && !spriteRenderers.empty()) {
        for (const engine::Ref<engine::Component>& drawable : spriteRenderers) {
            if (engine::Color* colour = ColourOf(drawable.Get())) colour->a = _alpha;
        }
        return;
    }
    if (engine::Color* colour = ColourOf(spriteRenderer.Get())) colour->a = _alpha;
}

float SpriteFader::GetAlpha() const {
    const engine::Color* colour = ColourOf(spriteRenderer.Get());
    return colour ? colour->a : 1.0f;
}

void SpriteFader::SetEnabledState(bool value) {
    if (engine::Component* own = spriteRenderer.Get()) own->SetEnabled(value);
    if (!affectChildren) return;
    for (const engine::Ref<engine::Component>& drawable : spriteRenderers) {
        if (engine::Component* d = drawable.Get()) d->SetEnabled(value);
    }
}

void SpriteFader::Fade(FadeType _fadeType, float _fadeTime, float startAlpha) {
    StopRoutine(fadeRoutine);
    float a = GetAlpha();
    if (startAlpha >= 0) {
        SetAlpha(startAlpha);
        a = startAlpha;
    } else if (const engine::Component* own = spriteRenderer.Get(); own && !own->enabled()) {
        // Only a fade with no given alpha gets here. The drawable is shown before its alpha is set
        // to 0, and the fade in then runs its full time.
        SetEnabledState(true);
        if (_fadeType == FadeType::fadeIn) {
            SetAlpha(0);
            a = 0;
        }
    }
    a = std::clamp(a, 0.0f, 1.0f);
    // The part of the fade already behind: 1 - a of a fade out, a of a fade in.
    const float done = _fadeType == FadeType::fadeOut ? 1 - a : a;
    // Fading out over 2 s from alpha 0.25, done is 0.75 and the start lies 1.5 s back, which
    // leaves 0.5 s to run.
    fadeStartTime = engine::Time::time() - done * _fadeTime;
    fadeTime = _fadeTime;
    fadeType = _fadeType;
    // Progress divides by fadeTime, so the routine must not start with a time of zero.
    if (_fadeTime > 0) {
        fadeRoutine = StartRoutine(DoFade());
    } else {
        EndFade();
    }
}

void SpriteFader::EndFade() {
    StopRoutine(fadeRoutine);
    isFading = false;
    SetAlpha(fadeType == FadeType::fadeOut ? 0.0f : 1.0f);
}

float SpriteFader::Progress() const { return (engine::Time::time() - fadeStartTime) / fadeTime; }

engine::Routine SpriteFader::DoFade() {
    // Fade does not show a hidden drawable when it is given a start alpha; this does.
    SetEnabledState(true);
    isFading = true;
    float alpha = GetAlpha();
    if (fadeType == FadeType::fadeOut) {
        while (alpha > 0) {
            // The unclamped value ends the loop and the clamped one is drawn: at progress 1.05,
            // alpha is -0.05 and 0 is written.
            alpha = 1 - Progress();
            SetAlpha(std::max(alpha, 0.0f));
            co_await engine::NextFixedStep{};
        }
        SetAlpha(0);
    } else {
        while (alpha < 1) {
            alpha = Progress();
            SetAlpha(std::min(alpha, 1.0f));
            co_await engine::NextFixedStep{};
        }
        SetAlpha(1);
    }
    isFading = false;
}

}  // namespace Kelv
