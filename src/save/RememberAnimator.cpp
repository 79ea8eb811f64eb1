/*
 * Saves an animator's parameters, layer weights and layer states as three strings and puts them
 * back. Each string is a row of pieces ended by "|", and a piece's position is its only key, so
 * the animator must keep its order of parameters and layers between saving and loading. Loading
 * sets loadedData, which keeps Awake from laying the default values over restored ones.
 */
#include "save/RememberAnimator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"

namespace Kelv {

using engine::AnimatorParameterType;

// Defaults pair with parameters by index, and surplus entries on either side are ignored. A bool
// becomes true for an intValue of 1 and false for anything else; triggers have no default.
void RememberAnimator::Awake() {
    if (loadedData || !engine::Time::IsGameRunning() || !setDefaultParameterValues) return;
    engine::Animator* animator = Animator();
    if (!animator) return;
    for (std::size_t i = 0; i < animator->parameters.size() && i < defaultAnimParameters.size(); ++i) {
        engine::AnimatorParameter& p = animator->parameters[i];
        const DefaultAnimParameter& d = defaultAnimParameters[i];
        switch (p.type) {
            case AnimatorParameterType::Bool: p.boolValue = d.intValue == 1; break;
            case AnimatorParameterType::Float: p.floatValue = d.floatValue; break;
            case AnimatorParameterType::Int: p.intValue = d.intValue; break;
            case AnimatorParameterType::Trigger: break;
        }
    }
}

// An int of 3, a trigger and a true bool give "3||1|".
std::string RememberAnimator::ParameterValuesToString(const engine::Animator& animator) {
    std::string out;
    for (const engine::AnimatorParameter& p : animator.parameters) {
        switch (p.type) {
            case AnimatorParameterType::Float: out += engine::FormatFloat(p.floatValue); break;
            case AnimatorParameterType::Int: out += engine::FormatInt(p.intValue); break;
            case AnimatorParameterType::Bool: out += p.boolValue ? "1" : "0"; break;
            case AnimatorParameterType::Trigger: break;
        }
        // Written for triggers too: their empty piece keeps the later parameters at the right
        // index.
        out += "|";
    }
    return out;
}

// Layer 0 is left out, so the first piece belongs to layer 1, and an animator with fewer than two
// layers gives an empty string. StringToLayerWeights relies on the same shift.
std::string RememberAnimator::LayerWeightsToString(const engine::Animator& animator) {
    if (animator.layerCount < 2) return {};
    std::string out;
    for (int layer = 1; layer < animator.layerCount; ++layer) out += engine::FormatFloat(animator.GetLayerWeight(layer)) + "|";
    return out;
}

std::string RememberAnimator::StatesToString(const engine::Animator& animator) {
    std::string out;
    for (int layer = 0; layer < animator.layerCount; ++layer) {
        // A cross-fade reports its target as the current state, which is the one to come back to.
        const std::string& state = animator.CurrentState(layer);
        float time = animator.NormalizedTime(layer);
        // A looping state at 3.25 is saved as 0.25, the place within the current round. A state
        // that does not loop keeps its full time, so one that has run past its end is not sent
        // back into the middle.
        if (animator.IsLooping(layer) && time > 1) time = std::fmod(time, 1.0f);
        out += engine::FormatInt(engine::Animator::StateHash(state)) + "," + engine::FormatFloat(time) + "|";
    }
    return out;
}

// Empty pieces and numbers that do not parse leave the parameter at its current value. A bool is
// stricter: any non-empty piece other than "1" makes it false. When the counts differ, the loop
// stops at the shorter side.
void RememberAnimator::StringToParameterValues(engine::Animator& animator, const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> pieces = engine::TextUtil::Split(text, '|');
    for (std::size_t i = 0; i < animator.parameters.size() && i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        if (piece.empty()) continue;
        engine::AnimatorParameter& p = animator.parameters[i];
        switch (p.type) {
            case AnimatorParameterType::Bool: p.boolValue = piece == "1"; break;
            case AnimatorParameterType::Float:
                if (auto v = engine::ParseFloat(piece)) p.floatValue = *v;
                break;
            case AnimatorParameterType::Int:
                if (auto v = engine::ParseInt(piece)) p.intValue = *v;
                break;
            case AnimatorParameterType::Trigger: break;
        }
    }
}

void RememberAnimator::StringToLayerWeights(engine::Animator& animator, const std::string& text) {
    if (text.empty() || animator.layerCount < 2) return;
    const std::vector<std::string> pieces = engine::TextUtil::Split(text, '|');
    for (int layer = 1; layer < animator.layerCount; ++layer) {
        // Undoes the shift made when saving: from "0.5|1|", layer 1 takes piece 0 (0.5) and layer
        // 2 takes piece 1 (1).
        const std::size_t at = static_cast<std::size_t>(layer - 1);
        if (at >= pieces.size() || pieces[at].empty()) continue;
        if (auto v = engine::ParseFloat(pieces[at])) animator.SetLayerWeight(layer, *v);
    }
}

void RememberAnimator::StringToStates(engine::Animator& animator, const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> pieces = engine::TextUtil::Split(text, '|');
    for (int layer = 0; layer < animator.layerCount && static_cast<std::size_t>(layer) < pieces.size(); ++layer) {
        const std::vector<std::string> parts = engine::TextUtil::Split(pieces[static_cast<std::size_t>(layer)], ',');
        // A piece without both hash and time is skipped, and that layer goes on with the state it
        // has.
        if (parts.size() < 2) continue;
        const auto hash = engine::ParseInt(parts[0]);
        const auto time = engine::ParseFloat(parts[1]);
        // Both numbers must parse, since a hash without its time would not say where to resume.
        if (hash && time) animator.PlayHash(*hash, layer, *time);
    }
}

// Without an animator the three strings stay empty, which the StringTo methods read as no change.
std::string RememberAnimator::SaveData() {
    AnimatorData record = NewRecord<AnimatorData>();
    if (const engine::Animator* animator = Animator()) {
        record.parameterData = ParameterValuesToString(*animator);
        record.layerWeightData = LayerWeightsToString(*animator);
        record.stateData = StatesToString(*animator);
    }
    return SaveRecord(record);
}

void RememberAnimator::LoadData(const std::string& stringData) {
    const auto record = LoadRecord<AnimatorData>(stringData);
    if (!record) return;
    if (engine::Animator* animator = Animator()) {
        StringToParameterValues(*animator, record->parameterData);
        StringToLayerWeights(*animator, record->layerWeightData);
        StringToStates(*animator, record->stateData);
    }
    // Set even when the animator is missing, but not for a neighbour's string or a record that
    // prevents loading, so in those cases Awake may still apply the defaults.
    loadedData = true;
}

}  // namespace Kelv
