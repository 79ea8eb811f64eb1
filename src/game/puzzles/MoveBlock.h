#pragma once
// Blocks that trade places on a grid: the first tap selects a cell (its picture grows), the
// second swaps the two cells' contents. Any cell can be selected, an empty one too; tapping the
// selected cell again deselects it with no change.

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

class MoveBlock : public engine::Component {
public:
    Kelv::ActionListAsset* _clearAsset = nullptr;
    Kelv::ActionListAsset* _soundAsset = nullptr;
    bool isCleared = false;
    std::vector<int> _value{1, 2, 3, 4, 0, 0, 0, 0, 0};
    int _first = -1;
    int _firstPos = -1;
    std::vector<engine::Sprite*> _sprites;
    std::vector<engine::Ref<engine::Image>> _images;
    std::vector<int> _answer;

    // Selects cell x, or swaps it with the selected cell (bound to the cell's button).
    void Tap(int x);
    void Check();

    BOOST_DESCRIBE_CLASS(MoveBlock, (),
                         (_clearAsset, _soundAsset, isCleared, _value, _first, _firstPos, _sprites, _images, _answer),
                         (), ())

private:
    void ScaleCell(std::size_t cell, float scale);
    void ShowCell(std::size_t cell);
    bool warnedBadIndex = false;
};
