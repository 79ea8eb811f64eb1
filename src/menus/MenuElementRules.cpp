/*
 * Checks one element's design data per public function and reports what it finds through the
 * Checker. Each problem names the field at fault and, in nearly all messages, the value found. The
 * tests in a function don't stop one another, so one element can yield several problems in a
 * single run. The two helpers cover what the elements share: enum ranges, and bindings to global
 * variables, which are looked up in the VariablesManager assets.
 */
#include "menus/MenuElementRules.h"

#include <string>

#include "core/GVar.h"
#include "core/VariablesManager.h"
#include "engine/NumberText.h"
#include "engine/loader/Checker.h"
#include "menus/MenuCycle.h"
#include "menus/MenuDialogList.h"
#include "menus/MenuInput.h"
#include "menus/MenuJournal.h"
#include "menus/MenuSlider.h"
#include "menus/MenuToggle.h"

namespace Kelv::MenuElementRules {

using engine::loader::Checker;

namespace {

// `last` is the highest valid value, not a count, and the values must run from 0 without gaps.
// Toggle passes 2, so 0, 1 and 2 are accepted while -1 and 3 are reported.
void EnumRange(Checker& check, const char* field, int value, int last, const char* names) {
    if (value >= 0 && value <= last) return;
    check.Problem(field, std::string("expected ") + names + ", got " + std::to_string(value));
}

// varID names a global variable of `type` (typeName for the message).
void GlobalVariableOfType(Checker& check, int varID, VariableType type, const char* typeName) {
    const std::vector<const VariablesManager*> managers = check.Assets<VariablesManager>();
    // Without a VariablesManager there is nothing to compare the ID with, so the binding is left
    // unreported.
    if (managers.empty()) return;
    for (const VariablesManager* manager : managers) {
        const GVar* variable = manager->GetVariable(varID);
        if (!variable) continue;
        // The first manager that knows the ID settles the matter, by a matching type or by a
        // problem; later managers are searched only while the ID is still unknown.
        if (variable->type == type) return;
        check.Problem("varID", "expected a " + std::string(typeName) + " global variable, but variable " +
                                   std::to_string(varID) + " ('" + variable->label + "') is of another type");
        return;
    }
    // Reached when at least one manager exists and none of them has the ID.
    check.Problem("varID", "expected the ID of a global variable, got " + std::to_string(varID));
}

}  // namespace

void Toggle(const MenuToggle& e, Checker& check) {
    EnumRange(check, "toggleType", static_cast<int>(e.toggleType), 2,
              "a toggle type 0 (Subtitles), 1 (CustomScript) or 2 (Variable)");
    // varID matters only for this type, so a leftover ID on another kind of toggle raises no
    // problem.
    if (e.toggleType == Kelv_ToggleType::Variable)
        GlobalVariableOfType(check, e.varID, VariableType::Boolean, "Boolean");
}

void Slider(const MenuSlider& e, Checker& check) {
    EnumRange(check, "sliderType", static_cast<int>(e.sliderType), 4,
              "a slider type 0 (Speech), 1 (Music), 2 (SFX), 3 (CustomScript) or 4 (FloatVariable)");
    EnumRange(check, "sliderDisplayType", static_cast<int>(e.sliderDisplayType), 1,
              "a display type 0 (FillBar) or 1 (MoveableBlock)");
    // Only equal ends are reported: 0 and 0 is a problem, while a minValue of 10 with a maxValue
    // of 0 passes.
    if (!(e.maxValue != e.minValue))
        check.Problem("maxValue", "expected a value other than minValue (" + engine::FormatFloat(e.minValue) + ")");
    if (e.numberOfSteps < 0)
        check.Problem("numberOfSteps", "expected 0 (no steps) or more, got " + std::to_string(e.numberOfSteps));
    if (e.sliderType == Kelv_SliderType::FloatVariable)
        GlobalVariableOfType(check, e.varID, VariableType::Float, "Float");
}

void Cycle(const MenuCycle& e, Checker& check) {
    EnumRange(check, "cycleType", static_cast<int>(e.cycleType), 2,
              "a cycle type 0 (Language), 1 (CustomScript) or 2 (Variable)");
    EnumRange(check, "splitLanguageType", static_cast<int>(e.splitLanguageType), 2,
              "a split 0 (TextAndVoice), 1 (TextOnly) or 2 (VoiceOnly)");
    EnumRange(check, "cycleUIBasis", static_cast<int>(e.cycleUIBasis), 1, "a basis 0 (Button) or 1 (Dropdown)");
    // A Language cycle may leave optionsArray empty. An out-of-range cycleType counts as not
    // Language, so with no choices it gets both problems.
    if (e.cycleType != Kelv_CycleType::Language && e.optionsArray.empty())
        check.Problem("optionsArray", "expected at least one choice");
    if (e.cycleType == Kelv_CycleType::Variable) GlobalVariableOfType(check, e.varID, VariableType::Integer, "Integer");
}

void Input(const MenuInput& e, Checker& check) {
    EnumRange(check, "inputType", static_cast<int>(e.inputType), 2,
              "an input type 0 (AlphaNumeric), 1 (NumbericOnly) or 2 (AllowSpecialCharacters)");
    // MenuInput refuses a key once the label's length reaches the limit, so with 0 even an empty
    // box would take nothing.
    if (e.characterLimit < 1)
        check.Problem("characterLimit", "expected at least 1 character, got " + std::to_string(e.characterLimit));
}

void Journal(const MenuJournal& e, Checker& check) {
    EnumRange(check, "journalType", static_cast<int>(e.journalType), 2,
              "a journal type 0 (NewJournal), 1 (DisplayExistingJournal) or 2 (DisplayActiveDocument)");
    if (e.journalType == JournalType::DisplayExistingJournal && e.otherJournalTitle.empty())
        check.Problem("otherJournalTitle", "expected the title of the journal this one shows");
}

void DialogList(const MenuDialogList& e, Checker& check) {
    EnumRange(check, "displayType", static_cast<int>(e.displayType), 2,
              "a display type 0 (TextOnly), 1 (IconOnly) or 2 (IconAndText)");
    // fixedOption decides which number is checked: maxSlots for a list, optionToShow for a single
    // option. Options count from 1, so 0 is reported.
    if (!e.fixedOption && e.maxSlots < 1)
        check.Problem("maxSlots", "expected at least 1 slot, got " + std::to_string(e.maxSlots));
    if (e.fixedOption && e.optionToShow < 1)
        check.Problem("optionToShow", "expected an option number from 1, got " + std::to_string(e.optionToShow));
}

}  // namespace Kelv::MenuElementRules
