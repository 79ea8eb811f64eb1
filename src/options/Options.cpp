/*
 * Keeps one loaded options profile in the static optionsData and moves it, as serialized text, to
 * and from the current file handler. LoadPrefs fetches the active ID through LoadPrefsFromID,
 * which falls back to default values, and then corrects the language indexes. The setters change
 * optionsData, store it with SavePrefs and then raise an event; without a loaded profile they warn
 * and store nothing. Profile operations turn an index into an ID first. Creating or switching sets
 * the active ID before storing or loading, because SavePrefs and LoadPrefs both look that ID up
 * themselves.
 */
#include "options/Options.h"

#include <algorithm>
#include <cmath>

#include "core/GVarList.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/media/AudioMixer.h"
#include "options/OptionsFileHandler_SettingsStore.h"
#include "options/OptionsServices.h"
#include "options/RuntimeLanguages.h"
#include "save/SaveFile.h"
#include "save/SaveSystem.h"
#include "save/Serializer.h"
#include "save/iSaveFileHandler.h"
#include "sound/SpeechManager.h"

namespace Kelv {

namespace {

// Both possible handlers live together here, so choosing one is a single null test in
// OptionsFileHandler().
struct HandlerState {
    // Shared ownership with whoever installed it. The name is legal because override is a keyword
    // only in certain positions.
    std::shared_ptr<iOptionsFileHandler> override;
    OptionsFileHandler_SettingsStore store;
};

// Creates the state on first use and registers the reset hook exactly once, through the
// initializer of a second static. The reset drops the override and the loaded profile but leaves
// the store object in place, so the next run starts without a profile and has to load one.
HandlerState& Handlers() {
    static HandlerState state;
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] {
            // Calls Handlers() again when the hook fires, so both statics must have finished
            // initializing by then; running this body during registration would re-enter the
            // initializer.
            Handlers().override.reset();
            Options::optionsData.reset();
        });
        return true;
    }();
    (void)hooked;
    return state;
}

bool GameRunning() { return engine::Time::IsGameRunning(); }

// False without a SpeechManager, so voice then follows the text language everywhere this is asked.
bool SeparateVoice() {
    const SpeechManager* speech = ViriZeredoz::speechManager();
    return speech && speech->separateVoiceAndTextLanguages;
}

// The language list a stored index must fit: the running one while playing (it includes the
// languages made at run time), else the speech settings'.
int NumLanguages() {
    if (GameRunning()) {
        // While playing without a RuntimeLanguages object, control falls through to the speech
        // settings' list below.
        if (const RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages()) {
            return static_cast<int>(languages->Languages().size());
        }
    }
    const SpeechManager* speech = ViriZeredoz::speechManager();
    // A count of 0 means that no list is known; LoadPrefs then resets the index without a warning.
    return speech ? static_cast<int>(speech->languages.size()) : 0;
}

// Loads the package for the language that GetVoiceLanguage resolves, so optionsData must be loaded
// or changed before this runs; without a profile it asks for language 0.
void PrepareVoiceLanguage() {
    if (RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages())
        languages->LoadAssetPackage(Options::GetVoiceLanguage());
}

void GatherSaveFilesAndMenus() {
    if (!GameRunning()) return;
    if (SaveSystem* saves = ViriZeredoz::saveSystem()) saves->GatherSaveFiles();
    OptionsServices::RecalculateMenus();
}

}  // namespace

// ---- handler ----

iOptionsFileHandler& Options::OptionsFileHandler() {
    // The returned reference to an override lasts until SetOptionsFileHandler or an engine reset
    // releases it, so callers fetch it anew rather than keep it. The store lives as long as the
    // static state.
    HandlerState& state = Handlers();
    if (state.override) return *state.override;
    return state.store;
}

void Options::SetOptionsFileHandler(std::shared_ptr<iOptionsFileHandler> handler) {
    Handlers().override = std::move(handler);
    // The loaded profile came from the previous handler, so it is replaced at once. If the new
    // handler lacks the active profile, this load also stores a default one there, provided a
    // SettingsManager exists.
    LoadPrefs();
}

bool Options::UseProfiles() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings && settings->useProfiles;
}

// ---- component ----

void Options::OnStart() {
    // Called for its side effect: the reset hook is registered even when the method returns early
    // on the next line.
    Handlers();
    if (!ViriZeredoz::settingsManager()) return;
    LoadPrefs();
    PrepareVoiceLanguage();
    AfterLoad();
}

