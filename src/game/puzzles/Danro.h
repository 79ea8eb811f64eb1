#pragma once
// Three rows of two sliding parts; each row is a two-bit counter (state 0 both down, 1 part 0
// up, 2 part 1 up, 3 both up). Button 1 works the middle row, 2 the bottom row, any other the
// top row. Gated by canClear; refuses taps once isClearVal is set.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/RectTransform.h"

namespace Kelv {
class ActionListAsset;
}

class Danro : public engine::Component {
public:
    std::vector<int> _nums{0, 0, 0};
    std::vector<int> _answer{0, 0, 0};
    std::vector<engine::Ref<engine::RectTransform>> _top;
    std::vector<engine::Ref<engine::RectTransform>> _middle;
    std::vector<engine::Ref<engine::RectTransform>> _bottom;
    std::vector<float> _pos{-20, 20};
    Kelv::ActionListAsset* _asset = nullptr;
    int isClearVal = 0;
    int canClear = 0;
    Kelv::ActionListAsset* _soundAsset = nullptr;

    void Tap(int n);
    void Check();

    BOOST_DESCRIBE_CLASS(Danro, (),
                         (_nums, _answer, _top, _middle, _bottom, _pos, _asset, isClearVal, canClear, _soundAsset), (),
                         ())

private:
    bool warnedBadIndex = false;
};
