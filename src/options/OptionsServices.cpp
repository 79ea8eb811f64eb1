#include "options/OptionsServices.h"

#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/media/AudioMixer.h"
#include "sound/Dialog.h"
#include "sound/Sound.h"

namespace Kelv::OptionsServices {

void RecalculateMenus() { KelvDebug::NotAvailableYet("Recalculating menus"); }

void ReapplySoundVolumes(SoundType soundType) {
    StateHandler* stateHandler = ViriZeredoz::stateHandler();
    if (!stateHandler) return;
    stateHandler->sounds.ForEach([soundType](Sound& sound) {
        if (sound.soundType == soundType) sound.AfterLoading();
    });
    if (soundType != SoundType::Speech) return;
    if (Dialog* dialog = ViriZeredoz::dialog()) dialog->UpdateSpeechVolumes();
}

void SetMixerVolume(const std::string& group, const std::string& parameter, float decibels) {
    engine::AudioMixer* mixer = nullptr;
    for (engine::AudioMixer* any : engine::Resources::LoadAll<engine::AudioMixer>()) {
        if (any->FindGroup(group)) {
            mixer = any;
            break;
        }
    }
    if (!mixer || !mixer->SetFloat(parameter, decibels)) {
        KelvDebug::LogWarning("Cannot set the volume of mixer group '" + group + "': it has no exposed parameter '" +
                              parameter + "'.");
    }
}

void LoadVoicePackage(int /*language*/) { KelvDebug::NotAvailableYet("Loading voice packages"); }

std::optional<ProfilesList> FindProfilesList(std::string_view /*menuName*/, std::string_view /*elementName*/) {
    KelvDebug::NotAvailableYet("Finding menu elements");
    return std::nullopt;
}

}  // namespace Kelv::OptionsServices
