#pragma once
// A row of counters: each tap counts one cell up, past maxCount back to 0, and shows the value.
// Stops taking taps once it is cleared (isCleared).

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "engine/media/Text.h"
#include "game/puzzles/TapBase.h"

class CountUp : public TapBase {
public:
    std::vector<engine::Ref<engine::Text>> _tex;

    // Counts cell n up (bound to the cell's button).
    void Tap(int n);

    BOOST_DESCRIBE_CLASS(CountUp, (TapBase), (_tex), (), ())
};