// Starts the mixer routine, which waits a frame, then makes the sound objects re-apply their
// volumes straight away. The negative volumes keep these calls from storing the profile or raising
// events at start-up.
void Options::AfterLoad() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (settings && settings->IsInLoadingScene()) return;
    StartRoutine(UpdateMixerVolumes());
    SetVolume(SoundType::Music, -1);
    SetVolume(SoundType::SFX, -1);
    SetVolume(SoundType::Speech, -1);
}

engine::Routine Options::UpdateMixerVolumes() {
    co_await engine::NextFrame{};
    // Looked up after the wait, because the manager may have changed or gone during that frame.
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || settings->volumeControl != VolumeControl::AudioMixerGroups) co_return;
    // A reset or a start without settings can leave no profile by now, and ApplyVolumeToMixer does
    // nothing without one.
    if (!optionsData) LoadPrefs();
    ApplyVolumeToMixer(SoundType::Music);
    ApplyVolumeToMixer(SoundType::SFX);
    ApplyVolumeToMixer(SoundType::Speech);
}

// Picks group, parameter and volume for the type, then converts the volume to decibels: 1 gives 0
// dB, 0.5 about -6 dB and 0.1 gives -20 dB.
void Options::ApplyVolumeToMixer(SoundType _soundType) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || settings->volumeControl != VolumeControl::AudioMixerGroups || !optionsData) return;
    // Both point into the SettingsManager, which avoids copying strings. Every case that reaches
    // the end sets them, and Other returns first, so the dereference below never meets null.
    const std::string* group = nullptr;
    const std::string* parameter = nullptr;
    float volume = 1;
    switch (_soundType) {
        case SoundType::Music:
            group = &settings->musicMixerGroup;
            parameter = &settings->musicAttentuationParameter;
            volume = optionsData->musicVolume;
            break;
        case SoundType::SFX:
            group = &settings->sfxMixerGroup;
            parameter = &settings->sfxAttentuationParameter;
            volume = optionsData->sfxVolume;
            break;
        case SoundType::Speech:
            group = &settings->speechMixerGroup;
            parameter = &settings->speechAttentuationParameter;
            volume = optionsData->speechVolume;
            break;
        case SoundType::Other: return;
    }
    if (!group->empty()) OptionsServices::SetMixerVolume(*group, *parameter, VolumeToDecibels(volume));
}

void Options::CustomSaveOptionsHook() {
    for (ISaveOptions* hook : gameObject().GetComponents<ISaveOptions>()) hook->PreSaveOptions();
}

void Options::CustomLoadOptionsHook() {
    for (ISaveOptions* hook : gameObject().GetComponents<ISaveOptions>()) hook->PostLoadOptions();
}

float Options::VolumeToDecibels(float volume) { return engine::AudioMixer::DecibelsFromVolume(volume); }

// ---- getters ----

int Options::GetLanguage() { return optionsData ? optionsData->language : 0; }

// With a shared language setting the stored voiceLanguage is ignored, not overwritten, so it comes
// back into use when separate languages are turned on.
int Options::GetVoiceLanguage() {
    if (!optionsData) return 0;
    return SeparateVoice() ? optionsData->voiceLanguage : optionsData->language;
}

bool Options::AreSubtitlesOn() { return optionsData && optionsData->showSubtitles; }
float Options::GetSFXVolume() { return optionsData ? optionsData->sfxVolume : 1.0f; }
float Options::GetMusicVolume() { return optionsData ? optionsData->musicVolume : 1.0f; }
float Options::GetSpeechVolume() { return optionsData ? optionsData->speechVolume : 1.0f; }

std::string Options::GetLanguageName() {
    const RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages();
    const int i = GetLanguage();
    // The stored index may not fit the running list, for example before LoadPrefs has corrected
    // it; an empty name is returned then. With three languages, 0 to 2 are accepted.
    if (!languages || i < 0 || i >= static_cast<int>(languages->Languages().size())) return {};
    return languages->Languages()[static_cast<std::size_t>(i)];
}

std::string Options::GetVoiceLanguageName() {
    const RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages();
    const int i = GetVoiceLanguage();
    if (!languages || i < 0 || i >= static_cast<int>(languages->Languages().size())) return {};
    return languages->Languages()[static_cast<std::size_t>(i)];
}

