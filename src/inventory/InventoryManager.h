#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace Kelv {

class InventoryManager : public engine::Asset {
public:
    explicit InventoryManager(std::string name = "InventoryManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "InventoryManager"; }

    BOOST_DESCRIBE_CLASS(InventoryManager, (), (), (), ())
};

}  // namespace Kelv
