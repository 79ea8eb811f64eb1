#pragma once
// MenuElement: one part of a menu (a button, a label, a list of saves, ...) with one or more
// slots. The menu owns its elements; PlayerMenus owns the runtime menus.
//
// The contract of an element kind (a class derived from MenuElement):
// - Register it with RegisterMenuElement<T>("T") in a Register...Types() function; its
//   BOOST_DESCRIBE_CLASS lists MenuElement as its base and only its own designed fields. Runtime
//   fields stay out of the description. Put KELV_MENU_ELEMENT(T) in the class body (the copy
//   the runtime menus are made of is the class's copy constructor).
// - numSlots is the number of slots in use now; slots at or beyond it are never drawn, hit or
//   clicked. A list element keeps `offset` (the first entry shown) and scrolls through
//   ScrollOffset / LimitOffset, and reports CanBeShifted for scroll buttons (a journal turns
//   pages through ShiftJournal).
// - Initialise(menu) runs once when the runtime menus are built; OnMenuTurnOn(menu) each time
//   the menu turns on (refresh content there so the first frame shows it). Call the base first.
// - PreDisplay(slot, language, isActive) refreshes a slot's content each frame before drawing;
//   Display(draw, slot) draws it, through the helpers of MenuDraw only (which add to the
//   frame's draw list). Both run every frame: keep strings in members and reuse them, so a
//   steady frame allocates nothing.
// - ProcessClick(menu, slot, state) is a click on a slot the player or a replay made. The base
//   plays clickSound and raises the element-click event; an override refuses early when
//   !menu.IsClickable() and calls the base when it acts. Clicks may turn menus on or off, run
//   lists, load a game or rebuild the menus: after a click, do not touch `menu` or `this` again.
// - GetLabel(slot, language) gives a slot's text for replays, lookups and hotspot labels.
// - RecalculateSize() updates numSlots and the slot layout after content changed.
// Pointers to elements and menus held across frames go through MenuHandle/ElementHandle (see
// PlayerMenus.h): a rebuild of the menus empties them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/EventManager.h"
#include "engine/Math.h"
#include "engine/media/Rect.h"
#include "engine/media/Text.h"
#include "input/MouseState.h"
#include "menus/MenuEnums.h"

namespace engine {
class AudioClip;
class Font;
class Texture;
}  // namespace engine

namespace Kelv {

class Menu;

// The frame's drawing of one framework-drawn menu: opacity and zoom of its transition, and the
// screen, for the elements' Display.
struct MenuDraw {
    float alpha = 1;
    float zoom = 1;
    int screenHeight = 1280;

    // `rect` in screen pixels, top-left origin; a null texture fills with the colour.
    void Quad(const engine::Texture* texture, engine::Rect rect, engine::Color color) const;
    // Only the `source` part of the texture (pixels, top-left origin).
    void Quad(const engine::Texture* texture, engine::Rect rect, engine::Color color, engine::Rect source) const;
    // `text` must stay alive until the frame is drawn (keep it in a member).
    void Label(std::string_view text, engine::Rect rect, const engine::Font* font, float fontSize,
               engine::TextAnchor anchor, engine::Color color) const;
};

class MenuElement {
public:
    int ID = 0;
    std::string title = "Element";
    // The size of one slot, read by sizeType (percent of the screen by default).
    engine::Vector2 slotSize{10, 5};
    Kelv_SizeType sizeType = Kelv_SizeType::Manual;
    // Between slots, percent of the screen.
    float slotSpacing = 0;
    int lineID = -1;
    engine::Font* font = nullptr;
    // Text height in percent of the screen's height.
    float fontScaleFactor = 3;
    engine::Color fontColor = engine::Color::white();
    engine::Color fontHighlightColor = engine::Color::white();
    bool isVisible = true;
    bool isClickable = true;
    ElementOrientation orientation = ElementOrientation::Vertical;
    int gridWidth = 3;
    engine::Texture* backgroundTexture = nullptr;
    engine::Texture* highlightTexture = nullptr;
    engine::AudioClip* hoverSound = nullptr;
    engine::AudioClip* clickSound = nullptr;
    // Top-left of the element inside its menu when the menu's layout is UserDefined, percent of
    // the screen.
    engine::Vector2 relativePosition{0, 0};

