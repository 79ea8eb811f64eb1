#pragma once
// The "References" asset: one reference to each of the eight manager assets. Loaded once by
// DodEduz::GetReferences and read by ViriZeredoz's manager accessors.

#include <string>

#include <boost/describe/class.hpp>

#include "core/ManagerSet.h"
#include "engine/Resources.h"

namespace Kelv {

class References : public engine::Asset, public ManagerSet {
public:
    explicit References(std::string name = "References") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "References"; }

    bool viewingMenuManager = false;  // editor use

    BOOST_DESCRIBE_CLASS(References, (ManagerSet), (viewingMenuManager), (), ())
};

}  // namespace Kelv
