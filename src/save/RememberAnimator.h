#pragma once
// RememberAnimator: saves the animator's parameter values, layer weights and the state of each
// layer, and restores them in that order.
//
// - Parameter text: each parameter in the animator's order, its value and "|": floats and
//   integers as number text, booleans "1"/"0", triggers nothing (an empty piece).
// - Layer weights: "" with fewer than two layers; else layers 1.. each as number text and "|".
// - States: per layer from 0, the state's hash, "," and its normalized time, then "|"; a looping
//   state past its first play keeps only the fractional part.
// Number text never depends on the device's locale ("." always), so "hash,time" always splits
// into its two numbers. Pieces that are missing, empty or do not parse leave their value as it is.
// At creation (while the game runs, unless saved data was applied first) setDefaultParameterValues
// gives parameter i the start value of defaultAnimParameters[i]; triggers are left alone.
// The animator has no controller assets, so saveController stores nothing.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/media/Animator.h"
#include "save/AnimatorData.h"
#include "save/Remember.h"

namespace Kelv {

struct DefaultAnimParameter {
    int intValue = 0;
    float floatValue = 0;

    BOOST_DESCRIBE_CLASS(DefaultAnimParameter, (), (intValue, floatValue), (), ())
};

class RememberAnimator : public Remember {
public:
    bool saveController = false;
    bool setDefaultParameterValues = false;
    std::vector<DefaultAnimParameter> defaultAnimParameters;

    engine::Animator* Animator() const { return GetComponent<engine::Animator>(); }
    bool LoadedData() const { return loadedData; }
    void Awake() override;
    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    static std::string ParameterValuesToString(const engine::Animator& animator);
    static std::string LayerWeightsToString(const engine::Animator& animator);
    static std::string StatesToString(const engine::Animator& animator);
    static void StringToParameterValues(engine::Animator& animator, const std::string& text);
    static void StringToLayerWeights(engine::Animator& animator, const std::string& text);
    static void StringToStates(engine::Animator& animator, const std::string& text);

    BOOST_DESCRIBE_CLASS(RememberAnimator, (Remember), (saveController, setDefaultParameterValues, defaultAnimParameters),
                         (), ())

private:
    bool loadedData = false;
};

}  // namespace Kelv
