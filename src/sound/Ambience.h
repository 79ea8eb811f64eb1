#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

struct MainData;

class Ambience : public engine::Component {
public:
    void SaveMainData(MainData& /*mainData*/) {}
    void LoadMainData(const MainData& /*mainData*/) {}

    BOOST_DESCRIBE_CLASS(Ambience, (), (), (), ())
};

}  // namespace Kelv
