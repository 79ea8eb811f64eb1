#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// An object following a sorting map: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class FollowSortingMap : public engine::Component {
public:
    void UpdateSortingMap() {}
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(FollowSortingMap, (), (), (), ())
};

}  // namespace Kelv
