#pragma once
// Pieces that cycle per tap, each with a mark shown while its value is not 0 (chairs turned,
// switches flipped). Refused once the progress variable isClearVal is set; the sound list runs
// on the tap and again in the common check.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "engine/media/Image.h"
#include "game/puzzles/TapBase.h"

class ChairSwitch : public TapBase {
public:
    std::vector<engine::Ref<engine::Image>> _x;

    void Tap(int n);

    BOOST_DESCRIBE_CLASS(ChairSwitch, (TapBase), (_x), (), ())
};
