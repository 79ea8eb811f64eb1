/*
 * Reads one progress flag per index at start and puts the matching sprite on the object alone or
 * on its whole subtree. Both swap methods fetch the sprite through Picture first, so an index past
 * the end of _sprites changes nothing.
 */
#include "game/props/SpriteSwap.h"

#include "engine/GameObject.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteRenderer.h"
#include "game/puzzles/PuzzleSupport.h"

namespace {

// An object with both components gets both changed; one with neither is left as it is.
void SetPicture(engine::GameObject& object, engine::Sprite* sprite) {
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
    if (auto* image = object.GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

void SpriteSwap::Start() {
    for (std::size_t i = 0; i < _nums.size(); ++i) {
        if (!PuzzleSupport::GetBool(_nums[i])) continue;
        const int n = static_cast<int>(i);
        if (isChildrenSprite) {
            SwapChildSprite(n);
        } else {
            SwapSprite(n);
        }
    }
}

bool SpriteSwap::Picture(int n, engine::Sprite*& sprite) {
    if (!PuzzleSupport::InRange(n, _sprites)) {
        return PuzzleSupport::Refuse(*this, warnedBadIndex, "no picture in _sprites for that variable; it is skipped");
    }
    // Only the index is checked: a null entry counts as found and is assigned like a picture.
    sprite = _sprites[static_cast<std::size_t>(n)];
    return true;
}

void SpriteSwap::SwapSprite(int n) {
    engine::Sprite* sprite = nullptr;
    if (Picture(n, sprite)) SetPicture(gameObject(), sprite);
}

void SpriteSwap::SwapChildSprite(int n) {
    engine::Sprite* sprite = nullptr;
    if (!Picture(n, sprite)) return;
    for (engine::GameObject* object : gameObject().GetDescendants(true, true)) SetPicture(*object, sprite);
}
