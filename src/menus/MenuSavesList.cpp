/*
 * Shows save games as a window of slots and turns a tap into a save or load request.
 * RecalculateSize sets the slot count, the new-save row and the offset, then Refresh caches a
 * label and picture for each slot, which Display draws. ProcessClick subscribes to the finish and
 * fail events before it makes the request, and the matching handler later closes the menu and runs
 * the action list. Between the two, eventNumber and madeNewSave carry what the tap was about.
 */
#include "menus/MenuSavesList.h"

#include <algorithm>

#include "actions/ActionListAsset.h"
#include "core/DodEduz.h"
#include "core/SettingsManager.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/loader/Checker.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Font.h"
#include "engine/media/Texture.h"
#include "menus/Menu.h"
#include "menus/MenuElementRegistration.h"
#include "menus/MenuProfilesList.h"
#include "menus/MenuText.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"
#include "save/SaveFileHandler_SystemFile.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"

namespace Kelv {

namespace {

}  // namespace

// ---- entries ----

bool MenuSavesList::HidesFixedSlot() const {
    // Only a fixed Load slot with hideIfNotValid can be hidden. Having no save system counts as
    // having no save.
    const SaveSystem* saves = ViriZeredoz::saveSystem();
    return fixedOption && saveListType == Kelv_SaveListType::Load && hideIfNotValid &&
           !(saves && saves->GetSaveFile(optionToShow));
}

void MenuSavesList::RecalculateSize() {
    // Reset first, since only some branches below set it; a leftover true would label a row as the
    // new save when there is none.
    newSaveSlot = false;
    SaveSystem* saves = ViriZeredoz::saveSystem();
    if (!saves || saveListType == Kelv_SaveListType::Import) {
        if (saveListType == Kelv_SaveListType::Import) KelvDebug::NotAvailableYet("Importing another game's saves");
        numSlots = 0;
        offset = 0;
        // With numSlots at 0 this empties the cached labels and pictures, so nothing from an
        // earlier fill is left behind.
        Refresh(Options::GetLanguage());
        return;
    }
    saves->GatherSaveFiles();
    if (fixedOption) {
        numSlots = HidesFixedSlot() ? 0 : 1;
        newSaveSlot = saveListType == Kelv_SaveListType::Save && !saves->GetSaveFile(optionToShow);
    } else if (allowEmptySlots) {
        // Here every slot in the window exists whether or not it holds a save, so the number of
        // saves does not matter and no extra new-save row is added.
        numSlots = std::max(0, maxSlots);
    } else {
        int count = saves->GetNumSlots();
        // The extra row needs room both in the game's limit and in the window. With 3 slots in
        // use, maxSaves 10 and maxSlots 5, count becomes 4 and the last row offers a new save;
        // with 5 in use there is no such row.
        if (saveListType == Kelv_SaveListType::Save && showNewSaveOption && count < SaveSettings::Current().maxSaves &&
            count < maxSlots) {
            ++count;
            newSaveSlot = true;
        }
        numSlots = std::clamp(count, 0, std::max(0, maxSlots));
    }
    // This comes after numSlots and newSaveSlot are settled, because GetMaxOffset depends on both;
    // Refresh comes last because it reads the clamped offset.
    offset = std::clamp(offset, 0, GetMaxOffset());
    Refresh(Options::GetLanguage());
}

int MenuSavesList::GetNumFilledSlots() const {
    const SaveSystem* saves = ViriZeredoz::saveSystem();
    const int found = saves ? saves->GetNumSaves(true) : 0;
    if (fixedOption) return found;
    // Unused IDs can be scrolled to as well, so the range is the whole limit: with maxSaves 20 and
    // maxSlots 5 the offset can reach 15.
    if (allowEmptySlots) return SaveSettings::Current().maxSaves;
    return found + (newSaveSlot ? 1 : 0);
}

int MenuSavesList::GetMaxOffset() const {
    if (numSlots <= 0 || fixedOption) return 0;
    return std::max(0, GetNumFilledSlots() - maxSlots);
}

bool MenuSavesList::IsNewSaveSlot(int slot) const {
    if (!newSaveSlot) return false;
    if (fixedOption) return true;
    const SaveSystem* saves = ViriZeredoz::saveSystem();
    // The new-save row sits just after the existing ones: with 3 slots in use at positions 0 to 2,
    // it is position 3. A fixed list has one slot, so there the flag alone decides.
    return saves && offset + slot == saves->GetNumSlots();
}

bool MenuSavesList::CanBeShifted(Kelv_ShiftInventory shiftType) const {
    if (numSlots <= 0 || fixedOption) return false;
    if (shiftType == Kelv_ShiftInventory::ShiftPrevious) return offset > 0;
    return offset < GetMaxOffset();
}

void MenuSavesList::Shift(Kelv_ShiftInventory shiftType, int amount) {
    // A window that is not full has no rows outside it, so scrolling is refused.
    if (fixedOption || !IsVisible() || numSlots < maxSlots) return;
    ScrollOffset(shiftType, maxSlots, GetNumFilledSlots(), amount);
    // Scrolling changes which saves are in view but not how many slots there are, so only the
    // cached contents are redone.
    Refresh(Options::GetLanguage());
}

// ---- what a slot shows ----

std::string MenuSavesList::SlotLabel(int slot, int language) const {
    // Tested before any save is looked up, as this row has no save behind it.
    if (IsNewSaveSlot(slot)) return TranslateLabel(newSaveText, language);
    const SaveSystem* saves = ViriZeredoz::saveSystem();
    if (!saves) return {};
    const int p = offset + slot;
    if (fixedOption) return saves->GetSaveSlotLabel(p, optionToShow, true);
    // With allowEmptySlots the position itself is looked up as the save's ID. An unused one reads
    // as the new-save text in a Save list, while a Load list leaves the wording to the save
    // system.
    if (saveListType == Kelv_SaveListType::Save && allowEmptySlots && !saves->GetSaveFile(p)) {
        return TranslateLabel(newSaveText, language);
    }
    return saves->GetSaveSlotLabel(p, p, allowEmptySlots);
}

void MenuSavesList::Refresh(int language) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, numSlots));
    labels.resize(n);
    // All pictures go back to null, so a LabelOnly list, which skips the rest of the loop body,
    // has none and Display gives its text the whole slot.
    screenshots.assign(n, nullptr);
    SaveSystem* saves = ViriZeredoz::saveSystem();
    for (std::size_t i = 0; i < n; ++i) {
        const int slot = static_cast<int>(i);
        MenuText::Assign(labels[i], SlotLabel(slot, language));
        if (displayType == SaveDisplayType::LabelOnly) continue;
        const int p = offset + slot;
        const engine::Texture* picture = nullptr;
        if (saves && !IsNewSaveSlot(slot)) {
            picture = fixedOption ? saves->GetSaveSlotScreenshot(p, optionToShow, true)
                                  : saves->GetSaveSlotScreenshot(p, p, allowEmptySlots);
        }
        // The blank texture covers the new-save row as well as a save without a picture.
        screenshots[i] = picture ? picture : blankSlotTexture;
    }
    shownLanguage = language;
}

