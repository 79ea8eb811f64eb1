#pragma once
// MenuSavesList: the save games as slots, each with its label and, when asked, its screenshot;
// a tap saves into the slot, loads from it, or only runs actionListOnSave.
//
// Which entries there are (RecalculateSize, on turning on and after every save, load, delete
// and scroll):
// - fixedOption: one slot, for save ID optionToShow (a Save list's new-save slot while that save
//   does not exist; a Load list with hideIfNotValid shows none then);
// - allowEmptySlots: maxSlots slots for save IDs 0 .. maxSlots - 1, saved or not;
// - otherwise the listed saves in the save system's order, plus, in a Save list with
//   showNewSaveOption, one "New save" slot while the saves are fewer than both the settings'
//   maxSaves and maxSlots; at most maxSlots at once, scrolled by offset.
// A slot at or beyond the slots in use is never drawn and takes no tap.
//
// A tap subscribes the list to the end of its own request only, and the save number the tap
// meant is taken at the tap (a new save scrolls the list before the save ends). The
// subscriptions are removed by the first completion or failure, by the next tap, and when the
// element goes (a rebuild of the menus), so no handler outlives its list. After a save the
// menu fades out, after a load it goes at once; a failure leaves it open.
//
// Importing another game's saves is not available yet: an Import list shows no slots.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "core/EventManager.h"
#include "menus/MenuButton.h"
#include "menus/MenuElement.h"

namespace engine {
class Texture;
}

namespace Kelv {

class ActionListAsset;

enum class Kelv_SaveListType : int { Save = 0, Load = 1, Import = 2 };
BOOST_DESCRIBE_ENUM(Kelv_SaveListType, Save, Load, Import)
enum class SaveDisplayType : int { LabelOnly = 0, ScreenshotOnly = 1, LabelAndScreenshot = 2 };
BOOST_DESCRIBE_ENUM(SaveDisplayType, LabelOnly, ScreenshotOnly, LabelAndScreenshot)

// Subscriptions to the framework's events that end with their holder; a copy holds none.
class ElementSubscriptions {
public:
    ElementSubscriptions() = default;
    ElementSubscriptions(const ElementSubscriptions&) {}
    ElementSubscriptions& operator=(const ElementSubscriptions&) {
        Clear();
        return *this;
    }
    ~ElementSubscriptions() { Clear(); }
    template <class Event, class Fn>
    void Add(Event& event, Fn fn) {
        const SubscriptionId id = event.Add(std::move(fn));
        removers.push_back([&event, id] { event.Remove(id); });
    }
    void Clear() {
        std::vector<std::function<void()>> all;
        all.swap(removers);
        for (const std::function<void()>& remove : all) remove();
    }
    bool Any() const { return !removers.empty(); }

private:
    std::vector<std::function<void()>> removers;
};

class MenuSavesList : public MenuElement {
public:
    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2;
    Kelv_SaveListType saveListType = Kelv_SaveListType::Save;
    int maxSlots = 5;
    ActionListAsset* actionListOnSave = nullptr;
    SaveDisplayType displayType = SaveDisplayType::LabelOnly;
    engine::Texture* blankSlotTexture = nullptr;
    std::string importProductName;
    std::string importSaveFilename;
    bool checkImportBool = false;
    int checkImportVar = 0;
    bool allowEmptySlots = false;
    bool fixedOption = false;
    int optionToShow = 1;
    int parameterID = -1;
    std::string newSaveText = "New save";
    bool showNewSaveOption = true;
    bool hideIfNotValid = false;
    bool autoHandle = true;

    // ---- runtime ----
    std::vector<std::string> labels;
    std::vector<const engine::Texture*> screenshots;
    bool newSaveSlot = false;
    int eventSlot = 0;
    // The save number the last tap meant, kept for its completion.
    int eventNumber = 0;
    // The language the labels were made in (-1: none yet).
    int shownLanguage = -1;
    // The last tap asked for a new save.
    bool madeNewSave = false;

    MenuSavesList() {
        title = "SavesList";
        slotSize = {20, 5};
        numSlots = 1;
    }
    KELV_MENU_ELEMENT(MenuSavesList)

    void OnMenuTurnOn(Menu& menu) override;
    void ProcessClick(Menu& menu, int slot, MouseState mouseState) override;
    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;
    bool CanBeShifted(Kelv_ShiftInventory shiftType) const override;
    void Shift(Kelv_ShiftInventory shiftType, int amount) override;
    void RecalculateSize() override;

    // The save number a slot stands for: optionToShow when fixed, else offset + slot.
    int GetOptionID(int slot) const { return fixedOption ? optionToShow : offset + slot; }
    int GetNumFilledSlots() const;
    int GetMaxOffset() const;
    // Whether `slot` is the slot that makes a new save.
    bool IsNewSaveSlot(int slot) const;
    void ClearAllEvents() { subscriptions.Clear(); }
    bool IsWaitingForCompletion() const { return subscriptions.Any(); }

    BOOST_DESCRIBE_CLASS(MenuSavesList, (MenuElement),
                         (anchor, textEffects, outlineSize, saveListType, maxSlots, actionListOnSave, displayType,
                          blankSlotTexture, importProductName, importSaveFilename, checkImportBool, checkImportVar,
                          allowEmptySlots, fixedOption, optionToShow, parameterID, newSaveText, showNewSaveOption,
                          hideIfNotValid, autoHandle),
                         (), ())

private:
    void OnCompleteSave();
    void OnCompleteLoad();
    void OnFailSaveLoad();
    void RunActionList(int number) const;
    bool HidesFixedSlot() const;
    void Refresh(int language);
    std::string SlotLabel(int slot, int language) const;

    ElementSubscriptions subscriptions;
};

// Registers the saves and profiles lists as menu element kinds, with their rules (idempotent).
void RegisterSaveListElements();

}  // namespace Kelv
