/*
 * Keeps a current state and a clock per layer. Play, PlayHash, CrossFade and Awake go through
 * Begin, which looks the name up with Find, copies the settings into the layer and restarts its
 * clock; Update then advances the clocks of playing layers. The layer list is sized lazily by
 * EnsureLayers, so the const readers check its real size as well as layerCount. Parameters are a
 * separate store, which no state change here reads.
 */
#include "engine/media/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
// CurrentState returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNone;
}

std::int32_t Animator::StateHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: fixed, so saved hashes read back anywhere
    // Going through unsigned char keeps bytes above 127 from being sign-extended, which would
    // change the hash where plain char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

// Fits the list to the public layerCount, which can change at any time; a count below 1 still
// gives one layer. Surviving layers keep their state, while layers cut off lose theirs.
void Animator::EnsureLayers() {
    const std::size_t count = static_cast<std::size_t>(std::max(1, layerCount));
    if (layers.size() == count) return;
    layers.resize(count);
    layers[0].weight = 1;
}

void Animator::Awake() {
    EnsureLayers();
    if (!defaultState.empty()) Begin(defaultState, 0, 0, 0);
    // Begin has just counted the default state; the reset keeps it out of playCount.
    plays = 0;
}

void Animator::Update() {
    EnsureLayers();
    const float dt = Time::deltaTime();
    for (Layer& layer : layers) {
        if (!layer.playing) continue;
        // Speed scales the state's clock but not the fade. With dt 0.5 and speed 2, time grows by
        // 1 second and fadeElapsed by 0.5.
        layer.time += dt * layer.state.speed;
        if (!layer.fadingFrom.empty()) {
            layer.fadeElapsed += dt;
            if (layer.fadeElapsed >= layer.fadeLength) layer.fadingFrom.clear();
        }
    }
}

// An entry in stateSettings wins over the same name in states, and the first of several equal
// names is taken. On failure, out is left untouched.
bool Animator::Find(std::string_view state, AnimatorState& out) const {
    for (const AnimatorState& s : stateSettings) {
        if (s.name == state) {
            out = s;
            return true;
        }
    }
    const bool named = std::find(states.begin(), states.end(), state) != states.end();
    if (!named && !(states.empty() && stateSettings.empty())) return false;
    out = AnimatorState{};
    out.name = std::string(state);
    return true;
}

bool Animator::HasState(std::string_view state) const {
    AnimatorState ignored;
    return Find(state, ignored);
}

bool Animator::CanPlay() const { return enabled() && gameObject().activeInHierarchy(); }

// Checks the layer and the state before changing the layer, so a refused call leaves what was
// playing alone.
bool Animator::Begin(std::string_view state, int layer, float normalizedTime, float fadeSeconds) {
    EnsureLayers();
    if (!IsLayerValid(layer)) {
        Log::Warning("Animator on '" + gameObject().GetName() + "' has no layer " + std::to_string(layer), this);
        return false;
    }
    AnimatorState settings;
    if (!Find(state, settings)) {
        Log::Warning("Animator on '" + gameObject().GetName() + "' has no state \"" + std::string(state) + "\"", this);
        return false;
    }
    Layer& l = layers[static_cast<std::size_t>(layer)];
    // Must run before l.state is replaced, as it saves the outgoing name. With nothing playing
    // there is nothing to fade from, and the state simply starts.
    l.fadingFrom = fadeSeconds > 0 && l.playing ? l.state.name : std::string();
    l.fadeLength = fadeSeconds;
    l.fadeElapsed = 0;
    // The caller's view may point into this very name, as in Play(currentState()), so state must
    // not be read after this line.
    l.state = std::move(settings);
    l.playing = true;
    // Half of a 2-second state starts at 1 second; a negative position starts at 0.
    l.time = std::max(0.0f, normalizedTime) * l.state.length;
    ++plays;
    return true;
}

bool Animator::Play(std::string_view state) { return Begin(state, 0, 0, 0); }

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    return Begin(state, layer, normalizedTime, 0);
}

// Hashes the declared names until one matches, settings first. With no states declared no hash can
// match, although Play by name would then accept anything.
bool Animator::PlayHash(std::int32_t hash, int layer, float normalizedTime) {
    for (const AnimatorState& s : stateSettings) {
        if (StateHash(s.name) == hash) return Begin(s.name, layer, normalizedTime, 0);
    }
    for (const std::string& name : states) {
        if (StateHash(name) == hash) return Begin(name, layer, normalizedTime, 0);
    }
    return false;
}

