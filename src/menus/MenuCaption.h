#pragma once
// How the value elements draw a caption: the text in its anchor, optionally outlined or
// shadowed in black, `size` pixels apart. The text must stay alive until the frame is drawn.

#include <string_view>

#include "engine/media/Rect.h"
#include "engine/media/Text.h"
#include "menus/MenuButton.h"
#include "menus/MenuElement.h"

namespace Kelv {

void DrawCaption(const MenuDraw& draw, const MenuElement& element, std::string_view text, engine::Rect rect,
                 engine::TextAnchor anchor, TextEffects effects, float size, engine::Color colour);

}  // namespace Kelv
