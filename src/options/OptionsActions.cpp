/*
 * Implements two actions, one that sets a single option and one that creates, renames, deletes or
 * switches profiles. AssignValues resolves the parameters into the action's own fields, and Run
 * then checks them and passes the work to the static functions of Options. Run uses the fields as
 * they stand, so AssignValues has to come first for parameter values and the volume clamp to
 * count. Failed checks log a warning, and both Run methods return 0 on every path. Profiles picked
 * by menu row take a further step through RunOnRow, which turns the row into a profile index.
 */
#include "options/OptionsActions.h"

#include <algorithm>

#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "options/Options.h"
#include "options/OptionsServices.h"
#include "options/RuntimeLanguages.h"
#include "sound/SpeechManager.h"

namespace Kelv {

namespace {

// Gives the name used in warnings. The views refer to string literals, so they stay valid. A value
// outside the four cases reaches the general name at the end.
std::string_view TypeName(ManageProfileType type) {
    switch (type) {
        case ManageProfileType::CreateProfile: return "CreateProfile";
        case ManageProfileType::DeleteProfile: return "DeleteProfile";
        case ManageProfileType::RenameProfile: return "RenameProfile";
        case ManageProfileType::SwitchActiveProfile: return "SwitchActiveProfile";
    }
    return "ManageProfiles";
}

// The languages a choice must fit: the running list while playing (it has the languages made at
// run time), else the speech settings'.
int NumLanguages(const SpeechManager& speech) {
    if (engine::Time::IsGameRunning()) {
        // Without a RuntimeLanguages object the speech settings' list is used even while playing.
        if (const RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages()) {
            return static_cast<int>(languages->Languages().size());
        }
    }
    return static_cast<int>(speech.languages.size());
}

}  // namespace

// ---- Set Option ----

ActionOptionSet::ActionOptionSet() {
    category = ActionCategory::Save;
    title = "Set Option";
    description = "Set an Options variable to a specific value";
}

void ActionOptionSet::AssignValues(ParameterList* parameters) {
    switch (method) {
        case OptionSetMethod::SFXVolume:
        case OptionSetMethod::SpeechVolume:
        case OptionSetMethod::MusicVolume:
            // The lower bound matters beyond the range: Options::SetVolume treats a negative
            // volume as a request to re-apply and stores nothing. A parameter of 1.4 becomes 1,
            // and -0.2 becomes 0, which is stored as silence.
            volume = std::clamp(AssignFloat(parameters, volumeParameterID, volume), 0.0f, 1.0f);
            break;
        case OptionSetMethod::Subtitles:
            // Subtitles share the index field with languages. Just 1 counts as on, so a leftover
            // language index such as 3 is offered as False, and the result is always 0 or 1.
            index = AssignBoolean(parameters, indexParameterID, index == 1 ? BoolValue::True : BoolValue::False) ==
                            BoolValue::True
                        ? 1
                        : 0;
            break;
        // Not clamped: an index outside the list is refused in Run instead of turning into some
        // other language.
        case OptionSetMethod::Language: index = AssignInteger(parameters, indexParameterID, index); break;
    }
}

float ActionOptionSet::Run() {
    switch (method) {
        case OptionSetMethod::Language: {
            const SpeechManager* speech = ViriZeredoz::speechManager();
            // With three languages 0 to 2 pass. The null test has to stand before NumLanguages,
            // which takes the manager by reference.
            if (index < 0 || !speech || index >= NumLanguages(*speech)) {
                KelvDebug::LogWarning("Could not set language to index: " + engine::FormatInt(index) +
                                      " - does this language exist?");
                break;
            }
            // With one shared setting SetLanguage covers voice as well, so splitLanguageType plays
            // no part.
            if (!speech->separateVoiceAndTextLanguages) {
                Options::SetLanguage(index);
                break;
            }
            // Two independent tests, not an either-or: a type that is neither VoiceOnly nor
            // TextOnly passes both and sets text first, then voice.
            if (splitLanguageType != SplitLanguageType::VoiceOnly) Options::SetLanguage(index);
            if (splitLanguageType != SplitLanguageType::TextOnly) Options::SetVoiceLanguage(index);
            break;
        }
        case OptionSetMethod::Subtitles: Options::SetSubtitles(index == 1); break;
        case OptionSetMethod::SFXVolume: Options::SetVolume(SoundType::SFX, volume); break;
        case OptionSetMethod::SpeechVolume: Options::SetVolume(SoundType::Speech, volume); break;
        case OptionSetMethod::MusicVolume: Options::SetVolume(SoundType::Music, volume); break;
    }
    return 0;
}

// ---- Manage profiles ----

ActionManageProfiles::ActionManageProfiles() {
    category = ActionCategory::Save;
    title = "Manage profiles";
    description = "Creates, renames and deletes save game profiles.";
}

void ActionManageProfiles::AssignValues(ParameterList* parameters) {
    profileIndex = AssignInteger(parameters, profileIndexParameterID, profileIndex);
}

float ActionManageProfiles::Run() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || !settings->useProfiles) {
        KelvDebug::LogWarning(
            "Save game profiles are not enabled - please set in Settings Manager to use this Action.");
        return 0;
    }
    std::string label;
    // The label is fetched before anything is changed, so a missing variable ends the action with
    // no profile touched. Delete and switch skip the lookup and need no variable.
    if (manageProfileType == ManageProfileType::RenameProfile ||
        (manageProfileType == ManageProfileType::CreateProfile && useCustomLabel)) {
        const GVar* var = GlobalVariables::GetVariable(varID);
        if (!var) {
            KelvDebug::LogWarning("Could not " + std::string(TypeName(manageProfileType)) + " - no variable found.");
            return 0;
        }
        label = var->textVal;
    }
    // Creating needs no existing profile to be picked, so it returns before deleteProfileType is
    // looked at. Without a custom label the empty string leaves the label that the copied profile
    // data comes with.
    if (manageProfileType == ManageProfileType::CreateProfile) {
        Options::CreateProfile(label);
        return 0;
    }
    switch (deleteProfileType) {
        // Switching has no branch here, since the active profile is already in use. The -2 passed
        // below is the index that Options reads as the active profile.
        case DeleteProfileType::ActiveProfile:
            if (manageProfileType == ManageProfileType::DeleteProfile) Options::DeleteProfileAndSaves(-2, true);
            if (manageProfileType == ManageProfileType::RenameProfile) Options::RenameProfile(label, -2, true);
            break;
        case DeleteProfileType::SetProfileID: {
            // A negative ID becomes 0, so -3 acts on profile 0.
            const int id = std::max(0, profileIndex);
            if (manageProfileType == ManageProfileType::DeleteProfile) Options::DeleteProfileIDAndSaves(id);
            if (manageProfileType == ManageProfileType::RenameProfile) Options::RenameProfileID(label, id);
            if (manageProfileType == ManageProfileType::SwitchActiveProfile) Options::SwitchProfileID(id);
            break;
        }
        case DeleteProfileType::SetSlotIndex: RunOnRow(std::max(0, profileIndex), label); break;
        case DeleteProfileType::SlotIndexFromVariable: {
            // A different variable from varID above: this one holds the row, while varID holds the
            // label text.
            const GVar* var = GlobalVariables::GetVariable(slotVarID);
            if (!var) {
                KelvDebug::LogWarning("Could not " + std::string(TypeName(manageProfileType)) +
                                      " - no variable found.");
                return 0;
            }
            RunOnRow(var->IntegerValue(), label);
            break;
        }
    }
    return 0;
}

