#pragma once
// Pieces that cycle per tap, each with a rabbit picture shown while its value is not 0. Refused
// once isClearVal is set; compares with the answer only while the variable canClear is true.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "engine/media/Image.h"
#include "game/puzzles/TapBase.h"

class RabitController : public TapBase {
public:
    std::vector<engine::Ref<engine::Image>> _rabits;

    void Tap(int n);

    BOOST_DESCRIBE_CLASS(RabitController, (TapBase), (_rabits), (), ())
};
