#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A sorting map: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class SortingMap : public engine::Component {
public:
    void UpdateSimilarFollowers() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(SortingMap, (), (), (), ())
};

}  // namespace Kelv
