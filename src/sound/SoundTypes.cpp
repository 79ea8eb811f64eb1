/*
 * Makes the sound components, the speech asset and the sound actions known to the loader, with the
 * method names that data can call on them. One function does it all: it sets up the core reset
 * hooks, registers the components, and hands the actions over to the registration functions of
 * their own files.
 */
#include "sound/SoundTypes.h"

#include "actions/ActionListAsset.h"
#include "actions/DialogueOption.h"
#include "core/KelvRegistration.h"
#include "engine/media/Texture.h"
#include "sound/Ambience.h"
#include "sound/AutoLipSync.h"
#include "sound/Conversation.h"
#include "sound/ConversationActions.h"
#include "sound/ConversationRules.h"
#include "sound/Dialog.h"
#include "sound/MixerActions.h"
#include "sound/Music.h"
#include "sound/MusicCrossfade.h"
#include "sound/Sound.h"
#include "sound/SoundActions.h"
#include "sound/SoundRules.h"
#include "sound/SoundtrackActions.h"
#include "sound/SpeechActions.h"
#include "sound/SpeechManager.h"

namespace Kelv {

void RegisterSoundTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<Dialog>("Dialog").Summary("Runs speech lines: starts, times, scrolls and ends them, and shows their subtitles.");
    // The returned registration is kept in a variable because the rule is added under a condition,
    // while the methods below are added on every call.
    auto sound = RegisterKelvComponent<Sound>("Sound").Summary("A sound object: plays its clip as effects, music or speech at the player's volume for that kind.");
    // The loader's tables outlive every Engine: the rule is added once.
    static bool ruleAdded = false;
    if (!ruleAdded) {
        ruleAdded = true;
        sound.Rule(&SoundRules::Sound);
    }
    // Interact and Play are cast to pick the overload without arguments; a bare member pointer to
    // an overloaded name would be ambiguous here.
    sound.Method("Interact", static_cast<void (Sound::*)()>(&Sound::Interact))
        .Method("TurnOn", &Sound::TurnOn)
        .Method("TurnOff", &Sound::TurnOff)
        .Method("Kill", &Sound::Kill)
        .Method("Play", static_cast<void (Sound::*)()>(&Sound::Play))
        .Method("Stop", &Sound::Stop);
    // Music and Ambience name Sound as their base, so the loader knows them as sound objects too.
    // MusicCrossfade is registered without that base.
    RegisterKelvComponent<Music>("Music").Summary("Plays and crossfades the music tracks of the settings, and remembers the one playing.").Base<Sound>();
    RegisterKelvComponent<Ambience>("Ambience").Summary("Plays and crossfades the background ambience tracks of the settings.").Base<Sound>();
    RegisterKelvComponent<MusicCrossfade>("MusicCrossfade").Summary("The second music player used while two tracks crossfade.");
    RegisterKelvComponent<AutoLipSync>("AutoLipSync").Summary("Moves a speaker's mouth from the loudness of the speech being played.");
    RegisterKelvAsset<SpeechManager>("SpeechManager");
    // This call may be repeated, as it returns early once its actions are registered.
    RegisterSoundActions();
    RegisterSoundtrackActions();
    RegisterMixerActions();
    RegisterSpeechActions();
    RegisterKelvComponent<Conversation>("Conversation").Summary("A set of dialogue options shown together; each option runs its own list.")
        .Rule(&ConversationRules::Conversation)
        .Method("Interact", static_cast<void (Conversation::*)()>(&Conversation::Interact))
        .Method("TurnOn", &Conversation::TurnOn)
        .Method("TurnOff", &Conversation::TurnOff);
    RegisterConversationActions();
}

}  // namespace Kelv