// ---- setters ----

void Options::SetLanguage(int i) {
    if (!optionsData) {
        KelvDebug::LogWarning("Could not find Options data!");
        return;
    }
    optionsData->language = i;
    // Stored before the event is raised, so a listener that reads the options back sees the new
    // language. The voice package follows last and goes by GetVoiceLanguage, which may differ from
    // i when voice is separate.
    SavePrefs(true);
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnChangeLanguage(i);
    PrepareVoiceLanguage();
}

void Options::SetVoiceLanguage(int i) {
    // With one shared setting the voice choice becomes the language choice, and listeners get
    // OnChangeLanguage instead of OnChangeVoiceLanguage.
    if (!SeparateVoice()) {
        SetLanguage(i);
        return;
    }
    if (!optionsData) {
        KelvDebug::LogWarning("Could not find Options data!");
        return;
    }
    optionsData->voiceLanguage = i;
    SavePrefs(true);
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnChangeVoiceLanguage(i);
    if (RuntimeLanguages* languages = ViriZeredoz::runtimeLanguages()) languages->LoadAssetPackage(i);
}

void Options::SetSubtitles(bool showSubtitles) {
    if (!optionsData) {
        KelvDebug::LogWarning("Could not find Options data!");
        return;
    }
    optionsData->showSubtitles = showSubtitles;
    SavePrefs(true);
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnChangeSubtitles(showSubtitles);
}

void Options::SetVolume(SoundType _soundType, float newVolume) {
    // The value is stored as given, with no upper limit applied here; ActionOptionSet clamps its
    // volume to 0..1 before calling.
    if (newVolume >= 0) {
        if (!optionsData) {
            KelvDebug::LogWarning("Could not find Options data!");
        } else {
            switch (_soundType) {
                case SoundType::SFX: optionsData->sfxVolume = newVolume; break;
                case SoundType::Music: optionsData->musicVolume = newVolume; break;
                case SoundType::Speech: optionsData->speechVolume = newVolume; break;
                // Other has no field in the profile, yet the call still stores the profile and
                // raises the event.
                case SoundType::Other: break;
            }
            SavePrefs(true);
            if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnChangeVolume(_soundType, newVolume);
        }
    }
    // Runs last so that sound objects reading the profile's volume find the new value. It also
    // runs when no profile is loaded.
    OptionsServices::ReapplySoundVolumes(_soundType);
}

// ---- storing and loading ----

OptionsData Options::DefaultProfile(int profileID) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Without settings the defaults come from OptionsData's own constructor, so a rebuild can
    // still produce a profile.
    if (!settings) return OptionsData(profileID);
    return OptionsData(settings->defaultLanguage, settings->defaultVoiceLanguage, settings->defaultShowSubtitles,
                       settings->defaultSfxVolume, settings->defaultMusicVolume, settings->defaultSpeechVolume,
                       profileID);
}

// Stores optionsData under the active ID. With updateVariables, and while playing, it first
// replaces linkedVariables with a snapshot of the current globals; otherwise the values already in
// the profile are written back unchanged.
void Options::SavePrefs(bool updateVariables) {
    if (!optionsData) return;
    if (updateVariables && GameRunning()) {
        // Must come before the snapshot, so that the snapshot is taken from the variables as
        // DownloadAll leaves them.
        GlobalVariables::DownloadAll();
        if (GVarList* vars = GlobalVariables::GetAllVars()) {
            optionsData->linkedVariables = SaveSystem::CreateVariablesData(*vars, true, VariableLocation::Global);
        }
    }
    // No log line: a slider drag stores the profile every frame.
    SavePrefsToID(GetActiveProfileID(), *optionsData, false);
    if (GameRunning()) {
        if (Options* component = ViriZeredoz::options()) component->CustomSaveOptionsHook();
    }
}

void Options::SavePrefsToID(int ID, const OptionsData& _optionsData, bool showLog) {
    const std::string text = Serializer::SerializeObject<OptionsData>(_optionsData, true);
    // An empty text means there is nothing usable to write; returning here keeps what is already
    // stored under this ID.
    if (text.empty()) return;
    OptionsFileHandler().SaveOptions(ID, text, showLog);
}

