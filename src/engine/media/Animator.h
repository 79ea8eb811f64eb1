#pragma once
// Animator: the state machine a backend animates, in layers, with typed parameters.
//
// - States: the names in `states` play on layer 0 for one second; `stateSettings` gives a
//   state its layer, length (seconds), speed and whether it loops. A list without either accepts
//   any name (one second, layer 0). A name the animator does not know is refused with a warning,
//   so design mistakes show instead of doing nothing.
// - Time: each layer's state time runs on game time (standing still while the game is paused)
//   times the state's speed. Normalized time is time / length and keeps growing past 1 on a
//   looping state (loop count in the integer part), so "has played through once" stays true.
// - Play puts a state on a layer at a normalized time at once; CrossFade makes the target the
//   current state at once (a caller asking right after sees the target, never the old state),
//   with the old state fading out over the fade time (IsInTransition meanwhile).
// - A layer number outside 0..layerCount-1 is refused. CanPlay says whether time moves at all:
//   the component enabled on an active object.
// - Parameters: float, integer, bool and trigger by name. Those in `parameters` keep their
//   declared order and kind (what savers walk); setting an undeclared name adds it. A trigger
//   stays set until ResetTrigger (no transitions here consume it).
// - State hashes are a fixed 32-bit hash of the name, identical on every platform and run.
// Nothing here draws; a backend reads the state.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/Component.h"

namespace engine {

struct AnimatorState {
    std::string name;
    int layer = 0;
    float length = 1;
    float speed = 1;
    bool loop = false;

    BOOST_DESCRIBE_CLASS(AnimatorState, (), (name, layer, length, speed, loop), (), ())
};

enum class AnimatorParameterType : int { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
BOOST_DESCRIBE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;

    BOOST_DESCRIBE_CLASS(AnimatorParameter, (), (name, type, floatValue, intValue, boolValue), (), ())
};

class Animator final : public Component {
public:
    std::vector<std::string> states;
    std::string defaultState;
    std::vector<AnimatorState> stateSettings;
    std::vector<AnimatorParameter> parameters;
    int layerCount = 1;

    // ---- states ----
    // Layer 0 from its start. False (and a warning) for a state the animator lacks.
    bool Play(std::string_view state);
    bool Play(std::string_view state, int layer, float normalizedTime);
    // By StateHash; false for an unknown hash or layer.
    bool PlayHash(std::int32_t hash, int layer, float normalizedTime);
    bool CrossFade(std::string_view state, float fadeSeconds, int layer);
    // The layer plays nothing from now on (its current state reads empty); false for an invalid
    // layer.
    bool Stop(int layer);
    bool HasState(std::string_view state) const;
    bool CanPlay() const;
    bool IsLayerValid(int layer) const { return layer >= 0 && layer < layerCount; }

    // Layer 0's state and seconds played.
    const std::string& currentState() const { return CurrentState(0); }
    float stateTime() const;
    int playCount() const { return plays; }  // Play and CrossFade calls accepted, for tools and tests
    // Empty for an invalid layer or one that plays nothing.
    const std::string& CurrentState(int layer) const;
    float NormalizedTime(int layer) const;
    bool IsLooping(int layer) const;
    // The current state's speed on the layer (0 for an invalid layer).
    float StateSpeed(int layer) const;
    bool IsInTransition(int layer) const;
    // Layer 0 weighs 1 always; others default to 0.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    static std::int32_t StateHash(std::string_view name);

    // ---- parameters ----
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    void Awake() override;
    void Update() override;

    BOOST_DESCRIBE_CLASS(Animator, (), (states, defaultState, stateSettings, parameters, layerCount), (), ())

private:
    struct Layer {
        AnimatorState state;  // a copy: settings edited later apply from the next Play
        bool playing = false;
        float time = 0;  // seconds, speed applied
        std::string fadingFrom;
        float fadeLength = 0;
        float fadeElapsed = 0;
        float weight = 0;
    };
    // The settings of a known state (defaults for one named only in `states`, or accepted
    // because nothing is declared); false when unknown.
    bool Find(std::string_view state, AnimatorState& out) const;
    bool Begin(std::string_view state, int layer, float normalizedTime, float fadeSeconds);
    void EnsureLayers();
    AnimatorParameter& Param(std::string_view name, AnimatorParameterType type);
    const AnimatorParameter* FindParam(std::string_view name) const;

    std::vector<Layer> layers;
    int plays = 0;
};

}  // namespace engine
