#pragma once
// Options: the player's active options profile (languages, subtitles, three volumes, the values
// of options-linked global variables, the labels of this profile's save games), loaded at
// start-up and stored in the settings store on every change. A component of the persistent
// object; its state is static (one per run, cleared with every Engine).
//
// Profiles. IDs run from 0 to maxProfiles - 1; a profile exists when its stored text exists.
// Without the settings' useProfiles every query is about profile 0 (so DoesProfileIDExist(7)
// asks about 0, GetNumProfiles() is 1). A profile index counts existing profiles in ID order,
// skipping the active one when includeActive is false. An index of -2 means "the active
// profile" where an operation takes it (RenameProfile, DeleteProfileAndSaves); every other
// negative index names no profile, so a negative slot value can never reach the first profile.
//
// Loading (LoadPrefsFromID): a stored text that cannot be read (the reader refuses it) counts
// as a failed read: the profile is rebuilt from the settings' defaults and stored under its own
// ID. A missing profile is built from the defaults too; with doSave it is stored under its own
// ID and becomes the active optionsData only when it is the active profile.
//
// Start-up order: RuntimeLanguages fills its lists first, then OnStart loads the profile
// (fixing a language index the runtime list does not have) and, outside the loading scene,
// AfterLoad re-applies volumes; the audio mixer takes the volumes one frame later (mixer
// groups mode), then RuntimeVariables applies the options-linked values.
//
// Volumes. SetVolume with a negative volume stores nothing and raises nothing; it only makes
// the sound objects of that type re-apply their volume. A stored volume reaches the audio
// mixer only at the next AfterLoad (a volume slider sets the mixer itself). Mixer levels are
// 20 * log10(volume) dB, floored at kMinDecibels so a silent slider is not -infinity.
//
// Events (through the scene's EventManager): OnChangeLanguage, OnChangeVoiceLanguage,
// OnChangeSubtitles, OnChangeVolume, OnSwitchProfile.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/EventManager.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/media/AudioMixer.h"
#include "options/OptionsData.h"

namespace Kelv {

class iOptionsFileHandler;
class SaveFile;

class Options : public engine::Component {
public:
    // The active profile; none until the first LoadPrefs.
    static inline std::optional<OptionsData> optionsData;
    static constexpr int maxProfiles = 50;
    static constexpr float kMinDecibels = engine::AudioMixer::kMinDecibels;

    // The override when set, else the settings-store handler.
    static iOptionsFileHandler& OptionsFileHandler();
    // Sets (null: clears) the override, then reloads the profile.
    static void SetOptionsFileHandler(std::shared_ptr<iOptionsFileHandler> handler);

    // ---- component ----
    void OnStart();
    void AfterLoad();
    void CustomSaveOptionsHook();
    void CustomLoadOptionsHook();
    void SetSFXVolume(float newVolume) { SetVolume(SoundType::SFX, newVolume); }
    void SetMusicVolume(float newVolume) { SetVolume(SoundType::Music, newVolume); }
    void SetSpeechVolume(float newVolume) { SetVolume(SoundType::Speech, newVolume); }

    // ---- getters (0, false and volume 1 without a profile) ----
    static int GetLanguage();
    static int GetVoiceLanguage();
    static bool AreSubtitlesOn();
    static float GetSFXVolume();
    static float GetMusicVolume();
    static float GetSpeechVolume();
    static std::string GetLanguageName();
    static std::string GetVoiceLanguageName();

    // ---- setters: change, store, announce ----
    static void SetLanguage(int i);
    static void SetVoiceLanguage(int i);
    static void SetSubtitles(bool showSubtitles);
    static void SetVolume(SoundType _soundType, float newVolume);
    // Sets the mixer group of that type from the profile's volume at once, as a volume slider
    // does (mode AudioMixerGroups only; nothing without a profile or a group).
    static void ApplyVolumeToMixer(SoundType _soundType);

    // ---- storing and loading ----
    static void SavePrefs(bool updateVariables = true);
    static void LoadPrefs();
    static void SavePrefsToID(int ID, const OptionsData& _optionsData, bool showLog);
    static std::optional<OptionsData> LoadPrefsFromID(int profileID, bool showLog, bool doSave);
    static void SaveDefaultPrefs(const OptionsData& defaultOptionsData) { SavePrefsToID(0, defaultOptionsData, false); }
    static std::optional<OptionsData> LoadDefaultPrefs() { return LoadPrefsFromID(0, false, false); }
    static void DeleteDefaultProfile() { DeleteProfilePrefs(0); }

    // ---- profiles ----
    static int GetActiveProfileID();
    static void SetActiveProfileID(int profileID);
    // The new ID; -1 (with a warning, nothing stored) without a loaded profile or a free ID.
    static int CreateProfile(const std::string& _label = {});
    static bool SwitchProfile(int index, bool includeActive);
    static bool SwitchProfileID(int profileID);
    static void RenameProfile(const std::string& newProfileLabel, int profileIndex, bool includeActive);
    static void RenameProfileID(const std::string& newProfileLabel, int profileID);
    // Deletes the stored profile; when it was the active one, switches to the existing profile
    // with the lowest ID. Deleting the only profile leaves it loaded: the next SavePrefs
    // stores it again.
    static void DeleteProfilePrefs(int profileID);
    // Deletes a profile with its save games (index -2: the active profile).
    static void DeleteProfileAndSaves(int index, bool includeActive);
    static void DeleteProfileIDAndSaves(int profileID);

    static std::string GetProfileName(int index = -1, bool includeActive = true);
    static std::string GetProfileIDName(int profileID);
    static int GetNumProfiles();
    static bool DoesProfileExist(int index, bool includeActive);
    static bool DoesProfileIDExist(int profileID);
    static bool DoesProfileExist(const std::string& label);
    // -1 for a negative index or an index past the existing profiles.
    static int ProfileIndexToID(int index, bool includeActive = true);
    // -1 when all maxProfiles IDs are taken.
    static int FindFirstEmptyProfileID();

    // Rewrites saveFileNames from the save files found (ID ":" escaped label, joined by "|").
    static void UpdateSaveLabels(const std::vector<SaveFile>& foundSaveFiles);

    // 20 * log10(volume), never below kMinDecibels.
    static float VolumeToDecibels(float volume);

    BOOST_DESCRIBE_CLASS(Options, (), (), (), ())

private:
    engine::Routine UpdateMixerVolumes();
    static OptionsData DefaultProfile(int profileID);
    static bool UseProfiles();
};

}  // namespace Kelv
