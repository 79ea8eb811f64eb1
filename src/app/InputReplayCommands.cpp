/*
 * Registers replay commands that read the state of input and interaction and change none of it
 * themselves. Each action fetches its component when it runs, fails with a message if the
 * component is absent, turns the state it finds into a word and compares that with the word in the
 * script. Commands with a fixed vocabulary also have a check built on CheckName, so a misspelt
 * state is reported as a bad argument and not as a mismatch. The click and highlight name tables
 * serve both the check and the conversion from enum to word.
 */
#include "app/InputReplayCommands.h"

#include <array>
#include <string>
#include <string_view>

#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "input/Highlight.h"
#include "input/PlayerInput.h"
#include "input/PlayerInteraction.h"
#include "input/PlayerQTE.h"

namespace app {

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

// Indexed by the numeric value of PlayerInput::GetMouseState, so the order here must follow that
// enum: value 2 reads as "RightClick". A new click state needs its name at the matching position,
// or expect click would report the wrong word or index past the end.
constexpr std::array<std::string_view, 6> kClicks = {"Normal",      "SingleClick", "RightClick",
                                                     "DoubleClick", "HeldDown",    "LetGo"};
// Bound in the same way to the values of Highlight::GetState: value 3 reads as "Pulse". Reordering
// either side alone breaks expect highlight.
constexpr std::array<std::string_view, 5> kHighlights = {"None", "Normal", "Flash", "Pulse", "On"};

// Maps a null hotspot to "none", so that finding nothing goes through the same text comparison as
// finding something.
std::string NameOf(const Kelv::Hotspot* hotspot) { return hotspot ? hotspot->gameObject().GetName() : "none"; }

// The match is exact and case-sensitive. On a mismatch the failure text is the found value alone.
ReplayOutcome Compare(const std::string& found, const std::string& wanted) {
    if (found == wanted) return ReplayOutcome::Ok();
    return ReplayOutcome::Failed(found);
}

// Templated on the array size so that the lists of six, five and three names share one check. For
// kHighlights and the text "Glow" the result is "STATE must be None|Normal|Flash|Pulse|On, got
// Glow"; a known name gives an empty string, which means accepted.
template <std::size_t N>
std::string CheckName(const std::array<std::string_view, N>& names, const std::string& text, std::string_view what) {
    for (std::string_view n : names) {
        if (n == text) return {};
    }
    std::string list;
    // The separator is left out only while the list is still empty, so the first name gets no
    // leading bar.
    for (std::string_view n : names) list += (list.empty() ? "" : "|") + std::string(n);
    return std::string(what) + " must be " + list + ", got " + text;
}

}  // namespace

