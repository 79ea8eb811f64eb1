#pragma once
// The common base of the cycling tap puzzles: the entered values, the answer, the clear and
// sound lists and the cleared flag, and the common check. Subclasses call Check() after every
// accepted tap; guarding against taps after the solution is theirs.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {
class ActionListAsset;
}

class TapBase : public engine::Component {
public:
    std::vector<int> _nums;
    std::vector<int> _answer;
    Kelv::ActionListAsset* _clearAsset = nullptr;
    int maxCount = 0;
    int isClearVal = 0;
    int canClear = 0;
    bool isCleared = false;
    Kelv::ActionListAsset* _soundAsset = nullptr;

    // True while the puzzle is not cleared.
    bool canTap() const { return !isCleared; }
    // Runs the sound list, then compares _nums with _answer over the answer's length; all equal
    // sets isCleared and runs the clear list. An empty answer clears at once. An answer longer
    // than _nums is refused (warned once) and never clears.
    void Check();

    BOOST_DESCRIBE_CLASS(TapBase, (),
                         (_nums, _answer, _clearAsset, maxCount, isClearVal, canClear, isCleared, _soundAsset), (), ())

protected:
    // Set once a bad index has been reported.
    bool warnedBadIndex = false;
};
