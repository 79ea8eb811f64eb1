#pragma once
// Pieces that snap to the angle of their value (default 0, 90, -90 degrees), gated by canClear.
// Taps are refused only once a list sets isClearVal, so a solved board keeps
// taking taps and runs its clear list again whenever it matches again.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/RectTransform.h"

namespace Kelv {
class ActionListAsset;
}

class MatchRotate : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> _matches;
    std::vector<float> _angles{0, 90, -90};
    std::vector<int> _nums;
    int maxCount = 2;
    std::vector<int> _answer;
    Kelv::ActionListAsset* _asset = nullptr;
    Kelv::ActionListAsset* _soundAsset = nullptr;
    int isClearVal = 0;
    int canClear = 0;

    void Tap(int n);
    void Check();

    BOOST_DESCRIBE_CLASS(MatchRotate, (),
                         (_matches, _angles, _nums, maxCount, _answer, _asset, _soundAsset, isClearVal, canClear), (),
                         ())

private:
    bool warnedBadIndex = false;
};
