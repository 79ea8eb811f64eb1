#pragma once
// The cursor settings asset: the interaction icons (by ID) that hotspots, items and interaction
// menus name, and what runs when an icon's interaction is handled nowhere. The drawn cursor
// itself (hardware cursor, cycling) comes with its subsystem; the fields here are those the
// interaction and menu code reads. Look-ups answer with the first entry of an ID, or null.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <vector>

#include "engine/Resources.h"
#include "input/CursorIcon.h"

namespace Kelv {

class ActionListAsset;

// What runs when the interaction of an icon is handled nowhere (a hotspot or an item without it).
struct UnhandledInteraction {
    int iconID = -1;
    ActionListAsset* actionList = nullptr;

    BOOST_DESCRIBE_CLASS(UnhandledInteraction, (), (iconID, actionList), (), ())
};

class CursorManager : public engine::Asset {
public:
    explicit CursorManager(std::string name = "CursorManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "CursorManager"; }

    // How the cursor is drawn: by the framework's drawing pass, or by the system.
    enum class CursorRendering : int { Software = 0, Hardware = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(CursorRendering, Software, Hardware)
    CursorRendering cursorRendering = CursorRendering::Software;
    // What a tap on a hotspot without a use interaction does: examine it when true.
    bool leftClickExamine = false;
    std::vector<CursorIcon> cursorIcons;
    // The icon that stands for examining.
    int lookCursor_ID = 0;
    bool allowUnhandledIcons = false;
    std::vector<UnhandledInteraction> unhandledInteractions;
    // An unhandled hotspot interaction gets the hotspot's object as its list's parameter.
    bool passUnhandledHotspotAsParameter = false;

    const CursorIcon* GetCursorIcon(int id) const {
        for (const CursorIcon& icon : cursorIcons) {
            if (icon.id == id) return &icon;
        }
        return nullptr;
    }
    // The unhandled list of that icon; null when there is none or unhandled icons are off.
    ActionListAsset* GetUnhandledInteraction(int iconID) const {
        if (!allowUnhandledIcons) return nullptr;
        for (const UnhandledInteraction& entry : unhandledInteractions) {
            if (entry.iconID == iconID) return entry.actionList;
        }
        return nullptr;
    }

    BOOST_DESCRIBE_CLASS(CursorManager, (),
                         (cursorRendering, leftClickExamine, cursorIcons, lookCursor_ID, allowUnhandledIcons,
                          unhandledInteractions, passUnhandledHotspotAsParameter),
                         (), ())
};

}  // namespace Kelv
