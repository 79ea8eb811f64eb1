#pragma once
// The option and profile actions: "Set Option" changes a language, the subtitles or a volume;
// "Manage profiles" creates, deletes, renames and switches options profiles. Both finish at
// once (Run returns 0) and report every refusal as a warning; the list goes on.
//
// A profile is addressed as the active one, by its row in a profiles list of a menu (the row
// plus the list's scroll offset, skipping the active profile when the list hides it), by a row
// held in a global Integer variable, or by its ID. A row below 0 names no profile, so a
// negative variable never reaches the first profile.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"

namespace Kelv {

enum class OptionSetMethod : int { Language = 0, Subtitles = 1, SFXVolume = 2, SpeechVolume = 3, MusicVolume = 4 };
BOOST_DESCRIBE_ENUM(OptionSetMethod, Language, Subtitles, SFXVolume, SpeechVolume, MusicVolume)
enum class SplitLanguageType : int { TextAndVoice = 0, TextOnly = 1, VoiceOnly = 2 };
BOOST_DESCRIBE_ENUM(SplitLanguageType, TextAndVoice, TextOnly, VoiceOnly)

// "Set Option". The language must exist in the running language list (languages made at run
// time included); volumes are clamped to 0..1.
class ActionOptionSet : public Action {
public:
    int indexParameterID = -1;
    int index = 0;  // language number, or 1 / 0 for subtitles on / off
    int volumeParameterID = -1;
    float volume = 0;
    OptionSetMethod method = OptionSetMethod::Language;
    SplitLanguageType splitLanguageType = SplitLanguageType::TextAndVoice;

    ActionOptionSet();
    KELV_ACTION_CLONE(ActionOptionSet)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionOptionSet, (Action),
                         (indexParameterID, index, volumeParameterID, volume, method, splitLanguageType), (), ())
};

enum class ManageProfileType : int { CreateProfile = 0, DeleteProfile = 1, RenameProfile = 2, SwitchActiveProfile = 3 };
BOOST_DESCRIBE_ENUM(ManageProfileType, CreateProfile, DeleteProfile, RenameProfile, SwitchActiveProfile)
enum class DeleteProfileType : int { ActiveProfile = 0, SetSlotIndex = 1, SlotIndexFromVariable = 2, SetProfileID = 3 };
BOOST_DESCRIBE_ENUM(DeleteProfileType, ActiveProfile, SetSlotIndex, SlotIndexFromVariable, SetProfileID)

// "Manage profiles". Needs the settings' useProfiles.
class ActionManageProfiles : public Action {
public:
    ManageProfileType manageProfileType = ManageProfileType::CreateProfile;
    DeleteProfileType deleteProfileType = DeleteProfileType::ActiveProfile;
    int profileIndex = 0;
    int profileIndexParameterID = -1;
    int varID = 0;      // global String variable: the new label
    int slotVarID = 0;  // global Integer variable: the row
    bool useCustomLabel = false;
    std::string menuName;
    std::string elementName;

    ActionManageProfiles();
    KELV_ACTION_CLONE(ActionManageProfiles)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionManageProfiles, (Action),
                         (manageProfileType, deleteProfileType, profileIndex, profileIndexParameterID, varID, slotVarID,
                          useCustomLabel, menuName, elementName),
                         (), ())

private:
    void RunOnRow(int row, const std::string& label);
};

}  // namespace Kelv
