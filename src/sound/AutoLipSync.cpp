/*
 * Moves a jaw bone with the loudness of the object's audio source. Each LateUpdate averages the
 * current samples, scales and eases the result into output, then adds it to one component of the
 * jaw's rotation.
 */
#include "sound/AutoLipSync.h"

#include <algorithm>
#include <cmath>

#include "core/ViriZeredoz.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/AudioSource.h"
#include "motion/Char.h"
#include "sound/Dialog.h"
#include "sound/SoundServices.h"

namespace Kelv {

void AutoLipSync::Awake() {
    _audio = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    _character = engine::Ref<Char>(GetComponent<Char>());
    array.assign(static_cast<std::size_t>(std::max(width, 0)), 0.0f);
    // Kept as the rest pose from which the non-additive mode starts each frame.
    if (engine::Transform* jaw = jawBone.Get()) originalRotation = jaw->localRotation();
}

void AutoLipSync::LateUpdate() {
    engine::Transform* jaw = jawBone.Get();
    const engine::AudioSource* source = _audio.Get();
    if (source && source->isPlaying()) {
        // Follows a width changed at run time; a negative width counts as 0 and leaves the
        // loudness at 0.
        if (static_cast<int>(array.size()) != std::max(width, 0))
            array.assign(static_cast<std::size_t>(std::max(width, 0)), 0.0f);
        float a = 0;
        if (!array.empty()) {
            source->GetOutputData(array.data(), static_cast<int>(array.size()));
            for (float s : array) a += std::fabs(s);
            a /= static_cast<float>(array.size());
        }
        const float speechVolume = SoundServices::PlayerVolume(SoundType::Speech);
        // Undoes the player's speech volume, so quiet speech settings still move the jaw: a mean
        // of 0.1 at volume 0.5 becomes 0.2.
        if (speechVolume > 0) a /= speechVolume;
        if (!(std::fabs(a - volume) > bin)) a = volume;
        // A level of 0.2 gives 0.4 * 0.3 = 0.12; from 0.5 upwards the result stays at 0.3.
        volume = std::clamp(2 * a, 0.0f, 1.0f) * 0.3f;
        const float t = std::clamp(engine::Time::deltaTime() * std::fabs(rotationFactor), 0.0f, 1.0f);
        output += (volume - output) * t;
    } else {
        output = 0;
    }
    if (!jaw) return;
    const Char* character = _character.Get();
    const Dialog* dialog = ViriZeredoz::dialog();
    const bool talking = character && dialog && dialog->CharacterIsSpeaking(character);
    // A silent character's jaw is left alone, so other animation keeps control of it.
    if (character && !talking && std::fabs(output) < 1e-6f) return;
    // Additive mode builds on the jaw's present pose, so something else must reset that pose each
    // frame or the offsets add up.
    jawRotation = isAdditive ? jaw->localRotation() : originalRotation;
    // Only the sign of rotationFactor matters here; its size set the easing speed above.
    const float delta = rotationFactor >= 0 ? -output : output;
    switch (coordinateToAffect) {
        case Coord::W: jawRotation.w += delta; break;
        case Coord::X: jawRotation.x += delta; break;
        case Coord::Y: jawRotation.y += delta; break;
        case Coord::Z: jawRotation.z += delta; break;
    }
    jaw->SetLocalRotation(jawRotation);
}

}  // namespace Kelv
