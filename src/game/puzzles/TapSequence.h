#pragma once
// A pad of tiles whose most recent taps must match a sequence. A tap records the tile and
// bounces it (vertical scale to 1.3 and back to 1, 0.1 s each); taps during a bounce are
// dropped; when the bounce ends the pad takes taps again and checks the recorded taps.
//
// The check is gated by the global boolean variable 37, and it compares over
// the recorded taps, so _nums must be authored at its full length (_maxCount entries), or a
// prefix of the answer would clear the pad.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Tween.h"

namespace Kelv {
class ActionListAsset;
}

class TapSequence : public engine::Component {
public:
    // The variable that gates the pad.
    static constexpr int kGateVariable = 37;

    std::vector<int> _nums;
    std::vector<int> _answer;
    std::vector<engine::Ref<engine::RectTransform>> _images;
    int _maxCount = 5;
    Kelv::ActionListAsset* _clearAsset = nullptr;
    Kelv::ActionListAsset* _soundAsset = nullptr;
    bool isClear = false;
    bool canTap = true;

    // Records tile n and bounces it (bound to the tile's button).
    void Tap(int n);
    // The sequence check, run when a bounce completes.
    void Check();

    BOOST_DESCRIBE_CLASS(TapSequence, (),
                         (_nums, _answer, _images, _maxCount, _clearAsset, _soundAsset, isClear, canTap), (), ())

private:
    engine::Tween bounce;
    bool bouncing = false;
    bool warnedBadIndex = false;
};