void RegisterInputReplayCommands() {
    using A = ReplayArg;
    engine::RegisterReplayCommand(
        ReplayCommand{"expect hotspot",
                      {{A::Number, A::Number, A::Word}},
                      "expect hotspot X Y NAME|none",
                      nullptr,
                      [](ReplayContext& context, const ReplayCall& call) {
                          const Kelv::PlayerInteraction* interaction = Kelv::ViriZeredoz::playerInteraction();
                          if (!interaction) return ReplayOutcome::Failed("no PlayerInteraction in the scene");
                          // The script counts Y down from the top edge, while HotspotAtScreenPoint
                          // is given a Y that counts up from the bottom. With a height of 720, a
                          // script Y of 100 becomes 620; X is passed on as it is.
                          const float height = static_cast<float>(context.driver.backend().height());
                          const engine::Vector2 point{static_cast<float>(call.args[0].number),
                                                      height - static_cast<float>(call.args[1].number)};
                          return Compare(NameOf(interaction->HotspotAtScreenPoint(point)), call.args[2].text);
                      }});
    engine::RegisterReplayCommand(
        ReplayCommand{"expect selected",
                      {{A::Word}},
                      "expect selected NAME|none",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          const Kelv::PlayerInteraction* interaction = Kelv::ViriZeredoz::playerInteraction();
                          if (!interaction) return ReplayOutcome::Failed("no PlayerInteraction in the scene");
                          // Takes the hotspot the interaction itself holds as active, so unlike
                          // expect hotspot it needs no screen point.
                          return Compare(NameOf(interaction->GetActiveHotspot()), call.args[0].text);
                      }});
    engine::RegisterReplayCommand(ReplayCommand{
        "expect click",
        {{A::Word}},
        "expect click STATE",
        [](const ReplayCall& call) { return CheckName(kClicks, call.args[0].text, "STATE"); },
        [](ReplayContext&, const ReplayCall& call) {
            const Kelv::PlayerInput* input = Kelv::ViriZeredoz::playerInput();
            if (!input) return ReplayOutcome::Failed("no PlayerInput in the scene");
            // The enum value is the index into kClicks, which gives the same spelling that the
            // check accepted.
            return Compare(std::string(kClicks[static_cast<std::size_t>(input->GetMouseState())]), call.args[0].text);
        }});
    engine::RegisterReplayCommand(
        ReplayCommand{"expect interacting",
                      {{A::Bool}},
                      "expect interacting true|false",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          const Kelv::PlayerInteraction* interaction = Kelv::ViriZeredoz::playerInteraction();
                          if (!interaction) return ReplayOutcome::Failed("no PlayerInteraction in the scene");
                          // Read once and kept, so the value compared is also the value reported.
                          const bool on = interaction->IsInteracting();
                          if (on == call.args[0].boolean) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(on ? "true" : "false");
                      }});
    engine::RegisterReplayCommand(
        ReplayCommand{"expect highlight",
                      {{A::Word, A::Word}},
                      "expect highlight PATH STATE",
                      [](const ReplayCall& call) { return CheckName(kHighlights, call.args[1].text, "STATE"); },
                      [](ReplayContext& context, const ReplayCall& call) {
                          const engine::GameObject* object = context.driver.FindObject(call.args[0].text);
                          // A missing object and an object without a Highlight fail with separate
                          // messages, so a wrong PATH can be told from a wrong kind of object.
                          if (!object) return ReplayOutcome::Failed("no object at " + call.args[0].text);
                          const auto* highlight = object->GetComponent<Kelv::Highlight>();
                          if (!highlight) return ReplayOutcome::Failed(call.args[0].text + " has no Highlight");
                          return Compare(std::string(kHighlights[static_cast<std::size_t>(highlight->GetState())]),
                                         call.args[1].text);
                      }});
    engine::RegisterReplayCommand(ReplayCommand{"expect qte",
                                                {{A::Word}},
                                                "expect qte Win|Lose|Running",
                                                [](const ReplayCall& call) {
                                                    // The three outcome words are written out here
                                                    // because they don't follow the enum's own names;
                                                    // the action below has to produce exactly these
                                                    // spellings.
                                                    return CheckName(
                                                        std::array<std::string_view, 3>{"Win", "Lose", "Running"},
                                                        call.args[0].text, "the outcome");
                                                },
                                                [](ReplayContext&, const ReplayCall& call) {
                                                    const Kelv::PlayerQTE* qte = Kelv::ViriZeredoz::playerQTE();
                                                    if (!qte) return ReplayOutcome::Failed("no PlayerQTE in the scene");
                                                    const Kelv::QTEState state = qte->GetState();
                                                    // QTEState::None is shown as "Running" and Win as
                                                    // "Win"; whatever is neither of the two is shown as
                                                    // "Lose". A state added to the enum would therefore
                                                    // read as "Lose" until it gets its own branch.
                                                    const std::string found = state == Kelv::QTEState::None  ? "Running"
                                                                              : state == Kelv::QTEState::Win ? "Win"
                                                                                                             : "Lose";
                                                    return Compare(found, call.args[0].text);
                                                }});
}

}  // namespace app
