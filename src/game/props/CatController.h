#pragma once
// Values that cycle per tap and nothing else: no picture, sound or comparison (another script
// or a list reads _nums). Refused once isClearVal is set.

#include <boost/describe/class.hpp>

#include "game/puzzles/TapBase.h"

class CatController : public TapBase {
public:
    void Tap(int n);

    BOOST_DESCRIBE_CLASS(CatController, (TapBase), (), (), ())
};
