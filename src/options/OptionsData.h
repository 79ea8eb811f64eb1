#pragma once
// One options profile. Scaffold: only the fields the variables read and write; filled in with
// its subsystem.

#include <string>

#include <boost/describe/class.hpp>

namespace Kelv {

struct OptionsData {
    // The variable string of the global variables linked to the options.
    std::string linkedVariables;
    int ID = 0;

    BOOST_DESCRIBE_CLASS(OptionsData, (), (linkedVariables, ID), (), ())
};

}  // namespace Kelv