// Returns the stored profile, a rebuilt one when the text is refused, or a fresh default when none
// exists. An empty text counts as missing. doSave governs the fresh case alone: a refused text is
// replaced in the store even when doSave is false.
std::optional<OptionsData> Options::LoadPrefsFromID(int profileID, bool showLog, bool doSave) {
    iOptionsFileHandler& handler = OptionsFileHandler();
    if (handler.DoesProfileExist(profileID)) {
        const std::string text = handler.LoadOptions(profileID, showLog);
        if (!text.empty()) {
            if (std::optional<OptionsData> read = Serializer::DeserializeOptionsData(text)) {
                // The slot decides the ID, whatever the text says, so a profile copied from
                // another slot does not carry its old ID along.
                read->ID = profileID;
                return read;
            }
            // A refused text is a failed read: rebuild, or this profile could never be stored.
            KelvDebug::LogWarning("Error retrieving OptionsData for profile #" + engine::FormatInt(profileID) +
                                  " - rebuilding..\nException: the stored text is not an options profile in the "
                                  "current save format");
            OptionsData rebuilt = DefaultProfile(profileID);
            SavePrefsToID(profileID, rebuilt, false);
            return rebuilt;
        }
    }
    // With no settings there are no configured defaults, so a missing profile is reported as none
    // instead of being stored with built-in values.
    if (!ViriZeredoz::settingsManager()) return std::nullopt;
    OptionsData fresh = DefaultProfile(profileID);
    if (doSave) {
        // Stored under its own ID; it replaces the loaded profile only when it is the active one.
        if (profileID == GetActiveProfileID()) {
            // SavePrefs writes optionsData and returns early when it is empty, so the fresh
            // profile has to be assigned first.
            optionsData = fresh;
            SavePrefs(true);
        } else {
            SavePrefsToID(profileID, fresh, showLog);
        }
    }
    return fresh;
}

void Options::LoadPrefs() {
    if (GameRunning()) {
        if (Options* component = ViriZeredoz::options()) component->CustomLoadOptionsHook();
    }
    optionsData = LoadPrefsFromID(GetActiveProfileID(), GameRunning(), true);
    if (!optionsData) {
        KelvDebug::LogWarning("No Options Data found!");
    } else {
        const int n = NumLanguages();
        // With three languages a stored 5 becomes 0. An empty list makes n 0, so every
        // non-negative index ends up as 0.
        if (optionsData->language >= n) {
            if (n != 0) KelvDebug::LogWarning("Language set to an invalid index - reverting to original language.");
            optionsData->language = 0;
            // Passing false matters during a load: true would replace the linkedVariables just
            // read with the game's current globals, and the stored values would be lost.
            SavePrefs(false);
        }
        if (optionsData->voiceLanguage >= n && SeparateVoice()) {
            if (n != 0)
                KelvDebug::LogWarning("Voice language set to an invalid index - reverting to original language.");
            optionsData->voiceLanguage = 0;
            SavePrefs(false);
        }
        const SpeechManager* speech = ViriZeredoz::speechManager();
        // Index 0 is the original text, which this setting rules out, so 0 moves on to 1. The size
        // test ensures that index 1 exists.
        if (speech && speech->ignoreOriginalText && speech->languages.size() > 1) {
            if (optionsData->language == 0) {
                optionsData->language = 1;
                SavePrefs(false);
            }
            if (optionsData->voiceLanguage == 0 && SeparateVoice()) {
                optionsData->voiceLanguage = 1;
                SavePrefs(false);
            }
        }
    }
    GatherSaveFilesAndMenus();
}

// ---- profiles ----

int Options::GetActiveProfileID() {
    // Without profiles the handler's own active ID is not consulted, so stored options stay under
    // ID 0 whatever the handler remembers.
    if (!UseProfiles()) return 0;
    return OptionsFileHandler().GetActiveProfile();
}

void Options::SetActiveProfileID(int profileID) { OptionsFileHandler().SetActiveProfile(profileID); }

bool Options::DoesProfileIDExist(int profileID) {
    if (!UseProfiles()) profileID = 0;
    return OptionsFileHandler().DoesProfileExist(profileID);
}

// Counts down through the existing IDs. With IDs 0, 2 and 5, active 2, includeActive false and
// index 1: ID 0 lowers index to 0, ID 2 is skipped, and ID 5 lowers it to -1 and is returned.
int Options::ProfileIndexToID(int index, bool includeActive) {
    if (index < 0) return -1;
    const int active = GetActiveProfileID();
    for (int id = 0; id < maxProfiles; ++id) {
        if (!DoesProfileIDExist(id)) continue;
        if (!includeActive && id == active) continue;
        if (--index < 0) return id;
    }
    return -1;
}

