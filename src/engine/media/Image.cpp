/*
 * Combines the sprite settings with the RectTransform's rect and pivot to find the area drawn;
 * without a RectTransform it returns a default Rect.
 */
#include "engine/media/Image.h"

#include "engine/media/MediaRuntime.h"
#include "engine/media/RectTransform.h"

namespace engine {

Rect Image::DrawnLocalRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    return detail::FitImageRect(*this, rt->rect(), rt->pivot);
}

}  // namespace engine