// Turns a row of a ProfilesList into a profile index by adding the list's offset, so row 2 in a
// list scrolled by 4 is index 6. When the list is not named or not found, it warns and carries on
// with the row itself as the index, counting the active profile.
void ActionManageProfiles::RunOnRow(int row, const std::string& label) {
    // A negative row (only a variable can give one) names no profile, whatever the list adds.
    const bool noRow = row < 0;
    int i = row;
    bool includeActive = true;
    if (menuName.empty() || elementName.empty()) {
        KelvDebug::LogWarning("No ProfilesList element referenced when trying to delete profile slot " +
                              engine::FormatInt(i));
    } else if (std::optional<OptionsServices::ProfilesList> list =
                   OptionsServices::FindProfilesList(menuName, elementName)) {
        // Such a list stands for one set ID, so its rows say nothing about profile order and no
        // index can be worked out.
        if (list->fixedOption) {
            KelvDebug::LogWarning("Cannot refer to ProfilesLst " + elementName + " in Menu " + menuName +
                                  ", as it lists a fixed profile ID only!");
            return;
        }
        i = list->offset + i;
        // The count has to skip what the list hides. With IDs 0, 1 and 2, active 0 and hidden, row
        // 0 shows ID 1; counting the active profile would pick ID 0.
        includeActive = list->showActive;
    } else {
        KelvDebug::LogWarning("Cannot find ProfilesList element '" + elementName + "' in Menu '" + menuName + "'.");
    }
    // Applied after the offset, which could otherwise lift row -1 to 3 with an offset of 4. Using
    // -1 also keeps a variable holding -2 from being read as the active profile by rename and
    // delete.
    if (noRow) i = -1;
    switch (manageProfileType) {
        case ManageProfileType::SwitchActiveProfile: Options::SwitchProfile(i, includeActive); break;
        case ManageProfileType::RenameProfile: Options::RenameProfile(label, i, includeActive); break;
        case ManageProfileType::DeleteProfile: Options::DeleteProfileAndSaves(i, includeActive); break;
        // Run returns for this type before it gets here; the case keeps the switch complete.
        case ManageProfileType::CreateProfile: break;
    }
}

}  // namespace Kelv
