#include "app/SoundReplayCommands.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/media/AudioSource.h"

namespace app {

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

// The audio source at PATH, or the reason there is none.
const engine::AudioSource* SourceAt(ReplayContext& context, const std::string& path, std::string& why) {
    const engine::GameObject* object = context.driver.FindObject(path);
    if (!object) {
        why = "no object at " + path;
        return nullptr;
    }
    const auto* source = object->GetComponent<engine::AudioSource>();
    if (!source) why = path + " has no AudioSource";
    return source;
}

}  // namespace

void RegisterSoundReplayCommands() {
    engine::RegisterReplayCommand(ReplayCommand{
        "expect sound",
        {{ReplayArg::Word, ReplayArg::Bool}},
        "expect sound PATH true|false",
        nullptr,
        [](ReplayContext& context, const ReplayCall& call) {
            std::string why;
            const engine::AudioSource* source = SourceAt(context, call.args[0].text, why);
            if (!source) return ReplayOutcome::Failed(why);
            if (source->isPlaying() == call.args[1].boolean) return ReplayOutcome::Ok();
            return ReplayOutcome::Failed(source->isPlaying() ? "playing" : "silent");
        }});

    engine::RegisterReplayCommand(ReplayCommand{
        "expect volume",
        {{ReplayArg::Word, ReplayArg::Number}},
        "expect volume PATH VOLUME",
        nullptr,
        [](ReplayContext& context, const ReplayCall& call) {
            std::string why;
            const engine::AudioSource* source = SourceAt(context, call.args[0].text, why);
            if (!source) return ReplayOutcome::Failed(why);
            const float heard = source->EffectiveVolume();
            if (std::fabs(heard - call.args[1].number) <= 0.01) return ReplayOutcome::Ok();
            return ReplayOutcome::Failed("volume " + engine::FormatFloat(heard));
        }});
}

}  // namespace app
