#pragma once
// The variables manager asset ("VariablesManager" kind): the definitions of the global
// variables and their presets. RuntimeVariables copies the definitions at start.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/GVarList.h"
#include "core/VarPreset.h"
#include "engine/Resources.h"

namespace Kelv {

class VariablesManager : public engine::Asset {
public:
    explicit VariablesManager(std::string name = "VariablesManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "VariablesManager"; }

    GVarList vars;
    std::vector<VarPreset> varPresets;
    bool updateRuntime = true;  // editor use

    GVar* GetVariable(int id) const { return vars.Find(id); }
    const VarPreset* GetPreset(int presetID) const;

    BOOST_DESCRIBE_CLASS(VariablesManager, (), (vars, varPresets, updateRuntime), (), ())
};

}  // namespace Kelv
