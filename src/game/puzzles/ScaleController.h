#pragma once
// Pieces that scale per tap (uniform scale from a table, 0.2 s); a TapBase that stops taking taps
// once it is cleared. The sound list runs once, in the common check.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "engine/media/RectTransform.h"
#include "game/puzzles/TapBase.h"

class ScaleController : public TapBase {
public:
    std::vector<engine::Ref<engine::RectTransform>> _t;
    std::vector<float> _scales;

    void Tap(int n);

    BOOST_DESCRIBE_CLASS(ScaleController, (TapBase), (_t, _scales), (), ())
};
