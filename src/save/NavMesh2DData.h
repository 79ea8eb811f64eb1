#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberNavMesh2D: the constant IDs of the walkable area's hole shapes, as a list string.
struct NavMesh2DData : RememberData {
    std::string _linkedIDs;

    bool operator==(const NavMesh2DData&) const = default;
    BOOST_DESCRIBE_CLASS(NavMesh2DData, (RememberData), (_linkedIDs), (), ())
};

}  // namespace Kelv
