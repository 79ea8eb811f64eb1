#pragma once
// RememberMaterial: saves the materials of the object's sprite renderer by asset name, in the
// renderer's order, and puts them back on load. Positions beyond either list, and names no
// material has, keep what the renderer has; the list's length never changes.

#include <boost/describe/class.hpp>

#include "save/MaterialData.h"
#include "save/Remember.h"

namespace Kelv {

class RememberMaterial : public Remember {
public:
    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    BOOST_DESCRIBE_CLASS(RememberMaterial, (Remember), (), (), ())
};

}  // namespace Kelv