void MenuSavesList::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    RecalculateSize();
}

void MenuSavesList::PreDisplay(int, int language, bool) {
    // Labels are cached in one language and redone only when another is asked for; this does not
    // notice changes to the saves, which need RecalculateSize.
    if (language != shownLanguage) Refresh(language);
}

void MenuSavesList::Display(const MenuDraw& draw, int slot, bool isActive) {
    if (slot < 0 || slot >= numSlots || static_cast<std::size_t>(slot) >= labels.size()) return;
    MenuElement::Display(draw, slot, isActive);
    const engine::Rect r = GetSlotRectOnScreen(slot);
    engine::Rect textRect = r;
    if (const engine::Texture* picture = screenshots[static_cast<std::size_t>(slot)]) {
        // The picture keeps its shape, inside the slot's frame: at its left (centred when alone).
        const float inset = r.height * 0.12f;
        const float h = std::max(0.0f, r.height - 2 * inset);
        const float aspect =
            picture->height() > 0 ? static_cast<float>(picture->width()) / static_cast<float>(picture->height()) : 1;
        // For a slot 300 wide and 100 high, inset is 12 and h is 76. A 160 by 90 picture then gets
        // w = 76 * 16 / 9, about 135, under the limit of 276. With a label beside it, it starts 24
        // from the left and the text about 171 from the left; alone, it starts about 82 in.
        const float w = std::min(std::max(0.0f, r.width - 2 * inset), h * aspect);
        const float x = displayType == SaveDisplayType::ScreenshotOnly ? r.x + (r.width - w) / 2 : r.x + 2 * inset;
        draw.Quad(picture, engine::Rect(x, r.y + inset, w, h), engine::Color::white());
        const float textX = x + w + inset;
        // The width is held at 0 or more for a slot too narrow to leave room for text.
        textRect = engine::Rect(textX, r.y, std::max(0.0f, r.xMax() - textX), r.height);
    }
    if (displayType == SaveDisplayType::ScreenshotOnly) return;
    draw.Label(labels[static_cast<std::size_t>(slot)], textRect, font, FontSizePixels(), anchor,
               isActive ? fontHighlightColor : fontColor);
}

