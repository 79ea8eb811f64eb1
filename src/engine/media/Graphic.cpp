/*
 * Ties a graphic to its object's RectTransform and outermost canvas, both looked up on each call,
 * not cached.
 */
#include "engine/media/Graphic.h"

#include "engine/GameObject.h"
#include "engine/media/Canvas.h"
#include "engine/media/MediaRuntime.h"
#include "engine/media/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

void Graphic::Awake() {
    detail::MediaRuntime::Get().EnsureInstalled();
    // Adding one only when missing keeps a layout the object already has.
    if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

}  // namespace engine
