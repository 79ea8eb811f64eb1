/*
 * Changes, reads and translates one typed variable. The typed setters store the new value, compare
 * it with the old one and raise the change event as their last step, so a subscriber already sees
 * the final value. They leave the link alone: a caller that wants the value pushed calls Upload
 * itself. GetValue turns any type into text and prefers a translation, which it finds only after
 * CreateRuntimeTranslations has filled the table for the current line ID.
 */
#include "core/GVar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/EventManager.h"
#include "core/RuntimeVariables.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"

namespace Kelv {

namespace {

// A subscriber may destroy the variable, so the setters touch no member after this call. Without
// an event manager the change stays stored but unannounced.
void RaiseChange(GVar* var) {
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnVariableChange(var);
}

// Reverses GetPopUpsString. Empty parts are kept, so positions still match val: "a]]c" gives "a",
// "" and "c", and empty text gives one empty label.
std::vector<std::string> SplitLabels(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(']', start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

GVar::GVar(int id_, VariableType type_)
    : label("Variable " + engine::FormatInt(static_cast<std::int64_t>(id_) + 1)), id(id_), type(type_) {}

// runtimeTranslations is left out, so a copy shows its own text until CreateRuntimeTranslations
// runs on it. Copy assignment differs: it takes over the translations and the backups as they are.
GVar::GVar(const GVar& other)
    : label(other.label),
      id(other.id),
      type(other.type),
      val(other.val),
      floatVal(other.floatVal),
      textVal(other.textVal),
      popUps(other.popUps),
      vector3Val(other.vector3Val),
      link(other.link),
      toolVar(other.toolVar),
      updateLinkOnStart(other.updateLinkOnStart),
      canTranslate(other.canTranslate),
      textValLineID(other.textValLineID),
      popUpsLineID(other.popUpsLineID),
      backupFloatVal(other.floatVal),
      backupVal(other.val) {}

// The tolerance grows with the larger value: 100 and 100.00005 differ by about 0.00005, below
// 0.0001, and count as equal. The subnormal floor keeps it above zero, since the strict comparison
// would otherwise call 0 and 0 different.
bool GVar::Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < tolerance;
}

void GVar::SetValue(int newValue, SetVarMethod setVarMethod) {
    const int oldValue = val;
    switch (setVarMethod) {
        case SetVarMethod::SetAsRandom: val = newValue > 0 ? engine::Random::Global().Range(newValue) : 0; break;
        case SetVarMethod::IncreaseByValue:
            // Wraps instead of overflowing.
            val = static_cast<int>(static_cast<std::uint32_t>(oldValue) + static_cast<std::uint32_t>(newValue));
            break;
        // Formula lands here together with SetValue, so newValue must already be the computed
        // result.
        default: val = newValue; break;
    }
    // Normalising comes before the comparison, so a change that is cut back raises nothing: a
    // Boolean at 1 increased by 1 becomes 2, then 1 again.
    if (type == VariableType::Boolean) {
        val = val >= 1 ? 1 : 0;
    } else if (type == VariableType::PopUp) {
        // Zero labels read as value 0 (text "").
        const int last = static_cast<int>(popUps.size()) - 1;
        val = last < 0 ? 0 : std::clamp(val, 0, last);
    }
    if (val != oldValue) RaiseChange(this);
}

void GVar::SetFloatValue(float newValue, SetVarMethod setVarMethod) {
    const float oldValue = floatVal;
    switch (setVarMethod) {
        case SetVarMethod::SetAsRandom: floatVal = engine::Random::Global().Range(0.0f, newValue); break;
        case SetVarMethod::IncreaseByValue: floatVal = oldValue + newValue; break;
        default: floatVal = newValue; break;
    }
    // The new value is stored even when it is too close to raise the event.
    if (!Approximately(oldValue, floatVal)) RaiseChange(this);
}

void GVar::SetStringValue(const std::string& newValue, int newLineID) {
    const std::string oldValue = textVal;
    textVal = newValue;
    // The translations are rebuilt before the event, so subscribers read those of the new line.
    // With -1 the old line ID and its translations stay.
    if (newLineID >= 0 && type == VariableType::String) {
        textValLineID = newLineID;
        CreateRuntimeTranslations();
    }
    if (textVal != oldValue) RaiseChange(this);
}

void GVar::SetVector3Value(const engine::Vector3& newValue) {
    const engine::Vector3 oldValue = vector3Val;
    vector3Val = newValue;
    const float dx = newValue.x - oldValue.x, dy = newValue.y - oldValue.y, dz = newValue.z - oldValue.z;
    // Compares the squared distance: a move of 0.001 gives 0.000001 and raises the event, a move
    // of 0.000001 does not. The negated test also lets NaN count as a change.
    if (!(dx * dx + dy * dy + dz * dz < 9.99999944E-11f)) RaiseChange(this);
}

std::string GVar::GetValue(int languageNumber) {
    const int language = canTranslate ? languageNumber : 0;
    // Language 0 is the variable's own text and language n reads entry n - 1. With two entries,
    // language 3 falls back to the own text.
    const bool translated = language >= 1 && static_cast<std::size_t>(language) <= runtimeTranslations.size();
    switch (type) {
        case VariableType::Boolean: return val != 0 ? "True" : "False";
        case VariableType::Integer: return engine::FormatInt(val);
        case VariableType::Float: return engine::FormatFloat(floatVal);
        case VariableType::String:
            return translated ? runtimeTranslations[static_cast<std::size_t>(language - 1)] : textVal;
        case VariableType::PopUp: {
            if (translated) {
                std::vector<std::string> labels =
                    SplitLabels(runtimeTranslations[static_cast<std::size_t>(language - 1)]);
                // One translation holds all labels, so "Rot]Blau" with val 1 gives "Blau". An
                // index it does not cover falls through to the variable's own labels.
                if (val >= 0 && static_cast<std::size_t>(val) < labels.size())
                    return labels[static_cast<std::size_t>(val)];
            }
            if (popUps.empty()) {
                val = 0;
                return "";
            }
            // With three labels a val of 5 becomes 2, and no change event is raised.
            val = std::clamp(val, 0, static_cast<int>(popUps.size()) - 1);
            return popUps[static_cast<std::size_t>(val)];
        }
        case VariableType::Vector3:
            return "(" + engine::FormatFloat(vector3Val.x) + ", " + engine::FormatFloat(vector3Val.y) + ", " +
                   engine::FormatFloat(vector3Val.z) + ")";
    }
    return "";
}

std::string GVar::GetPopUpsString() const {
    std::string out;
    for (std::size_t i = 0; i < popUps.size(); ++i) {
        if (i > 0) out += ']';
        out += popUps[i];
    }
    return out;
}

// Only CustomScript links act here; an OptionsData link pulls nothing.
void GVar::Download(VariableLocation location, Variables* /*variables*/) {
    if (location == VariableLocation::Local) return;
    if (link == VarLink::CustomScript) {
        if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnDownloadVariable(this);
    }
}

void GVar::Upload(VariableLocation location, Variables* /*variables*/) {
    if (location == VariableLocation::Local) return;
    if (link == VarLink::CustomScript) {
        if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnUploadVariable(this);
    } else if (link == VarLink::OptionsData) {
        if (Options* options = ViriZeredoz::options()) options->SavePrefs(true);
    }
}

// Covers only val and floatVal; text and vector values are not backed up. Restoring raises no
// event.
void GVar::BackupValue() {
    backupVal = val;
    backupFloatVal = floatVal;
}

void GVar::RestoreBackupValue() {
    val = backupVal;
    floatVal = backupFloatVal;
}

bool GVar::IsGlobalVariable() const {
    RuntimeVariables* runtime = ViriZeredoz::runtimeVariables();
    return runtime && runtime->globalVars.Contains(this);
}

std::string GVar::GetTranslatableString(int /*index*/) const {
    return type == VariableType::String ? textVal : GetPopUpsString();
}

int GVar::GetTranslationID(int /*index*/) const { return type == VariableType::String ? textValLineID : popUpsLineID; }

bool GVar::HasTranslations() const {
    return (type == VariableType::String || type == VariableType::PopUp) && canTranslate;
}

// Must run again whenever the line ID or canTranslate changes. Clearing in the failure case keeps
// GetValue from showing translations of an earlier line.
void GVar::CreateRuntimeTranslations() {
    RuntimeLanguages* languages = HasTranslations() ? ViriZeredoz::runtimeLanguages() : nullptr;
    if (!languages) {
        runtimeTranslations.clear();
        return;
    }
    runtimeTranslations = languages->GetTranslations(type == VariableType::String ? textValLineID : popUpsLineID);
}

}  // namespace Kelv
