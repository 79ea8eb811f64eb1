/*
 * Passes requests of the options on to the menus, the sounds, the dialog and the audio mixers.
 * Each function looks up its target when called and keeps nothing between calls. Missing menus,
 * state handler or dialog are passed over silently, while a mixer volume that cannot be set gives
 * a warning.
 */
#include "options/OptionsServices.h"

#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "menus/MenuProfilesList.h"
#include "menus/PlayerMenus.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/media/AudioMixer.h"
#include "sound/Dialog.h"
#include "sound/Sound.h"

namespace Kelv::OptionsServices {

void RecalculateMenus() {
    if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->RecalculateAll();
}

void ReapplySoundVolumes(SoundType soundType) {
    StateHandler* stateHandler = ViriZeredoz::stateHandler();
    if (!stateHandler) return;
    stateHandler->sounds.ForEach([soundType](Sound& sound) {
        if (sound.soundType == soundType) sound.AfterLoading();
    });
    // Only speech goes on to the dialog, which is updated apart from the sound objects above.
    if (soundType != SoundType::Speech) return;
    if (Dialog* dialog = ViriZeredoz::dialog()) dialog->UpdateSpeechVolumes();
}

void SetMixerVolume(const std::string& group, const std::string& parameter, float decibels) {
    engine::AudioMixer* mixer = nullptr;
    // The first mixer that has the group is used, even if a later one has a group of the same
    // name.
    for (engine::AudioMixer* any : engine::Resources::LoadAll<engine::AudioMixer>()) {
        if (any->FindGroup(group)) {
            mixer = any;
            break;
        }
    }
    // No mixer with the group and a parameter refused by SetFloat both end in this one warning.
    if (!mixer || !mixer->SetFloat(parameter, decibels)) {
        KelvDebug::LogWarning("Cannot set the volume of mixer group '" + group + "': it has no exposed parameter '" +
                              parameter + "'.");
    }
}

void LoadVoicePackage(int /*language*/) { KelvDebug::NotAvailableYet("Loading voice packages"); }

std::optional<ProfilesList> FindProfilesList(std::string_view menuName, std::string_view elementName) {
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    const auto* list =
        dynamic_cast<const MenuProfilesList*>(menus ? menus->GetElementWithName(menuName, elementName) : nullptr);
    // dynamic_cast turns a null pointer into null, so missing menus, a null element and an element
    // of another kind all end here.
    if (!list) return std::nullopt;
    return ProfilesList{.offset = list->offset, .showActive = list->showActive, .fixedOption = list->fixedOption};
}

}  // namespace Kelv::OptionsServices
