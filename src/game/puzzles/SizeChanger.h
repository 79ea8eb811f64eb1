#pragma once
// Pieces that grow by steps (default sides 100, 115, 130, 145), gated by canClear. Refuses taps
// once isClearVal is set; until then a solved board runs its clear list again on every match.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/RectTransform.h"

namespace Kelv {
class ActionListAsset;
}

class SizeChanger : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> _obj;
    std::vector<int> _nums{0, 0, 0, 0};
    std::vector<int> _size{100, 115, 130, 145};
    std::vector<int> _answer{0, 0, 0, 0};
    Kelv::ActionListAsset* _asset = nullptr;
    int _maxCount = 3;
    Kelv::ActionListAsset* _soundAsset = nullptr;
    int isClearVal = 0;
    int canClear = 0;

    void Tap(int n);
    // True when every value equals the answer (over the length of _nums).
    bool Check();

    BOOST_DESCRIBE_CLASS(SizeChanger, (),
                         (_obj, _nums, _size, _answer, _asset, _maxCount, _soundAsset, isClearVal, canClear), (), ())

private:
    bool warnedBadIndex = false;
};
