#pragma once
// Pieces that turn by a fixed step per tap (default -45 degrees, eight values make one turn).
// The turns are relative and add up, so the drawn angle stays in step with the value however
// fast the player taps.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/RectTransform.h"

namespace Kelv {
class ActionListAsset;
}

class RotateObj : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> _obj;
    std::vector<int> _nums{0, 0, 0};
    int _maxCount = 7;
    float _addParams = -45;
    std::vector<int> _answer;
    Kelv::ActionListAsset* _asset = nullptr;
    Kelv::ActionListAsset* _soundAsset = nullptr;
    bool isClear = false;

    // Turns piece n one step (bound to the piece's button).
    void Tap(int n);
    // True when every value equals the answer (over the length of _nums).
    bool Check();

    BOOST_DESCRIBE_CLASS(RotateObj, (), (_obj, _nums, _maxCount, _addParams, _answer, _asset, _soundAsset, isClear), (),
                         ())

private:
    bool warnedBadIndex = false;
};