std::string MenuSavesList::GetLabel(int slot, int) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= labels.size()) return {};
    return labels[static_cast<std::size_t>(slot)];
}

// ---- taps ----

void MenuSavesList::ProcessClick(Menu& menu, int slot, MouseState mouseState) {
    // Slots past the ones in use may still be on a canvas: they stand for no save.
    if (slot < 0 || slot >= numSlots || !menu.IsClickable() || GameStateIs(GameState::Cutscene)) return;
    SaveSystem* saves = ViriZeredoz::saveSystem();
    if (!saves) return;
    // Kept in members because the finish handlers run later and pass eventNumber to the action
    // list.
    eventSlot = slot;
    eventNumber = GetOptionID(slot);
    // Handlers from an earlier tap are cleared first, so one finished request is not answered
    // twice.
    ClearAllEvents();
    const int p = offset + slot;

    // The sound and the click event first: the request below may end at once and close the
    // menu or rebuild the menus, after which this element may be gone.
    const ElementHandle self(this);
    MenuElement::ProcessClick(menu, slot, mouseState);
    if (self.Get() != this) return;

    if (saveListType == Kelv_SaveListType::Import) {
        KelvDebug::NotAvailableYet("Importing another game's saves");
        return;
    }
    // The tap only runs the list here: nothing is saved or loaded, and the menu is not turned off
    // by this element.
    if (!autoHandle) {
        RunActionList(eventNumber);
        return;
    }
    if (saveListType == Kelv_SaveListType::Save) {
        // Noted before the request, since OnCompleteSave recalculates the slots and could no
        // longer tell from them which kind of row was tapped.
        madeNewSave = IsNewSaveSlot(slot);
        // Subscribed ahead of the request: one that ends at once would otherwise finish with
        // nobody listening.
        subscriptions.Add(EventManager::OnFinishSaving, [this](const SaveFile*) { OnCompleteSave(); });
        subscriptions.Add(EventManager::OnFailSaving, [this](int) { OnFailSaveLoad(); });
        if (madeNewSave) {
            saves->SaveNewGame(true, "");
        } else if (fixedOption) {
            saves->SaveGame(p, optionToShow, true, true, "");
        } else {
            // A scrolling list passes its position in both places, where a fixed list passes
            // optionToShow second.
            saves->SaveGame(p, p, allowEmptySlots, true, "");
        }
        return;
    }
    subscriptions.Add(EventManager::OnFinishLoading, [this] { OnCompleteLoad(); });
    subscriptions.Add(EventManager::OnFailLoading, [this](int) { OnFailSaveLoad(); });
    // The same pairing of position and ID as for saving, with the handlers above already in place.
    if (fixedOption) {
        saves->LoadGame(p, optionToShow, true);
    } else {
        saves->LoadGame(p, p, allowEmptySlots);
    }
}

// ---- completion ----

void MenuSavesList::RunActionList(int number) const {
    if (actionListOnSave) DodEduz::RunActionListAsset(actionListOnSave, parameterID, number);
}

void MenuSavesList::OnCompleteSave() {
    // The subscriptions end with the first answer, so a save made elsewhere later does not close
    // this menu or run the list.
    ClearAllEvents();
    if (madeNewSave) {
        // Show the new save: at the top when the newest come first, else one step on.
        RecalculateSize();
        if (SaveSettings::Current().orderSavesByUpdateTime) {
            offset = 0;
            Refresh(Options::GetLanguage());
        } else {
            Shift(Kelv_ShiftInventory::ShiftNext, 1);
        }
    }
    // Reset after its last use, so the next overwrite is not taken for a new save.
    madeNewSave = false;
    // Turning the menu off may run lists that rebuild the menus: take what is needed first.
    ActionListAsset* list = actionListOnSave;
    const int id = parameterID;
    const int number = eventNumber;
    if (autoHandle) {
        if (Menu* menu = parentMenu) menu->TurnOff(true);
    }
    // Works from the local copies alone, because this element may no longer exist once the menu is
    // off.
    if (list) DodEduz::RunActionListAsset(list, id, number);
}

