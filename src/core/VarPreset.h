#pragma once
// A named set of values for variables (by ID). Presets copy val, floatVal, textVal and
// vector3Val without clamping.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Math.h"

namespace Kelv {

class GVar;
class GVarList;

struct PresetValue {
    int id = 0;
    int val = 0;
    float floatVal = 0;
    std::string textVal;
    engine::Vector3 vector3Val{};

    PresetValue() = default;
    explicit PresetValue(const GVar& var);

    BOOST_DESCRIBE_CLASS(PresetValue, (), (id, val, floatVal, textVal, vector3Val), (), ())
};

struct VarPreset {
    std::string label;
    int ID = 0;
    std::vector<PresetValue> presetValues;

    // The value for a variable ID, or null.
    const PresetValue* GetPresetValue(int id) const;
    // Copies the matching values into `vars` field by field (no events, no clamping).
    void CopyInto(const GVarList& vars) const;

    BOOST_DESCRIBE_CLASS(VarPreset, (), (label, ID, presetValues), (), ())
};

}  // namespace Kelv
