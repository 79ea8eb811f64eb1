#pragma once
// What the options and languages ask of other subsystems. Those that do not offer it yet (voice
// packages) say once per run, in the log, "... is not available yet" and do nothing else, so
// the callers are written as they will stay.

#include <optional>
#include <string>
#include <string_view>

#include "core/EventManager.h"

namespace Kelv {

namespace OptionsServices {

// Every menu recalculates its elements (labels, profile and save lists).
void RecalculateMenus();
// Every sound object of this type, and speech that is playing, re-applies its volume at once
// (Sound::AfterLoading: no smoothing from the level it had).
void ReapplySoundVolumes(SoundType soundType);
// Sets an exposed parameter of the mixer that has this group, in dB (a warning when the group
// or the parameter is missing).
void SetMixerVolume(const std::string& group, const std::string& parameter, float decibels);
// Starts loading the voice package of a language.
void LoadVoicePackage(int language);

// What a profile list on a menu says about its rows.
struct ProfilesList {
    int offset = 0;
    bool showActive = true;
    bool fixedOption = false;
};
// The profiles-list element `elementName` of menu `menuName`; none when it cannot be found.
std::optional<ProfilesList> FindProfilesList(std::string_view menuName, std::string_view elementName);

}  // namespace OptionsServices

}  // namespace Kelv
