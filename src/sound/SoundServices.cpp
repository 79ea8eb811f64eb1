/*
 * Answers the sound code's questions about volume, mixer routing and speech display, so that
 * callers need not know the options or settings themselves. The volume and mixer functions read
 * the current options and settings on each call and keep no copy. The speech functions return a
 * neutral value or do nothing, and go through one shared log helper that remembers what it has
 * already said.
 */
#include "sound/SoundServices.h"

#include <set>
#include <string>

#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"
#include "options/Options.h"

namespace Kelv::SoundServices {

namespace {

// Once per run and piece: the reset clears what was said.
void SayMissingOnce(std::string_view what) {
    // The transparent comparator lets a string_view be looked up without first building a
    // std::string.
    static std::set<std::string, std::less<>> said;
    // A static initialiser runs once per process, so the reset hook is added only once however
    // often this is called. The hook empties the set, and the messages can then appear again in
    // the next run.
    static const bool hooked = [] {
        engine::Engine::AddResetHook([] { said.clear(); });
        return true;
    }();
    (void)hooked;
    if (said.contains(what)) return;
    said.emplace(what);
    KelvDebug::Log(std::string(what) + " is not available yet");
}

}  // namespace

float PlayerVolume(SoundType soundType) {
    switch (soundType) {
        case SoundType::SFX: return Options::GetSFXVolume();
        case SoundType::Music: return Options::GetMusicVolume();
        case SoundType::Speech: return Options::GetSpeechVolume();
        case SoundType::Other: break;
    }
    return 1;
}

bool VolumesScaleSoundObjects() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Missing settings count as the audio-source mode, so the player's volume still applies.
    // AssignMixerGroup matches this by doing nothing without settings.
    return !settings || settings->volumeControl == VolumeControl::AudioSources;
}

void AssignMixerGroup(engine::AudioSource& source, SoundType soundType, const engine::Object& owner) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || settings->volumeControl != VolumeControl::AudioMixerGroups) return;
    // A group that is already on the source wins over the one from the settings, which also makes
    // repeated calls harmless.
    if (source.outputAudioMixerGroup) return;
    const std::string* group = nullptr;
    const char* kind = "";
    switch (soundType) {
        case SoundType::SFX:
            group = &settings->sfxMixerGroup;
            kind = "sfx";
            break;
        case SoundType::Music:
            group = &settings->musicMixerGroup;
            kind = "music";
            break;
        case SoundType::Speech:
            group = &settings->speechMixerGroup;
            kind = "speech";
            break;
        // Other has no group in the settings, so its sources stay unrouted and no warning is
        // given.
        case SoundType::Other: return;
    }
    source.outputAudioMixerGroup = engine::AudioMixer::FindAnyGroup(*group);
    if (source.outputAudioMixerGroup) return;
    KelvDebug::LogWarning(
        owner.GetName() + " cannot be given the " + kind + " mixer group '" + *group + "', as no audio mixer has it.",
        &owner);
}

bool LanguageIsRightToLeft() {
    SayMissingOnce("The current language's reading direction");
    return false;
}

std::string TranslateLine(const std::string& text, int lineID) {
    // A negative ID marks a line without a translation entry, so it passes through without a log
    // message.
    if (lineID >= 0) SayMissingOnce("Translating speech lines");
    return text;
}

void AddToSpeechLog(const SpeechLog& /*entry*/) { SayMissingOnce("The speech log"); }

void AssignSpeechToMenu(Speech& /*speech*/) { SayMissingOnce("Subtitle menus"); }

void StopTalking(Char* speaker) {
    // Without a speaker there is nothing to animate, so nothing is logged.
    if (speaker) SayMissingOnce("Character talking animation");
}

void SetExpression(Char* speaker, const std::string& /*expressionName*/) {
    if (speaker) SayMissingOnce("Character expressions");
}

}  // namespace Kelv::SoundServices
