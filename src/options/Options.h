#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "options/OptionsData.h"

namespace Kelv {

class Options : public engine::Component {
public:
    OptionsData optionsData;

    // Loads the active profile (the store comes with the options subsystem).
    void OnStart() {}
    // With updateVariables while the game runs: downloads all global variables and rewrites
    // the profile's linkedVariables from the OptionsData-linked ones.
    void SavePrefs(bool updateVariables = true);

    BOOST_DESCRIBE_CLASS(Options, (), (optionsData), (), ())
};

}  // namespace Kelv
