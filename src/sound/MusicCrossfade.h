#pragma once
// MusicCrossfade: the second audio source of a music or ambience player, on its child
// "Crossfader". It takes over the outgoing track (clip, mixer group, volume and position, no
// loop) and fades it out linearly over the given time, then stops; a player's frame step runs
// it first. It counts down by the frame time, or by the fixed step while game time stands
// still, so a pause with music allowed still ends the crossfade.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
}

namespace Kelv {

class MusicCrossfade : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _audioSource;
    bool isFadingOut = false;
    float fadeTime = 0;
    float originalFadeTime = 0;
    float originalVolume = 0;
    bool isPlaying = false;

    void Awake() override;
    void Stop();
    // Takes over what `audioSourceToCopy` plays (clip, group, volume, position; no loop) and
    // fades it out over `_fadeTime`; only Stop() without a clip or a positive time.
    void FadeOut(engine::AudioSource* audioSourceToCopy, float _fadeTime);
    bool IsPlaying() const;
    void _Update();

    BOOST_DESCRIBE_CLASS(MusicCrossfade, (), (), (), ())
};

}  // namespace Kelv