// The layer's weight and the play count stay as they are.
bool Animator::Stop(int layer) {
    EnsureLayers();
    if (!IsLayerValid(layer)) return false;
    Layer& l = layers[static_cast<std::size_t>(layer)];
    l.playing = false;
    l.fadingFrom.clear();
    l.time = 0;
    return true;
}

bool Animator::CrossFade(std::string_view state, float fadeSeconds, int layer) {
    // A negative fade becomes 0, which makes the call an immediate start from the beginning.
    return Begin(state, layer, 0, std::max(0.0f, fadeSeconds));
}

const std::string& Animator::CurrentState(int layer) const {
    // The second test covers a layerCount raised since the list was last sized, or a read before
    // it was sized at all.
    if (!IsLayerValid(layer) || static_cast<std::size_t>(layer) >= layers.size()) return kNone;
    const Layer& l = layers[static_cast<std::size_t>(layer)];
    return l.playing ? l.state.name : kNone;
}

float Animator::stateTime() const { return layers.empty() || !layers[0].playing ? 0 : layers[0].time; }

float Animator::NormalizedTime(int layer) const {
    if (!IsLayerValid(layer) || static_cast<std::size_t>(layer) >= layers.size()) return 0;
    const Layer& l = layers[static_cast<std::size_t>(layer)];
    if (!l.playing) return 0;
    // Three seconds into a 2-second state read 1.5. A state without length reads 1, already played
    // through, and avoids the division.
    return l.state.length > 0 ? l.time / l.state.length : 1;
}

bool Animator::IsLooping(int layer) const {
    if (!IsLayerValid(layer) || static_cast<std::size_t>(layer) >= layers.size()) return false;
    return layers[static_cast<std::size_t>(layer)].state.loop;
}

float Animator::StateSpeed(int layer) const {
    if (!IsLayerValid(layer) || static_cast<std::size_t>(layer) >= layers.size()) return 0;
    const Layer& l = layers[static_cast<std::size_t>(layer)];
    return l.playing ? l.state.speed : 0;
}

bool Animator::IsInTransition(int layer) const {
    if (!IsLayerValid(layer) || static_cast<std::size_t>(layer) >= layers.size()) return false;
    return !layers[static_cast<std::size_t>(layer)].fadingFrom.empty();
}

float Animator::GetLayerWeight(int layer) const {
    // Answered without the list, so it holds before the layers exist.
    if (layer == 0) return 1;
    if (!IsLayerValid(layer) || static_cast<std::size_t>(layer) >= layers.size()) return 0;
    return layers[static_cast<std::size_t>(layer)].weight;
}

// Layer 0 is left out because its weight is fixed; other weights are clamped to 0..1.
void Animator::SetLayerWeight(int layer, float weight) {
    EnsureLayers();
    if (layer <= 0 || !IsLayerValid(layer)) return;
    layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- parameters ----

const AnimatorParameter* Animator::FindParam(std::string_view name) const {
    for (const AnimatorParameter& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// The type applies only to a newly added entry: SetFloat on a declared Bool writes floatValue and
// leaves the type Bool. The reference lasts only until parameters next grows, so setters use it at
// once.
AnimatorParameter& Animator::Param(std::string_view name, AnimatorParameterType type) {
    for (AnimatorParameter& p : parameters) {
        if (p.name == name) return p;
    }
    AnimatorParameter& added = parameters.emplace_back();
    added.name = std::string(name);
    added.type = type;
    return added;
}

void Animator::SetFloat(std::string_view name, float value) { Param(name, AnimatorParameterType::Float).floatValue = value; }

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = FindParam(name);
    return p ? p->floatValue : 0;
}

void Animator::SetInteger(std::string_view name, int value) { Param(name, AnimatorParameterType::Int).intValue = value; }

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = FindParam(name);
    return p ? p->intValue : 0;
}

void Animator::SetBool(std::string_view name, bool value) { Param(name, AnimatorParameterType::Bool).boolValue = value; }

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = FindParam(name);
    return p && p->boolValue;
}

// Triggers share boolValue with bools, which is why GetTrigger can simply ask GetBool.
void Animator::SetTrigger(std::string_view name) { Param(name, AnimatorParameterType::Trigger).boolValue = true; }

// Unlike the setters, this does not add an unknown name.
void Animator::ResetTrigger(std::string_view name) {
    for (AnimatorParameter& p : parameters) {
        if (p.name == name) p.boolValue = false;
    }
}

bool Animator::GetTrigger(std::string_view name) const { return GetBool(name); }

}  // namespace engine
