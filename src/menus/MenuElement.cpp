/*
 * Supplies the drawing, click, layout and scrolling behaviour that element kinds share. MenuDraw
 * turns rectangles and text into overlay commands faded by the menu's alpha. Slot geometry goes
 * from a pixel size, through an origin chosen by the orientation, to a screen rectangle placed by
 * the parent menu; the base drawing and the hit test both use that rectangle, so they agree on
 * where a slot is. Clicks, visibility changes and scrolls are reported to the event manager when
 * there is one.
 */
#include "menus/MenuElement.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/media/DrawList.h"
#include "engine/media/Screen.h"
#include "input/PlayerInput.h"
#include "menus/Menu.h"
#include "options/RuntimeLanguages.h"
#include "scenes/SceneSettings.h"

namespace Kelv {

using engine::Rect;
using engine::Vector2;

// ---- drawing ----

void MenuDraw::Quad(const engine::Texture* texture, Rect rect, engine::Color color) const {
    // The colour is a copy, so fading it leaves the caller's value alone. A fully faded quad adds
    // no command.
    color.a *= alpha;
    if (color.a <= 0) return;
    engine::DrawList::AddOverlay(texture, rect, color);
}

void MenuDraw::Quad(const engine::Texture* texture, Rect rect, engine::Color color, Rect source) const {
    color.a *= alpha;
    if (color.a <= 0) return;
    engine::DrawCommand cmd;
    cmd.kind = engine::DrawKind::Quad;
    cmd.space = engine::DrawSpace::Screen;
    cmd.texture = texture;
    cmd.source = source;
    cmd.color = color;
    cmd.rect = rect;
    // The corners run clockwise from the top left, with y growing downwards.
    cmd.quad = {Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMax(), rect.yMin()}, Vector2{rect.xMax(), rect.yMax()},
                Vector2{rect.xMin(), rect.yMax()}};
    engine::DrawList::AddOverlay(cmd);
}

void MenuDraw::Label(std::string_view text, Rect rect, const engine::Font* font, float fontSize,
                     engine::TextAnchor anchor, engine::Color color) const {
    color.a *= alpha;
    if (text.empty() || color.a <= 0) return;
    engine::DrawCommand cmd;
    cmd.kind = engine::DrawKind::Text;
    cmd.space = engine::DrawSpace::Screen;
    cmd.font = font;
    cmd.text = text;
    // Below full zoom the size is cut to a whole number: 20 at zoom 0.33 gives 6. At zoom 1 or
    // more it passes through unchanged.
    cmd.fontSize = zoom < 1 ? static_cast<float>(static_cast<int>(fontSize * zoom)) : fontSize;
    cmd.alignment = anchor;
    cmd.color = color;
    cmd.rect = rect;
    cmd.quad = {Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMax(), rect.yMin()}, Vector2{rect.xMax(), rect.yMax()},
                Vector2{rect.xMin(), rect.yMax()}};
    engine::DrawList::AddOverlay(cmd);
}

// ---- lifecycle and clicks ----

void MenuElement::Initialise(Menu& menu) { parentMenu = &menu; }

// Slot rectangles are measured from this menu; while the pointer is null they stay relative to the
// element's own area.
void MenuElement::OnMenuTurnOn(Menu& menu) { parentMenu = &menu; }

void MenuElement::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    if (clickSound) {
        if (SceneSettings* sceneSettings = ViriZeredoz::sceneSettings()) sceneSettings->PlayDefaultSound(clickSound, false);
    }
    // Raised last, after the sound, because a handler may rebuild the menus and this element with
    // them.
    if (EventManager* events = ViriZeredoz::eventManager()) {
        events->Call_OnMenuElementClick(&menu, this, slot, static_cast<int>(mouseState));
    }
}

void MenuElement::ProcessContinuousClick(Menu&, MouseState) {}

void MenuElement::ProcessClickUI(Menu& menu, int slot, MouseState mouseState) {
    // The reset comes before the click, since the element may be gone once ProcessClick returns.
    if (PlayerInput* input = ViriZeredoz::playerInput()) input->ResetClick();
    ProcessClick(menu, slot, mouseState);
}

void MenuElement::PreDisplay(int, int, bool) {}

void MenuElement::Display(const MenuDraw& draw, int slot, bool isActive) {
    const Rect r = GetSlotRectOnScreen(slot);
    if (backgroundTexture) draw.Quad(backgroundTexture, r, engine::Color::white());
    // Drawn after the background so that the highlight lies on top of it.
    if (isActive && highlightTexture) draw.Quad(highlightTexture, r, engine::Color::white());
}

std::string MenuElement::GetLabel(int, int) const { return {}; }

std::string MenuElement::GetHotspotLabelOverride(int, int) const { return {}; }

bool MenuElement::CanBeShifted(Kelv_ShiftInventory) const { return false; }

void MenuElement::Shift(Kelv_ShiftInventory, int) {}

bool MenuElement::ShiftJournal(Kelv_ShiftInventory, bool, int) { return false; }

void MenuElement::RecalculateSize() {}

bool MenuElement::SlotIsInteractive(int slot) const { return isVisible && slot >= 0 && slot < numSlots; }

void MenuElement::SetVisible(bool visible) {
    if (isVisible == visible) return;
    // Set before the event, so a handler that reads the element sees the new state.
    isVisible = visible;
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnMenuElementChangeVisibility(this, visible);
}

