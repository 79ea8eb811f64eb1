#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

struct MainData;

class Music : public engine::Component {
public:
    // The music engine adds its fields to the save record and takes them back.
    void SaveMainData(MainData& /*mainData*/) {}
    void LoadMainData(const MainData& /*mainData*/) {}

    BOOST_DESCRIBE_CLASS(Music, (), (), (), ())
};

}  // namespace Kelv