// Takes the lowest gap, so the ID of a deleted profile is used again. Without useProfiles each
// probe asks about ID 0, and the result is 0 or -1.
int Options::FindFirstEmptyProfileID() {
    for (int id = 0; id < maxProfiles; ++id) {
        if (!DoesProfileIDExist(id)) return id;
    }
    return -1;
}

int Options::GetNumProfiles() {
    if (!UseProfiles()) return 1;
    int count = 0;
    for (int id = 0; id < maxProfiles; ++id) count += DoesProfileIDExist(id) ? 1 : 0;
    // Counts at least one, even before anything has been stored.
    return std::max(count, 1);
}

// Copies the loaded profile to a free ID and makes the copy active. Both failure checks come
// before any change, so a -1 leaves the current profile as it was.
int Options::CreateProfile(const std::string& _label) {
    if (!optionsData) {
        KelvDebug::LogWarning("Cannot create a profile - no options profile is loaded to copy.");
        return -1;
    }
    const int id = FindFirstEmptyProfileID();
    if (id < 0) {
        KelvDebug::LogWarning("Cannot create a profile - all " + engine::FormatInt(maxProfiles) +
                              " profile IDs are in use.");
        return -1;
    }
    OptionsData created(*optionsData, id);
    if (!_label.empty()) created.label = _label;
    optionsData = created;
    // SavePrefs asks for the active ID, so this has to come first; otherwise the copy would
    // overwrite the profile it was made from.
    SetActiveProfileID(id);
    SavePrefs(true);
    GatherSaveFilesAndMenus();
    return id;
}

bool Options::SwitchProfile(int index, bool includeActive) {
    if (!UseProfiles()) return false;
    const int id = ProfileIndexToID(index, includeActive);
    if (id >= 0 && DoesProfileIDExist(id)) return SwitchProfileID(id);
    KelvDebug::Log("Profile switch failed - " + engine::FormatInt(index) + " doesn't exist");
    return false;
}

bool Options::SwitchProfileID(int profileID) {
    if (!DoesProfileIDExist(profileID)) {
        KelvDebug::LogWarning("Cannot switch to profile ID " + engine::FormatInt(profileID) +
                              ", as it has not been created.");
        return false;
    }
    // LoadPrefs reads whichever ID is active, so the order of these two calls decides which
    // profile is loaded.
    SetActiveProfileID(profileID);
    LoadPrefs();
    KelvDebug::Log("Switched to profile " + engine::FormatInt(profileID) + ": '" +
                   (optionsData ? optionsData->label : std::string()) + "'");
    if (GameRunning()) {
        GatherSaveFilesAndMenus();
        // Puts the profile's stored values into the game's variables before OnSwitchProfile is
        // raised, so listeners find the new profile's values. An empty text leaves the variables
        // alone.
        if (optionsData && !optionsData->linkedVariables.empty()) {
            SaveSystem::AssignVariables(optionsData->linkedVariables, true);
        }
    }
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnSwitchProfile(profileID);
    return true;
}

void Options::RenameProfile(const std::string& newProfileLabel, int profileIndex, bool includeActive) {
    if (!UseProfiles() || newProfileLabel.empty()) return;
    // Of the negative indexes, -2 alone is turned into an ID here; the others come back from
    // ProfileIndexToID as -1 and stop at the warning.
    const int id = profileIndex == -2 ? GetActiveProfileID() : ProfileIndexToID(profileIndex, includeActive);
    if (id == -1) {
        KelvDebug::LogWarning("Invalid profile index: " + engine::FormatInt(profileIndex) + " - nothing to delete!");
        return;
    }
    RenameProfileID(newProfileLabel, id);
}

void Options::RenameProfileID(const std::string& newProfileLabel, int profileID) {
    if (!UseProfiles() || newProfileLabel.empty()) return;
    // The active profile is changed in memory and stored from there. Editing its stored text alone
    // would be undone by the next SavePrefs.
    if (profileID == GetActiveProfileID() && optionsData) {
        optionsData->label = newProfileLabel;
        SavePrefs(true);
    } else if (DoesProfileIDExist(profileID)) {
        // Another profile is edited in a local copy, so optionsData and the active ID stay
        // untouched.
        std::optional<OptionsData> other = LoadPrefsFromID(profileID, false, true);
        if (!other) return;
        other->label = newProfileLabel;
        SavePrefsToID(profileID, *other, true);
    } else {
        KelvDebug::LogWarning("Cannot rename profile " + engine::FormatInt(profileID) + " as it does not exist!");
        return;
    }
    OptionsServices::RecalculateMenus();
}

