/*
 * Builds carried copies from item records and answers questions about labels, combinations,
 * properties and single-unit selection. Plain values are duplicated into the copy, while
 * combinations and properties are reached through its link to the record. That link is a bare
 * pointer, so the record has to outlive its copies and stay at the same address.
 */
#include "inventory/InvItem.h"

#include "core/DodEduz.h"
#include "core/ViriZeredoz.h"
#include "options/RuntimeLanguages.h"
#include "core/KelvDebug.h"

namespace Kelv {

std::string InvVar::GetDisplayValue(int languageNumber) const {
    // The GVar part is copied so that GetValue runs on a separate, non-const object.
    GVar copy(*this);
    return copy.GetValue(languageNumber);
}

// Fields not assigned here keep their defaults in the copy: lastInteractionIndex starts at 0, and
// the lists and prefixes stay unused because the accessors read the record. A new per-copy field
// has to be added here by hand.
InvItemPtr InvItem::CarriedCopy(InvItem& record, int firstBinID) {
    auto copy = std::make_shared<InvItem>();
    InvItem& c = *copy;
    c.count = record.count;
    c.tex = record.tex;
    c.activeTex = record.activeTex;
    c.selectedTex = record.selectedTex;
    c.cursorIcon = record.cursorIcon;
    c.carryOnStart = record.carryOnStart;
    c.carryOnStartNotDefault = record.carryOnStartNotDefault;
    c.carryOnStartID = record.carryOnStartID;
    c.canCarryMultiple = record.canCarryMultiple;
    c.label = record.label;
    c.altLabel = record.altLabel;
    c.id = record.id;
    c.lineID = record.lineID;
    c.useIconID = record.useIconID;
    // With a firstBinID of 4, a record at -1 gives a copy in category 4, while a record in
    // category 2 stays in 2.
    c.binID = record.binID == -1 && firstBinID != -1 ? firstBinID : record.binID;
    c.useSeparateSlots = record.useSeparateSlots;
    c.selectSingle = record.selectSingle;
    c.recipeSlot = -1;
    c.overrideUseSyntax = record.overrideUseSyntax;
    c.useActionList = record.useActionList;
    c.lookActionList = record.lookActionList;
    c.unhandledActionList = record.unhandledActionList;
    c.unhandledCombineActionList = record.unhandledCombineActionList;
    c.linkedTemplate = record.linkedTemplate;
    c.canBeAnimated = record.activeTex != nullptr || record.selectedTex != nullptr;
    // Going through Record() means that a copy made from another copy links to the authored
    // record, not to a chain of copies.
    c.linked = &record.Record();
    return copy;
}

ActionListAsset* InvItem::CombineListAt(std::size_t index) const {
    const std::vector<ActionListAsset*>& lists = CombineActionLists();
    return index < lists.size() ? lists[index] : nullptr;
}

std::string InvItem::GetLabel(int languageNumber) const {
    RuntimeLanguages* languages = languageNumber > 0 ? ViriZeredoz::runtimeLanguages() : nullptr;
    // Also taken for a language above 0 when there is no RuntimeLanguages object.
    if (!languages) return DodEduz::ConvertTokens(altLabel.empty() ? label : altLabel);
    return DodEduz::ConvertTokens(languages->GetTranslation(label, lineID, languageNumber));
}

bool InvItem::CanSelectSingle(int ofCount) const {
    // Only a negative argument selects the item's own count; 0 is taken as it is and gives false.
    const int n = ofCount < 0 ? count : ofCount;
    return canCarryMultiple && selectSingle && n > 1;
}

// The result points into the record's vars, so writing through it changes the value for the record
// and all its copies.
InvVar* InvItem::GetProperty(int propertyID) {
    for (InvVar& var : Vars()) {
        if (var.id == propertyID) return &var;
    }
    return nullptr;
}

}  // namespace Kelv
