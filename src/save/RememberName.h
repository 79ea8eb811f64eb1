#pragma once
// RememberName: saves the scene object's name and gives it back on load (an object renamed at
// run time keeps its new name across saves and room visits).

#include <boost/describe/class.hpp>

#include "save/NameData.h"
#include "save/Remember.h"

namespace Kelv {

class RememberName : public Remember {
public:
    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    BOOST_DESCRIBE_CLASS(RememberName, (Remember), (), (), ())
};

}  // namespace Kelv
