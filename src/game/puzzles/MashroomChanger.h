#pragma once
// Pieces that change picture per tap (default three values). Gated by canClear; refuses taps
// once isClearVal is set.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/Image.h"

namespace engine {
class Sprite;
}

namespace Kelv {
class ActionListAsset;
}

class MashroomChanger : public engine::Component {
public:
    std::vector<engine::Sprite*> _sprites;
    std::vector<int> _nums;
    std::vector<engine::Ref<engine::Image>> _images;
    int maxCount = 2;
    std::vector<int> _answer;
    Kelv::ActionListAsset* _asset = nullptr;
    int isClearVal = 0;
    int canClear = 0;
    Kelv::ActionListAsset* _soundAsset = nullptr;

    void Tap(int n);
    void Check();

    BOOST_DESCRIBE_CLASS(MashroomChanger, (),
                         (_sprites, _nums, _images, maxCount, _answer, _asset, isClearVal, canClear, _soundAsset), (),
                         ())

private:
    bool warnedBadIndex = false;
};