void Options::DeleteProfilePrefs(int profileID) {
    // Decided before the delete, so the comparison does not depend on what the handler reports as
    // active afterwards.
    const bool wasActive = profileID == GetActiveProfileID();
    OptionsFileHandler().DeleteOptions(profileID);
    if (!wasActive) return;
    for (int id = 0; id < maxProfiles; ++id) {
        if (DoesProfileIDExist(id)) {
            SwitchProfileID(id);
            return;
        }
    }
}

void Options::DeleteProfileAndSaves(int index, bool includeActive) {
    if (!UseProfiles()) return;
    const int id = index == -2 ? GetActiveProfileID() : ProfileIndexToID(index, includeActive);
    if (id == -1) {
        KelvDebug::LogWarning("Invalid profile index: " + engine::FormatInt(index) + " - nothing to delete!");
        return;
    }
    DeleteProfileIDAndSaves(id);
}

void Options::DeleteProfileIDAndSaves(int profileID) {
    if (!UseProfiles()) return;
    if (!DoesProfileIDExist(profileID)) {
        KelvDebug::LogWarning("Cannot delete profile ID " + engine::FormatInt(profileID) + " as it does not exist!");
        return;
    }
    SaveSystem::SaveFileHandler().DeleteAll(profileID);
    // Remembered now because DeleteProfilePrefs may switch to another profile; comparing
    // afterwards would miss that the deleted one was active, and the save list would not be
    // gathered again.
    const int active = GetActiveProfileID();
    DeleteProfilePrefs(profileID);
    if (profileID == active) {
        if (SaveSystem* saves = ViriZeredoz::saveSystem()) saves->GatherSaveFiles();
    }
    OptionsServices::RecalculateMenus();
    KelvDebug::Log("Profile ID " + engine::FormatInt(profileID) + " deleted.");
}

std::string Options::GetProfileName(int index, bool includeActive) {
    // Index -1 means the loaded profile. Other negative indexes go through ProfileIndexToID and
    // give an empty name.
    if (UseProfiles() && index != -1) return GetProfileIDName(ProfileIndexToID(index, includeActive));
    if (!optionsData) LoadPrefs();
    return optionsData ? optionsData->label : std::string();
}

std::string Options::GetProfileIDName(int profileID) {
    if (!UseProfiles()) return optionsData ? optionsData->label : std::string();
    if (profileID < 0 || !DoesProfileIDExist(profileID)) return {};
    // Reads into a local copy with doSave false, so asking for a name does not change the loaded
    // profile.
    std::optional<OptionsData> profile = LoadPrefsFromID(profileID, false, false);
    return profile ? profile->label : std::string();
}

bool Options::DoesProfileExist(int index, bool includeActive) {
    if (index < 0) return false;
    const int id = ProfileIndexToID(index, includeActive);
    return id >= 0 && DoesProfileIDExist(id);
}

bool Options::DoesProfileExist(const std::string& label) {
    if (label.empty() || !UseProfiles()) return false;
    // Indexes past the last profile yield an empty name, which cannot equal the non-empty label.
    // The comparison is exact, including case, and each existing profile is read from the handler
    // until one matches.
    for (int index = 0; index < maxProfiles; ++index) {
        if (GetProfileName(index, true) == label) return true;
    }
    return false;
}

void Options::UpdateSaveLabels(const std::vector<SaveFile>& foundSaveFiles) {
    if (!optionsData) return;
    std::string labels;
    for (const SaveFile& file : foundSaveFiles)
        labels += engine::FormatInt(file.saveID) + ":" + file.GetSafeLabel() + "|";
    // Drops the last separator: saves 0 and 3 with safe labels Cave and Town build
    // "0:Cave|3:Town|" and are stored as "0:Cave|3:Town". With no saves the stored text becomes
    // empty.
    if (!labels.empty()) labels.pop_back();
    optionsData->saveFileNames = labels;
    SavePrefs(true);
}

}  // namespace Kelv
