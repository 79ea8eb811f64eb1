/*
 * Offers static helpers that other code calls without holding an object: the cached settings
 * references, entry points for running or skipping action-list assets, text and formula
 * conversion, and easing for timed changes. The asset and text calls only fill in arguments and
 * hand over to RuntimeActionList and VariableText. The easing functions turn a time or weight into
 * a fraction, which the Lerp overloads then apply to numbers, vectors or rotations. The reference
 * cache is the only state kept here.
 */
#include "core/DodEduz.h"

#include <cmath>

#include "actions/RuntimeActionList.h"
#include "actions/VariableActions.h"
#include "core/KelvRegistration.h"
#include "core/References.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/media/AnimationCurve.h"

namespace Kelv {

namespace {

engine::Ref<References>& ReferencesCache() {
    // A local static is built on first use, so a call made during the start-up of other static
    // objects still finds it ready.
    static engine::Ref<References> cache;
    return cache;
}

}  // namespace

References* DodEduz::GetReferences() {
    EnsureCoreResetHooks();
    engine::Ref<References>& cache = ReferencesCache();
    if (References* references = cache.Get()) return references;
    // Without a running engine nothing is cached, so a later call tries again. A failed load is
    // retried as well, since the cache then stays empty.
    if (!engine::Engine::TryCurrent()) return nullptr;
    References* found = engine::Resources::Load<References>("References");
    cache = found;
    return found;
}

std::string DodEduz::GetName(std::string_view resourceName) {
    constexpr std::string_view kClone = "(Clone)";
    std::string name(resourceName);
    // Repeats because a copy of a copy carries the suffix twice: "Door(Clone)(Clone)" becomes
    // "Door". Text after the suffix, as in "Door(Clone) 1", leaves the name unchanged. The size
    // test comes first so that the unsigned subtraction cannot wrap.
    while (name.size() >= kClone.size() && name.compare(name.size() - kClone.size(), kClone.size(), kClone) == 0) {
        name.erase(name.size() - kClone.size());
    }
    return name;
}

// ---- running action-list assets (implemented by the action-list runner) ----

RuntimeActionList* DodEduz::RunActionListAsset(ActionListAsset* asset, int parameterID, int parameterValue) {
    return RuntimeActionList::RunAsset(asset, parameterID, parameterValue);
}

RuntimeActionList* DodEduz::RunActionListAssetFromIndex(ActionListAsset* asset, int index, bool addToSkipQueue) {
    return RuntimeActionList::RunAsset(asset, nullptr, index, false, addToSkipQueue);
}

RuntimeActionList* DodEduz::RunActionListAsset(ActionListAsset* asset, engine::GameObject* parameterValue) {
    return RuntimeActionList::RunAsset(asset, parameterValue);
}

RuntimeActionList* DodEduz::RunActionListAsset(ActionListAsset* asset, engine::Component* endConversation) {
    // Starts at index 0 without skipping and joins the skip queue; the longer overload lets the
    // caller choose all three.
    return RuntimeActionList::RunAsset(asset, endConversation, 0, false, true);
}

RuntimeActionList* DodEduz::RunActionListAsset(ActionListAsset* asset, engine::Component* endConversation, int index,
                                               bool doSkip, bool addToSkipQueue) {
    return RuntimeActionList::RunAsset(asset, endConversation, index, doSkip, addToSkipQueue);
}

RuntimeActionList* DodEduz::SkipActionListAsset(ActionListAsset* asset) {
    // Skipping is the same run with doSkip set, and it stays out of the skip queue.
    return RuntimeActionList::RunAsset(asset, nullptr, 0, true, false);
}

RuntimeActionList* DodEduz::SkipActionListAsset(ActionListAsset* asset, int index, engine::Component* endConversation) {
    // The index and the conversation swap places here: RunAsset takes the conversation first.
    return RuntimeActionList::RunAsset(asset, endConversation, index, true, false);
}

std::string DodEduz::ConvertTokens(const std::string& text, int languageNumber, const LocalVariables* localVariables,
                                   ParameterList* parameters) {
    return VariableText::ConvertTokens(text, languageNumber, localVariables, parameters);
}

std::string DodEduz::ConvertTokens(const std::string& text) { return VariableText::ConvertTokens(text); }

double DodEduz::CalculateFormula(const std::string& formula) { return VariableText::CalculateFormula(formula); }

namespace detail {
// The next GetReferences call has to load the asset again.
void ResetDodEduz() { ReferencesCache().Reset(); }
}  // namespace detail

// ---- timed changes ----

float DodEduz::Interpolate(float weight, MoveMethod moveMethod, const engine::AnimationCurve* timeCurve) {
    // The weight is not clamped. Past 1 the cosine curves turn back, so Smooth at 1.5 gives 0.5
    // again; callers must stop at 1 themselves.
    const float u = weight;
    constexpr float pi = engine::Mathf::PI;
    switch (moveMethod) {
        case MoveMethod::Smooth:
        // Slow at both ends: weight 0.25 gives about 0.15, and 0.5 gives 0.5.
        case MoveMethod::Curved: return (1 - std::cos(pi * u)) / 2;
        // At weight 0.5 this gives about 0.29, where EaseOut gives about 0.71.
        case MoveMethod::EaseIn: return 1 - std::cos(u * pi / 2);
        case MoveMethod::EaseOut: return std::sin(u * pi / 2);
        case MoveMethod::CustomCurve: {
            // Without a usable curve the change counts as complete at once.
            if (!timeCurve || timeCurve->keys.empty()) return 1;
            const float k0 = timeCurve->keys.front().time;
            const float k1 = timeCurve->keys.back().time;
            // The weight is spread over the curve's own time span: with keys from 2 to 6, weight
            // 0.25 reads the curve at time 3.
            return timeCurve->Evaluate(k0 + (k1 - k0) * u);
        }
        case MoveMethod::Linear: break;
    }
    return u;
}

float DodEduz::Interpolate(float startT, float deltaT, MoveMethod moveMethod, const engine::AnimationCurve* timeCurve) {
    // A change of no length is complete.
    if (!(deltaT > 0)) return Interpolate(1.0f, moveMethod, timeCurve);
    // A change started at 10 with length 4 has weight 0.25 at time 11.
    return Interpolate((engine::Time::time() - startT) / deltaT, moveMethod, timeCurve);
}

// Not limited to the two ends: from 2 to 6 at t 1.5 gives 8, so a curve that overshoots carries
// through.
float DodEduz::Lerp(float from, float to, float t) { return from + (to - from) * t; }

engine::Vector3 DodEduz::Lerp(engine::Vector3 from, engine::Vector3 to, float t) { return from + (to - from) * t; }

engine::Quaternion DodEduz::Lerp(engine::Quaternion from, engine::Quaternion to, float t) {
    // Weights outside 0 to 1 are carried past the ends through Euler angles instead.
    if (t >= 0 && t <= 1) return engine::Quaternion::Lerp(from, to, t);
    const engine::Vector3 a = from.eulerAngles();
    engine::Vector3 b = to.eulerAngles();
    auto shortWay = [](float start, float& target) {
        if (target - start > 180)
            target -= 360;
        else if (target - start < -180)
            target += 360;
    };
    // Each axis turns the shorter way: from 350 to 10 the target becomes 370, so t 1.5 gives 380,
    // which is 20 degrees, rather than swinging back through 180.
    shortWay(a.x, b.x);
    shortWay(a.y, b.y);
    shortWay(a.z, b.z);
    return engine::Quaternion::Euler(Lerp(a, b, t));
}

}  // namespace Kelv
