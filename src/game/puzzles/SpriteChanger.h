#pragma once
// Pieces that change picture per tap; the piece's button also gets the pressed picture of the
// value. Gated by canClear; refuses taps once isClearVal is set.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/Button.h"
#include "engine/media/Image.h"

namespace engine {
class Sprite;
}

namespace Kelv {
class ActionListAsset;
}

class SpriteChanger : public engine::Component {
public:
    std::vector<engine::Sprite*> _sprites;
    std::vector<int> _nums;
    std::vector<engine::Ref<engine::Image>> _images;
    std::vector<engine::Sprite*> _pressedImages;
    std::vector<engine::Ref<engine::Button>> _buttons;
    int maxCount = 4;
    std::vector<int> _answer;
    Kelv::ActionListAsset* _asset = nullptr;
    int isClearVal = 0;
    int canClear = 0;
    Kelv::ActionListAsset* _soundAsset = nullptr;

    void Tap(int n);
    void Check();

    BOOST_DESCRIBE_CLASS(SpriteChanger, (),
                         (_sprites, _nums, _images, _pressedImages, _buttons, maxCount, _answer, _asset, isClearVal,
                          canClear, _soundAsset),
                         (), ())

private:
    bool warnedBadIndex = false;
};
