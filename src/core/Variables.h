#pragma once
// Component variables on any scene object. Saved with the object when it also carries a
// RememberVariables (save subsystem). On its first frame it builds translations and pushes or
// pulls its links, unless a RememberVariables on the object has already loaded saved data.

#include <vector>

#include <boost/describe/class.hpp>

#include "core/GVarList.h"
#include "engine/Component.h"

namespace Kelv {

class Variables : public engine::Component {
public:
    GVarList vars;

    void Start() override;

    // The first variable with the ID, downloaded first (location Component); null if none.
    GVar* GetVariable(int _id);
    // Only when its type matches.
    GVar* GetVariable(int _id, VariableType _type);

    // Set by the save subsystem's RememberVariables when it restored this object's values, so
    // the first frame neither pushes nor pulls the links.
    bool loadedFromSave = false;

    BOOST_DESCRIBE_CLASS(Variables, (), (vars), (), ())
};

}  // namespace Kelv