void MenuElement::SetID(int id) {
    ID = id;
    // Keeps the text form in step with ID; writing ID directly would leave the old text behind.
    idString = engine::FormatInt(id);
}

// ---- layout ----

Vector2 MenuElement::SlotSizePixels() const {
    // Negative sizes count as 0. Size types other than AbsolutePixels are read as percentages:
    // {10, 5} on a 1920 by 1080 screen gives 192 by 54 pixels.
    if (sizeType == Kelv_SizeType::AbsolutePixels) return {std::max(slotSize.x, 0.0f), std::max(slotSize.y, 0.0f)};
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return {std::max(slotSize.x, 0.0f) * w / 100.0f, std::max(slotSize.y, 0.0f) * h / 100.0f};
}

namespace {
// Slot i's top-left inside the element, pixels.
Vector2 SlotOrigin(const MenuElement& e, int i, Vector2 size, float spacing) {
    switch (e.orientation) {
        case ElementOrientation::Horizontal: return {static_cast<float>(i) * (size.x + spacing), 0};
        case ElementOrientation::Vertical: return {0, static_cast<float>(i) * (size.y + spacing)};
        case ElementOrientation::Grid: {
            // At least one column, which also keeps the division and remainder below from dividing
            // by zero. With 3 columns, slot 4 lands in column 1 of row 1.
            const int columns = std::max(e.gridWidth, 1);
            return {static_cast<float>(i % columns) * (size.x + spacing),
                    static_cast<float>(i / columns) * (size.y + spacing)};
        }
    }
    return {0, 0};
}

// Percent spacing uses the screen height for both directions, so horizontal and vertical gaps are
// equal in pixels.
float SpacingPixels(const MenuElement& e) {
    return e.sizeType == Kelv_SizeType::AbsolutePixels
               ? e.slotSpacing
               : e.slotSpacing * static_cast<float>(engine::Screen::height()) / 100.0f;
}
}  // namespace

Vector2 MenuElement::ElementSizePixels() const {
    const Vector2 size = SlotSizePixels();
    // An element with no slots in use still measures as one slot.
    const int slots = std::max(numSlots, 1);
    const float spacing = SpacingPixels(*this);
    const Vector2 last = SlotOrigin(*this, slots - 1, size, spacing);
    if (orientation == ElementOrientation::Grid) {
        // The last slot of a grid need not be in the rightmost column, so the width comes from the
        // column count. Four slots in 3 columns are 3 wide, although slot 3 sits in column 0.
        const int columns = std::min(std::max(gridWidth, 1), slots);
        return {static_cast<float>(columns) * size.x + static_cast<float>(columns - 1) * spacing, last.y + size.y};
    }
    // The far edge of the last slot is the element's size: three vertical slots of 54 pixels with
    // gaps of 10 give 128 + 54 = 182.
    return {last.x + size.x, last.y + size.y};
}

Rect MenuElement::GetSlotRectOnScreen(int slot) const {
    Vector2 size = SlotSizePixels();
    const Vector2 o = SlotOrigin(*this, slot, size, SpacingPixels(*this));
    if (!parentMenu) return {relativeRect.x + o.x, relativeRect.y + o.y, size.x, size.y};
    // A zooming menu scales the places of its elements, and their sizes with zoomElements.
    const float z = parentMenu->ZoomScale();
    // Without zoomElements the slots move closer together at zoom 0.5 but keep their full size.
    if (parentMenu->zoomElements) size = {size.x * z, size.y * z};
    const Vector2 corner{parentMenu->rect.x + parentMenu->panOffset.x, parentMenu->rect.y + parentMenu->panOffset.y};
    return {corner.x + (relativeRect.x + o.x) * z, corner.y + (relativeRect.y + o.y) * z, size.x, size.y};
}

// A point in the gap between slots gives -1; where slots overlap, the lowest index wins.
int MenuElement::SlotAt(Vector2 point) const {
    for (int i = 0; i < numSlots; ++i) {
        if (GetSlotRectOnScreen(i).Contains(point)) return i;
    }
    return -1;
}

float MenuElement::FontSizePixels() const {
    return std::max(fontScaleFactor, 0.0f) * static_cast<float>(engine::Screen::height()) / 100.0f;
}

// ---- text and scrolling ----

std::string MenuElement::TranslateLabel(const std::string& text, int language) const {
    // Language 0 is the original text, so it needs no lookup. The original is also returned when
    // there are no runtime languages.
    if (language <= 0) return text;
    RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages();
    return languages ? languages->GetTranslation(text, lineID, language) : text;
}

// Returning early at either end skips the shift event as well. With 12 entries, maxSlots 10 and
// offset 1, a shift forward by 5 stops at 2.
void MenuElement::ScrollOffset(Kelv_ShiftInventory shiftType, int maxSlots, int count, int amount) {
    if (shiftType == Kelv_ShiftInventory::ShiftPrevious) {
        if (offset <= 0) return;
        offset = std::max(offset - amount, 0);
    } else {
        if (offset >= count - maxSlots) return;
        offset = std::min(offset + amount, std::max(count - maxSlots, 0));
    }
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnMenuElementShift(this, shiftType);
}

// Relies on numSlots being up to date. With 5 slots and offset 6, a count of 8 pulls the offset
// back to 3.
void MenuElement::LimitOffset(int count) {
    if (offset > 0 && offset + numSlots > count) offset = std::max(count - numSlots, 0);
}

}  // namespace Kelv
