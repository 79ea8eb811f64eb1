#pragma once
// A number keypad: digit keys shift into a fixed-length display (the oldest digit leaves at
// the left), and Enter tests the display against the code. A wrong code clears the display to
// zeros; the right one shows "success" and runs the clear list.
//
// Enter does not look at isClear, so every further Enter on a solved keypad
// repeats the success sound, the "success" text and the clear list.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/Text.h"

namespace Kelv {
class ActionListAsset;
}

class InputNumber : public engine::Component {
public:
    std::vector<int> _nums;
    engine::Ref<engine::Text> _tex;
    std::vector<int> _answer;
    Kelv::ActionListAsset* _asset = nullptr;
    Kelv::ActionListAsset* _soundAsset = nullptr;
    Kelv::ActionListAsset* _errorSoundAsset = nullptr;
    Kelv::ActionListAsset* _clearSoundAsset = nullptr;
    bool isClear = false;

    // Shifts digit n into the display (bound to the digit's key).
    void Tap(int n);
    // Tests the display against the code (bound to the Enter key).
    void Enter();

    BOOST_DESCRIBE_CLASS(InputNumber, (),
                         (_nums, _tex, _answer, _asset, _soundAsset, _errorSoundAsset, _clearSoundAsset, isClear), (),
                         ())

private:
    void Show(const std::string& text);
    bool warnedBadIndex = false;
};
