#pragma once
// MenuGraphic: a slot that shows a picture: its own icon (animated from a sheet when set so),
// the speaker's portrait, or the open document's picture. It takes no taps unless made
// clickable.

#include <boost/describe/class.hpp>

#include "menus/CursorIconBase.h"
#include "menus/MenuElement.h"

namespace Kelv {

enum class Kelv_GraphicType : int { Normal = 0, DialoguePortrait = 1, DocumentTexture = 2 };
BOOST_DESCRIBE_ENUM(Kelv_GraphicType, Normal, DialoguePortrait, DocumentTexture)

class MenuGraphic : public MenuElement {
public:
    Kelv_GraphicType graphicType = Kelv_GraphicType::Normal;
    CursorIconBase graphic;

    // ---- runtime ----
    engine::Texture* localTexture = nullptr;

    MenuGraphic() {
        title = "Graphic";
        isClickable = false;
    }
    KELV_MENU_ELEMENT(MenuGraphic)

    void OnMenuTurnOn(Menu& menu) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    void RecalculateSize() override;
    // A Normal graphic shows `texture` from now on.
    void SetNormalGraphicTexture(engine::Texture* texture);

    BOOST_DESCRIBE_CLASS(MenuGraphic, (MenuElement), (graphicType, graphic), (), ())
};

}  // namespace Kelv
