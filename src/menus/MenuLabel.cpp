/*
 * Picks the text a label slot shows from one of several live sources and draws it. PreDisplay
 * refills newLabel through UpdateLabelText, and Display then draws that buffer, so PreDisplay has
 * to come before the draw. OnMenuTurnOn runs it once straight away, which means a menu that has
 * just come on has its text ready. The sources differ in what happens when they have nothing to
 * say: some keep the old text, others blank it.
 */
#include "menus/MenuLabel.h"

#include "inventory/RuntimeInventory.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/Time.h"
#include "menus/Document.h"
#include "menus/Menu.h"
#include "menus/MenuText.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"
#include "options/Options.h"
#include "sound/Dialog.h"
#include "sound/Speech.h"

namespace Kelv {

void MenuLabel::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    PreDisplay(0, Options::GetLanguage(), false);
}

// An empty text is dropped unless updateIfEmpty is set, so the slot goes on showing what it showed
// before.
void MenuLabel::TakeText(const std::string& text) {
    if (text.empty() && !updateIfEmpty) return;
    MenuText::Assign(newLabel, text);
}

void MenuLabel::UpdateLabelText(int language) {
    switch (labelType) {
        case Kelv_LabelType::Normal: MenuText::Translate(newLabel, label, lineID, language); return;
        case Kelv_LabelType::Hotspot: {
            const PlayerMenus* menus = ViriZeredoz::playerMenus();
            // This local label hides the member caption of the same name. Without menus it is an
            // empty view and follows the same updateIfEmpty rule as an empty hotspot name.
            const std::string_view label = menus ? menus->GetHotspotLabel() : std::string_view();
            if (label.empty() && !updateIfEmpty) return;
            if (newLabel != label) newLabel.assign(label);
            return;
        }
        case Kelv_LabelType::DialogueLine:
        case Kelv_LabelType::DialogueSpeaker: {
            if (parentMenu && parentMenu->IsFadingOut()) return;
            // While isDuppingSpeech is set, the speech already stored is kept; otherwise it is
            // fetched afresh on each update, and becomes null when there is no dialog.
            if (!isDuppingSpeech) {
                const Dialog* dialog = ViriZeredoz::dialog();
                speech = dialog ? dialog->GetLatestSpeech() : nullptr;
            }
            // No speech blanks the label whatever updateIfEmpty says, unlike a speech whose text
            // is empty, which goes through TakeText.
            if (!speech) {
                newLabel.clear();
                return;
            }
            if (labelType == Kelv_LabelType::DialogueLine) {
                TakeText(speech->displayText);
            } else if (speech->SpeakerName().empty()) {
                // Cleared directly, because TakeText would leave the previous speaker's name
                // beside a line that has no speaker.
                newLabel.clear();
            } else {
                TakeText(speech->SpeakerName());
            }
            return;
        }
        case Kelv_LabelType::GlobalVariable: {
            GVar* variable = GlobalVariables::GetVariable(variableID);
            if (!variable) {
                KelvDebug::LogWarning("Label element '" + title + "' cannot display Global Variable " +
                                      std::to_string(variableID) + " as it does not exist!");
                return;
            }
            MenuText::Assign(newLabel, variable->GetValue(language));
            return;
        }
        case Kelv_LabelType::ActiveSaveProfile: MenuText::Assign(newLabel, Options::GetProfileName(-1, true)); return;
        case Kelv_LabelType::InventoryProperty: {
            // Blanked first, so each early way out below (no inventory, no item, no such property)
            // leaves an empty label and not the last item's value.
            newLabel.clear();
            const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
            if (!inventory) return;
            InvItem* item = nullptr;
            switch (inventoryPropertyType) {
                case InventoryPropertyType::SelectedItem: item = inventory->SelectedItem().get(); break;
                case InventoryPropertyType::LastClickedItem: item = inventory->lastClickedItem.get(); break;
                case InventoryPropertyType::MouseOverItem: item = inventory->hoverItem.get(); break;
            }
            const InvVar* property = item ? item->GetProperty(itemPropertyID) : nullptr;
            // The display value is made only when the property or its value changed, so a
            // steady frame allocates nothing.
            const bool same = property && property == propertyShown && language == propertyLanguage &&
                              property->val == propertyVal && property->floatVal == propertyFloat &&
                              property->textVal == propertyText;
            if (same) {
                newLabel.assign(propertyLabel);
                return;
            }
            // Stored even when null: after a frame without the property, the same property coming
            // back no longer matches and its display value is made again.
            propertyShown = property;
            if (!property) return;
            propertyLanguage = language;
            propertyVal = property->val;
            propertyFloat = property->floatVal;
            propertyText = property->textVal;
            propertyLabel = property->GetDisplayValue(language);
            newLabel.assign(propertyLabel);
            return;
        }
        case Kelv_LabelType::DocumentTitle: {
            const RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments();
            Document* open = documents ? documents->ActiveDocument() : nullptr;
            // With no document open the last title stays in newLabel.
            if (!open) return;
            MenuText::Translate(newLabel, open->Title(), open->titleLineID, language);
            return;
        }
    }
}

void MenuLabel::PreDisplay(int, int language, bool) {
    if (engine::Time::IsGameRunning()) {
        UpdateLabelText(language);
    } else {
        // Outside a running game the raw caption is shown for every labelType, with no translation
        // and no lookup.
        MenuText::Assign(newLabel, label);
    }
}

void MenuLabel::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    draw.Label(newLabel, GetSlotRectOnScreen(slot), font, FontSizePixels(), anchor,
               isActive ? fontHighlightColor : fontColor);
}

std::string MenuLabel::GetLabel(int, int language) const {
    switch (labelType) {
        case Kelv_LabelType::Normal: return TranslateLabel(label, language);
        case Kelv_LabelType::Hotspot:
        case Kelv_LabelType::GlobalVariable:
        case Kelv_LabelType::ActiveSaveProfile:
        case Kelv_LabelType::InventoryProperty:
        case Kelv_LabelType::DialogueSpeaker: return newLabel;
        // DialogueLine and DocumentTitle labels end here and report an empty string, though they
        // do draw newLabel.
        default: return {};
    }
}

}  // namespace Kelv
