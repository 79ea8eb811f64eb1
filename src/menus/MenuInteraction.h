#pragma once
// MenuInteraction: a menu element standing for one interaction icon of the cursor settings
// (iconID). In an interaction menu (appear type OnInteraction) opened for a hotspot or an item,
// only the icons that the hotspot or item offers stay visible (Menu::MatchInteractions), and a
// tap runs that interaction; under ChooseInteractionThenHotspot the elements are a tool bar: a
// tap chooses the cursor, and the icon the thing under the pointer would use is marked
// (isDefaultIcon).
//
// - A right click, or a tap during a cutscene, is ignored altogether (no click sound either).
// - The label is the cursor icon's label in the current language; an icon ID the cursor
//   settings do not define shows no picture and no label (kelvarium check reports it).
// - Steady frames allocate nothing: the label is a member, rewritten only when it changes.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "menus/MenuButton.h"
#include "menus/MenuElement.h"

namespace engine {
class Texture;
}

namespace Kelv {

class Hotspot;
class InvItem;
struct Button;
struct CursorIcon;

enum class Kelv_DisplayType : int { IconOnly = 0, TextOnly = 1, IconAndText = 2 };
BOOST_DESCRIBE_ENUM(Kelv_DisplayType, IconOnly, TextOnly, IconAndText)

class MenuInteraction : public MenuElement {
public:
    Kelv_DisplayType displayType = Kelv_DisplayType::IconOnly;
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    int iconID = -1;
    // Show activeTexture instead of the icon's picture while this icon is the chosen cursor.
    bool overrideTexture = false;
    engine::Texture* activeTexture = nullptr;

    // ---- runtime ----
    std::string label;
    bool isDefaultIcon = false;

    MenuInteraction() {
        title = "Interaction";
        slotSize = {5, 5};
    }
    KELV_MENU_ELEMENT(MenuInteraction)

    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    std::string GetHotspotLabelOverride(int slot, int language) const override { return GetLabel(slot, language); }

    // The cursor settings' icon this element stands for, or null.
    const CursorIcon* Icon() const;
    // Visible exactly when the hotspot has an enabled use button with this icon.
    void MatchInteractions(const Hotspot& hotspot);
    // Visible exactly when the item has an interaction with this icon.
    void MatchInteractions(const InvItem& item);
    void MatchUseInteraction(const Button* button);
    void MatchLookInteraction(int lookIconID);
    bool IsDefaultIcon() const { return isDefaultIcon; }

    BOOST_DESCRIBE_CLASS(MenuInteraction, (MenuElement),
                         (displayType, anchor, textEffects, outlineSize, iconID, overrideTexture, activeTexture), (),
                         ())

private:
    void UpdateDefaultIcon();
};

// Registers the element kind. Idempotent.
void RegisterMenuInteraction();

}  // namespace Kelv
