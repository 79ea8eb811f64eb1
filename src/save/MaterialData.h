#pragma once

#include <string>

#include "save/RememberData.h"

namespace Kelv {

// RememberMaterial: the asset IDs of the renderer's materials, as a list string.
struct MaterialData : RememberData {
    std::string _materialIDs;

    bool operator==(const MaterialData&) const = default;
    BOOST_DESCRIBE_CLASS(MaterialData, (RememberData), (_materialIDs), (), ())
};

}  // namespace Kelv
