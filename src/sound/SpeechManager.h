#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace Kelv {

class SpeechManager : public engine::Asset {
public:
    explicit SpeechManager(std::string name = "SpeechManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "SpeechManager"; }

    BOOST_DESCRIBE_CLASS(SpeechManager, (), (), (), ())
};

}  // namespace Kelv
