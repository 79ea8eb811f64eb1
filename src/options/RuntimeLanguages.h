#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class RuntimeLanguages : public engine::Component {
public:
    void OnAwake() {}
    // The translations of a line, one per extra language (none without translations).
    std::vector<std::string> GetTranslations(int /*lineID*/) const { return {}; }

    BOOST_DESCRIBE_CLASS(RuntimeLanguages, (), (), (), ())
};

}  // namespace Kelv
