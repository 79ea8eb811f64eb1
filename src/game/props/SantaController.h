#pragma once
// Arrows that turn per tap: value v turns arrow n to _angles[v] about Z in 0.1 s (the shortest
// way); value 0 shows it plain and value 2 mirrored (horizontal scale 1 and -1), other values
// keep the mirroring they have. Refused once isClearVal is set; compares only while canClear is.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "engine/media/RectTransform.h"
#include "game/puzzles/TapBase.h"

class SantaController : public TapBase {
public:
    std::vector<engine::Ref<engine::RectTransform>> _arrows;
    std::vector<float> _angles;

    static constexpr float kTurnSeconds = 0.1f;

    void Tap(int n);

    BOOST_DESCRIBE_CLASS(SantaController, (TapBase), (_arrows, _angles), (), ())
};
