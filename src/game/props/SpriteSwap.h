#pragma once
// A picture chosen from progress at start: on its first frame, for every index i whose global
// boolean variable _nums[i] is true, in order, the object shows _sprites[i] (so the last true
// one wins; with none true the scene's picture stays). The object's sprite component is its
// SpriteRenderer, or its Image on a canvas; with isChildrenSprite every one of those in the
// object and its children changes.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace engine {
class Sprite;
}

class SpriteSwap : public engine::Component {
public:
    std::vector<engine::Sprite*> _sprites;
    std::vector<int> _nums;
    bool isChildrenSprite = false;

    void Start() override;
    void SwapSprite(int n);
    void SwapChildSprite(int n);

    BOOST_DESCRIBE_CLASS(SpriteSwap, (), (_sprites, _nums, isChildrenSprite), (), ())

private:
    // _sprites[n], or false (warned once) when there is no such picture.
    bool Picture(int n, engine::Sprite*& sprite);
    bool warnedBadIndex = false;
};
