#pragma once
// The running global variables, a persistent service on the PersistentEngine object.
//
// Variables are stored stably: OnStart refills the list in place, reusing the object of every
// ID that is still defined, so a GVar* held elsewhere stays valid (and keeps pointing at the
// variable of its ID) across a restart of the game. Variables dropped from the definitions are
// kept alive, outside the list, until the service goes.

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/GVarList.h"
#include "engine/Component.h"

namespace Kelv {

class RuntimeVariables : public engine::Component {
public:
    GVarList globalVars;

    RuntimeVariables() = default;
    RuntimeVariables(const RuntimeVariables& other);

    // Start-up of the global variables: transfer the definitions, apply the options-linked
    // values, then download or upload every externally linked variable.
    void OnStart();
    // Translations of every global variable (after a language change, too).
    void CreateRuntimeTranslations();
    // The speech log belongs to the dialogue subsystem; nothing is logged yet.
    void ClearSpeechLog() {}

    GVar* GetVariable(int id) const { return globalVars.Find(id); }

    BOOST_DESCRIBE_CLASS(RuntimeVariables, (), (), (), ())

private:
    void TransferDefinitions(const GVarList& definitions);
    std::vector<std::unique_ptr<GVar>> retired;
};

}  // namespace Kelv
