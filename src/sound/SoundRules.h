#pragma once
// The mistakes of meaning in sound data that `kelvarium check` can see without running: enum
// values out of range, negative times, track IDs the settings do not have, line-ID lists that
// do not match the lines, mixer snapshots that belong to another mixer. Registered with their
// types in SoundTypes.cpp.

namespace engine::loader {
class Checker;
}

namespace Kelv {

class Sound;
class ActionSound;
class ActionSoundtrack;
class ActionSpeech;
class ActionSpeechStop;
class ActionMixerSnapshot;

namespace SoundRules {

void Sound(const Kelv::Sound& s, engine::loader::Checker& check);
void Play(const ActionSound& a, engine::loader::Checker& check);
void Soundtrack(const ActionSoundtrack& a, bool music, engine::loader::Checker& check);
void Speech(const ActionSpeech& a, engine::loader::Checker& check);
void SpeechStop(const ActionSpeechStop& a, engine::loader::Checker& check);
void MixerSnapshot(const ActionMixerSnapshot& a, engine::loader::Checker& check);

}  // namespace SoundRules
}  // namespace Kelv
