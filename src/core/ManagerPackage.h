#pragma once
// A set of the eight managers that can be switched into "References" at once.

#include <string>

#include <boost/describe/class.hpp>

#include "core/ManagerSet.h"
#include "engine/Resources.h"

namespace Kelv {

class ManagerPackage : public engine::Asset, public ManagerSet {
public:
    explicit ManagerPackage(std::string name = "ManagerPackage") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "ManagerPackage"; }

    // Copies every manager that is set into "References" and logs how many (the message for
    // none keeps its historic spelling, "No Mangers assigned."). Errors without "References".
    void AssignManagers();

    BOOST_DESCRIBE_CLASS(ManagerPackage, (ManagerSet), (), (), ())
};

}  // namespace Kelv
