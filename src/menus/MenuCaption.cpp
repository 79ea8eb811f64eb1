/*
 * Draws one text up to six times in the same style as MenuButton: black offset copies first, then
 * the coloured text over them.
 */
#include "menus/MenuCaption.h"

namespace Kelv {

void DrawCaption(const MenuDraw& draw, const MenuElement& element, std::string_view text, engine::Rect r,
                 engine::TextAnchor anchor, TextEffects effects, float s, engine::Color colour) {
    const float fontSize = element.FontSizePixels();
    // Sharing the text's alpha makes the copies fade together with it.
    const engine::Color black{0, 0, 0, colour.a};
    if (effects == TextEffects::Shadow || effects == TextEffects::OutlineAndShadow)
        draw.Label(text, {r.x + s, r.y + s, r.width, r.height}, element.font, fontSize, anchor, black);
    if (effects == TextEffects::Outline || effects == TextEffects::OutlineAndShadow) {
        // The four copies go left, right, up and down by s, not diagonally; only the shadow above
        // is moved on both axes.
        for (const engine::Vector2 d :
             {engine::Vector2{-s, 0}, engine::Vector2{s, 0}, engine::Vector2{0, -s}, engine::Vector2{0, s}}) {
            draw.Label(text, {r.x + d.x, r.y + d.y, r.width, r.height}, element.font, fontSize, anchor, black);
        }
    }
    draw.Label(text, r, element.font, fontSize, anchor, colour);
}

}  // namespace Kelv
