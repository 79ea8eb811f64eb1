#include "sound/SoundServices.h"

#include <set>
#include <string>

#include "core/KelvDebug.h"
#include "engine/Engine.h"
#include "engine/media/AudioSource.h"

namespace Kelv::SoundServices {

namespace {

// Once per run and piece: the reset clears what was said.
void SayMissingOnce(std::string_view what) {
    static std::set<std::string, std::less<>> said;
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

float PlayerVolume(SoundType /*soundType*/) {
    SayMissingOnce("The player's volume setting");
    return 1;
}

bool VolumesScaleSoundObjects() { return true; }

void AssignMixerGroup(engine::AudioSource& /*source*/, SoundType /*soundType*/, const engine::Object& /*owner*/) {
    SayMissingOnce("Routing sound objects to mixer groups");
}

bool LanguageIsRightToLeft() {
    SayMissingOnce("The current language's reading direction");
    return false;
}

std::string TranslateLine(const std::string& text, int lineID) {
    if (lineID >= 0) SayMissingOnce("Translating speech lines");
    return text;
}

void AddToSpeechLog(const SpeechLog& /*entry*/) { SayMissingOnce("The speech log"); }

void AssignSpeechToMenu(Speech& /*speech*/) { SayMissingOnce("Subtitle menus"); }

void StopTalking(Char* speaker) {
    if (speaker) SayMissingOnce("Character talking animation");
}

void SetExpression(Char* speaker, const std::string& /*expressionName*/) {
    if (speaker) SayMissingOnce("Character expressions");
}

}  // namespace Kelv::SoundServices