    // ---- runtime ----
    int offset = 0;
    std::string idString = "0";
    Menu* parentMenu = nullptr;
    // The element's area inside its menu, pixels (set by the menu's layout).
    engine::Rect relativeRect;
    int numSlots = 1;

    MenuElement() = default;
    MenuElement(const MenuElement&) = default;
    MenuElement& operator=(const MenuElement&) = default;
    virtual ~MenuElement() = default;

    virtual std::unique_ptr<MenuElement> DuplicateSelf() const { return std::make_unique<MenuElement>(*this); }
    // The registered name of the kind ("MenuButton").
    virtual std::string_view KindName() const { return "MenuElement"; }

    virtual void Initialise(Menu& menu);
    virtual void OnMenuTurnOn(Menu& menu);
    virtual void ProcessClick(Menu& menu, int slot, MouseState mouseState);
    virtual void ProcessContinuousClick(Menu& menu, MouseState mouseState);
    virtual void PreDisplay(int slot, int language, bool isActive);
    virtual void Display(const MenuDraw& draw, int slot, bool isActive);
    virtual std::string GetLabel(int slot, int language) const;
    virtual std::string GetHotspotLabelOverride(int slot, int language) const;
    virtual bool CanBeShifted(Kelv_ShiftInventory shiftType) const;
    virtual void Shift(Kelv_ShiftInventory shiftType, int amount);
    // A journal turns its pages and returns true; every other kind returns false.
    virtual bool ShiftJournal(Kelv_ShiftInventory shiftType, bool doLoop, int amount);
    virtual void RecalculateSize();
    // A slot that can take a click now: in use, and the element visible.
    virtual bool SlotIsInteractive(int slot) const;

    // The entry a canvas control uses: restarts the tap lock-out, then ProcessClick.
    void ProcessClickUI(Menu& menu, int slot, MouseState mouseState);

    bool IsVisible() const { return isVisible; }
    // A change raises the element-visibility event; the same value does nothing.
    void SetVisible(bool visible);
    void SetID(int id);

    // Slot `slot`'s rectangle on screen (pixels, top-left origin), from the menu's rectangle.
    engine::Rect GetSlotRectOnScreen(int slot) const;
    // The size of one slot in pixels.
    engine::Vector2 SlotSizePixels() const;
    // The element's whole size in pixels for numSlots slots.
    engine::Vector2 ElementSizePixels() const;
    // The slot under the screen point (top-left pixels), or -1.
    int SlotAt(engine::Vector2 point) const;
    float FontSizePixels() const;

    std::string TranslateLabel(const std::string& text, int language) const;
    // The base scroll of list elements: ShiftPrevious lowers offset by amount (not below 0),
    // ShiftNext raises it (at most count - maxSlots); either raises the shift event.
    void ScrollOffset(Kelv_ShiftInventory shiftType, int maxSlots, int count, int amount);
    // Pulls a positive offset back so that the shown slots do not run past `count`.
    void LimitOffset(int count);

    BOOST_DESCRIBE_CLASS(MenuElement, (),
                         (ID, title, slotSize, sizeType, slotSpacing, lineID, font, fontScaleFactor, fontColor,
                          fontHighlightColor, isVisible, isClickable, orientation, gridWidth, backgroundTexture,
                          highlightTexture, hoverSound, clickSound, relativePosition),
                         (), ())
};

// In the body of an element kind: its copy for the runtime menus and its registered name.
#define KELV_MENU_ELEMENT(Class)                                                                                     \
    std::unique_ptr<::Kelv::MenuElement> DuplicateSelf() const override { return std::make_unique<Class>(*this); } \
    std::string_view KindName() const override { return #Class; }

}  // namespace Kelv
