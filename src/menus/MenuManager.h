#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace Kelv {

class MenuManager : public engine::Asset {
public:
    explicit MenuManager(std::string name = "MenuManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "MenuManager"; }

    BOOST_DESCRIBE_CLASS(MenuManager, (), (), (), ())
};

}  // namespace Kelv
