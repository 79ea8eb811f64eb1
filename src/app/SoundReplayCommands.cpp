/*
 * Adds four replay commands that let a script check what the player would hear or read: whether a
 * source sounds, how loud it is, which track is current and which subtitle is shown. Each is a
 * table entry holding its argument kinds, its usage text, an optional check of the arguments and
 * the function that runs it. The functions only read the game's state, and on a mismatch they fail
 * with the value actually found, so the replay's report shows what was there instead.
 */
#include "app/SoundReplayCommands.h"

#include <cmath>

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/media/AudioSource.h"
#include "sound/Ambience.h"
#include "sound/Dialog.h"
#include "sound/Music.h"

namespace app {

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

// The audio source at PATH, or the reason there is none.
const engine::AudioSource* SourceAt(ReplayContext& context, const std::string& path, std::string& why) {
    // Returns null in two cases, no object and no AudioSource, and fills why in both, so a caller
    // can pass why on as its failure. On success why is left untouched.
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
    engine::RegisterReplayCommand(
        ReplayCommand{"expect sound",
                      {{ReplayArg::Word, ReplayArg::Bool}},
                      "expect sound PATH true|false",
                      nullptr,
                      [](ReplayContext& context, const ReplayCall& call) {
                          std::string why;
                          const engine::AudioSource* source = SourceAt(context, call.args[0].text, why);
                          if (!source) return ReplayOutcome::Failed(why);
                          if (source->isPlaying() == call.args[1].boolean) return ReplayOutcome::Ok();
                          // Reached only when the state differs from the expected one, so the
                          // message names the actual state.
                          return ReplayOutcome::Failed(source->isPlaying() ? "playing" : "silent");
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect volume",
                      {{ReplayArg::Word, ReplayArg::Number}},
                      "expect volume PATH VOLUME",
                      nullptr,
                      [](ReplayContext& context, const ReplayCall& call) {
                          std::string why;
                          const engine::AudioSource* source = SourceAt(context, call.args[0].text, why);
                          if (!source) return ReplayOutcome::Failed(why);
                          const float heard = source->EffectiveVolume();
                          // The tolerance allows for rounding in the mixed volume and in the
                          // script's decimal: expecting 0.5 accepts 0.495 but not 0.48.
                          if (std::fabs(heard - call.args[1].number) <= 0.01) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed("volume " + engine::FormatFloat(heard));
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect track",
                      {{ReplayArg::Word, ReplayArg::Int}},
                      "expect track music|ambience ID",
                      [](const ReplayCall& call) -> std::string {
                          // An empty result accepts the argument. The function below relies on
                          // this check, since it takes every word other than music to mean
                          // ambience.
                          const std::string& which = call.args[0].text;
                          return which == "music" || which == "ambience" ? "" : "expected music or ambience";
                      },
                      [](ReplayContext&, const ReplayCall& call) {
                          Kelv::StateHandler* handler = Kelv::ViriZeredoz::stateHandler();
                          if (!handler) return ReplayOutcome::Failed("no game running");
                          // The cast gives both branches the common type Soundtrack*, which the
                          // conditional operator needs to combine two different engine types.
                          Kelv::Soundtrack* player = call.args[0].text == "music"
                                                         ? static_cast<Kelv::Soundtrack*>(handler->GetMusicEngine())
                                                         : handler->GetAmbienceEngine();
                          // A missing engine counts as track -1, so expecting -1 also passes when
                          // there is no player at all.
                          const int track = player ? player->GetCurrentTrackID() : -1;
                          if (track == call.args[1].integer) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed("track " + engine::FormatInt(track));
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect subtitle",
                      {{ReplayArg::AnyText}},
                      "expect subtitle [TEXT]",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          const Kelv::Dialog* dialog = Kelv::ViriZeredoz::dialog();
                          const Kelv::Speech* speech = dialog ? dialog->GetLatestSpeech() : nullptr;
                          // A missing dialog and a missing speech both become empty text, so the
                          // command without TEXT passes when nothing is being said. A speech whose
                          // text is empty counts the same.
                          const std::string shown = speech ? speech->displayText : std::string();
                          if (shown == call.args[0].text) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(shown.empty() ? "no subtitle" : "\"" + shown + "\"");
                      }});
}

}  // namespace app
