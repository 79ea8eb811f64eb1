#pragma once
// RememberVariables: saves the component variables (Variables) of its object. Once a record
// was applied, the Variables component skips its first-frame link step.

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "save/Remember.h"
#include "save/VariablesData.h"

namespace Kelv {

class Variables;

class RememberVariables : public Remember {
public:
    // Whether saved data was applied.
    bool LoadedData() const { return loadedData; }
    // The object's Variables, looked up on first use.
    Kelv::Variables* GetVariables();

    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    BOOST_DESCRIBE_CLASS(RememberVariables, (Remember), (), (), ())

private:
    bool loadedData = false;
    engine::Ref<Kelv::Variables> variables;
};

}  // namespace Kelv