// Ends a load the way OnCompleteSave ends a save, but without recounting slots. The list run is
// actionListOnSave here too, whatever its name suggests, and its values are copied before the menu
// is turned off.
void MenuSavesList::OnCompleteLoad() {
    ClearAllEvents();
    ActionListAsset* list = actionListOnSave;
    const int id = parameterID;
    const int number = eventNumber;
    if (autoHandle) {
        if (Menu* menu = parentMenu) menu->TurnOff(false);
    }
    if (list) DodEduz::RunActionListAsset(list, id, number);
}

// After a failure the menu stays as it is and no action list runs; clearing the handlers and the
// flag leaves the list ready for another tap.
void MenuSavesList::OnFailSaveLoad() {
    ClearAllEvents();
    madeNewSave = false;
}

// ---- registration and rules ----

namespace {

using engine::loader::Checker;

// Reports the value at load; at run time RecalculateSize would treat a negative maxSlots as 0 and
// show no slots.
void CheckSlotCount(Checker& check, int maxSlots) {
    if (maxSlots < 1) check.Problem("maxSlots", "expected at least 1 slot, got " + engine::FormatInt(maxSlots));
}

void CheckFixedID(Checker& check, bool fixedOption, int optionToShow, int highest) {
    // The ID matters only for a fixed list, and highest itself is allowed: with highest 9, an ID
    // of 9 passes and 10 is reported.
    if (!fixedOption || (optionToShow >= 0 && optionToShow <= highest)) return;
    check.Problem("optionToShow", "expected an ID from 0 to " + engine::FormatInt(highest) + ", got " +
                                      engine::FormatInt(optionToShow));
}

void CheckSavesList(const MenuSavesList& list, Checker& check) {
    CheckSlotCount(check, list.maxSlots);
    CheckFixedID(check, list.fixedOption, list.optionToShow, SaveFileHandler_SystemFile::kMaxListedID);
    // With autoHandle off and no list to run, a tap would have no effect beyond the base click.
    if (!list.autoHandle && !list.actionListOnSave) {
        check.Problem("actionListOnSave", "expected the list a tap runs: the list does not save or load itself");
    }
    if (list.displayType == SaveDisplayType::LabelOnly) return;
    bool keepsPictures = false;
    // One settings asset that keeps screenshots is enough; with none loaded the problem is
    // reported as well.
    for (const SettingsManager* settings : check.Assets<SettingsManager>()) keepsPictures |= settings->takeSaveScreenshots;
    if (!keepsPictures) {
        check.Problem("displayType", "shows screenshots, but the settings keep none (takeSaveScreenshots is off)");
    }
}

void CheckProfilesList(const MenuProfilesList& list, Checker& check) {
    CheckSlotCount(check, list.maxSlots);
    // Profile IDs count from 0, so the highest is one below maxProfiles.
    CheckFixedID(check, list.fixedOption, list.optionToShow, Options::maxProfiles - 1);
    if (!list.autoHandle && !list.actionListOnClick) {
        check.Problem("actionListOnClick", "expected the list a tap runs: the list does not switch profiles itself");
    }
}

}  // namespace

void RegisterSaveListElements() {
    // The loader's tables outlive every Engine: rules are added once.
    static const bool rulesAdded = [] {
        // The initialiser of a function-local static runs on the first call only, so a second call
        // cannot add the same rule twice and report each problem double.
        RegisterMenuElement<MenuSavesList>("MenuSavesList").Rule(CheckSavesList);
        RegisterMenuElement<MenuProfilesList>("MenuProfilesList").Rule(CheckProfilesList);
        return true;
    }();
    (void)rulesAdded;
    // Unlike the rules, these registrations and their summaries are repeated on each call.
    RegisterMenuElement<MenuSavesList>("MenuSavesList")
        .Summary("The save games as slots with labels and screenshots; a tap saves or loads.");
    RegisterMenuElement<MenuProfilesList>("MenuProfilesList").Summary("The options profiles as slots; a tap switches.");
}

}  // namespace Kelv
