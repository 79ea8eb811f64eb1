#include "engine/media/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Animator::Awake() {
    if (!defaultState.empty()) current = defaultState;
}

void Animator::Update() { time += Time::deltaTime(); }

bool Animator::Play(std::string_view state) {
    if (!states.empty() && std::find(states.begin(), states.end(), state) == states.end()) {
        Log::Warning("Animator on '" + gameObject().GetName() + "' has no state \"" + std::string(state) + "\"", this);
        return false;
    }
    current = std::string(state);
    time = 0;
    ++plays;
    return true;
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [key, v] : bools) {
        if (key == name) {
            v = value;
            return;
        }
    }
    bools.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [key, v] : bools) {
        if (key == name) return v;
    }
    return false;
}

}  // namespace engine
