#pragma once
// A board of pictures worked by four kinds of button: show/hide a picture, swap a two-picture
// piece, darken a picture, turn a picture by -90 degrees. No guard, no sound, no cleared state:
// every operation that brings the board back to the answer runs the clear list again.
//
// Settled: RotateSprite stores its new value in _nums[n], like the other operations, so the
// turn counts in the check (with the default rotateCount 3, four values make one full turn).

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/Image.h"

namespace Kelv {
class ActionListAsset;
}

class SpriteController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> _image;
    std::vector<engine::Ref<engine::Image>> _image2;
    std::vector<int> _nums{0, 0, 0, 0, 0, 0};
    std::vector<int> _answer;
    Kelv::ActionListAsset* _asset = nullptr;
    int rotateCount = 3;

    void SpriteAppear(int n);
    void ChangeLeftRightSprite(int n);
    void ChangeColor(int n);
    void RotateSprite(int n);
    void Check();

    BOOST_DESCRIBE_CLASS(SpriteController, (), (_image, _image2, _nums, _answer, _asset, rotateCount), (), ())

private:
    // n indexes _nums and _image (and _image2 when asked); warns once otherwise.
    bool Accept(int n, bool needsSecond);
    int Toggle(std::size_t i) { return _nums[i] = _nums[i] == 0 ? 1 : 0; }
    bool warnedBadIndex = false;
};
