/*
 * Registers replay commands that drive or check ads, stored settings, opened addresses, the system
 * language and swipes. Handlers that touch ad state go through Provider and fail if the shared
 * service runs on another provider, while the checks of recorded calls and settings ask the
 * service itself. Commands with a limited set of words also carry a check that sees only the call,
 * apart from the handler that acts on the game. The expect commands return Ok on a match and
 * otherwise a text with what was found.
 */
#include "app/AdsReplayCommands.h"

#include <algorithm>
#include <string>

#include "engine/AddressOpener.h"
#include "engine/NumberText.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "game/ads/AdsService.h"
#include "game/ads/TestAdsProvider.h"

namespace app {

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

// Used both for the stroke that is queued and for the number of frames run after it, so the two
// change together.
constexpr int kSwipeMoves = 6;

// A dynamic_cast of a pointer gives null when the object has another type, so callers must test
// the result; they turn null into a failed outcome.
TestAdsProvider* Provider() { return dynamic_cast<TestAdsProvider*>(&AdsService::Shared().provider()); }

// These words are compared as text with the argument of "expect ad showing", so they must stay the
// same as the list that command accepts. None leaves the switch and takes the final return.
const char* ShowingName(TestAdsProvider::Showing s) {
    switch (s) {
        case TestAdsProvider::Showing::Interstitial: return "interstitial";
        case TestAdsProvider::Showing::Rewarded: return "rewarded";
        case TestAdsProvider::Showing::None: break;
    }
    return "none";
}

// An empty result means that the word is accepted; otherwise the result is the error text. The
// match is exact, case included: "video" checked as an "ad kind" gives "unknown ad kind 'video'".
std::string OneOf(const std::string& word, std::initializer_list<const char*> words, const char* what) {
    for (const char* w : words) {
        if (word == w) return {};
    }
    return "unknown " + std::string(what) + " '" + word + "'";
}

// What the store holds under the key, as text; "absent" for nothing.
std::string Stored(const engine::SettingsStore& store, const std::string& key) {
    // The stored type is not known here, so the getters are tried in turn and judged by their
    // value. Text that is not empty wins, then a float other than zero, and the integer is printed
    // last even when it is 0. HasKey has to come first, or a key that is not there could not be
    // told from such a zero.
    if (!store.HasKey(key)) return "absent";
    const std::string text = store.GetString(key);
    if (!text.empty()) return text;
    const float f = store.GetFloat(key);
    if (f != 0) return engine::FormatFloat(f);
    return engine::FormatInt(store.GetInt(key));
}

// Builds the two commands that end a showing ad, which differ only in the provider method they
// call. The name serves as both the command's words and its usage text. The method pointer is
// captured by value because the handler is used after this function has returned.
ReplayCommand AdOutcome(const char* name, bool (TestAdsProvider::*outcome)()) {
    return ReplayCommand{name, {{}}, name, nullptr, [outcome](ReplayContext&, const ReplayCall&) {
                             TestAdsProvider* p = Provider();
                             if (!p) return ReplayOutcome::Failed("the ads provider is not the test provider");
                             // A false result from the provider method is reported as no ad being
                             // there to end.
                             if (!(p->*outcome)()) return ReplayOutcome::Failed("no ad is showing");
                             return ReplayOutcome::Ok();
                         }};
}

}  // namespace

void RegisterAdsReplayCommands() {
    engine::RegisterReplayCommand(AdOutcome("ads complete", &TestAdsProvider::Complete));
    engine::RegisterReplayCommand(AdOutcome("ads close", &TestAdsProvider::CloseEarly));

    engine::RegisterReplayCommand(
        ReplayCommand{"ads unavailable",
                      {{ReplayArg::Word}},
                      "ads unavailable interstitial|rewarded|all|none",
                      [](const ReplayCall& call) {
                          return OneOf(call.args[0].text, {"interstitial", "rewarded", "all", "none"}, "ad kind");
                      },
                      [](ReplayContext&, const ReplayCall& call) {
                          TestAdsProvider* p = Provider();
                          if (!p) return ReplayOutcome::Failed("the ads provider is not the test provider");
                          const std::string& kind = call.args[0].text;
                          // Both flags are set on each call, so a command replaces the effect of
                          // the one before and does not add to it. "interstitial" gives false and
                          // true, "all" gives false twice, and "none" makes both kinds ready
                          // again.
                          p->interstitialReady = !(kind == "interstitial" || kind == "all");
                          p->rewardedReady = !(kind == "rewarded" || kind == "all");
                          return ReplayOutcome::Ok();
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect ads asked",
                      {{ReplayArg::Text}},
                      "expect ads asked CALL",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          const auto& calls = AdsService::Shared().calls();
                          // Any recorded call will do, not just the latest, and the whole text
                          // must match, arguments included.
                          if (std::find(calls.begin(), calls.end(), call.args[0].text) != calls.end())
                              return ReplayOutcome::Ok();
                          std::string found;
                          // The separator is left out while the text is still empty, so two calls
                          // read as "first, second".
                          for (const std::string& c : calls) found += (found.empty() ? "" : ", ") + c;
                          return ReplayOutcome::Failed(found.empty() ? "no ads calls" : found);
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect ad showing",
                      {{ReplayArg::Word}},
                      "expect ad showing none|interstitial|rewarded",
                      [](const ReplayCall& call) {
                          return OneOf(call.args[0].text, {"none", "interstitial", "rewarded"}, "ad kind");
                      },
                      [](ReplayContext&, const ReplayCall& call) {
                          TestAdsProvider* p = Provider();
                          if (!p) return ReplayOutcome::Failed("the ads provider is not the test provider");
                          // The name is kept as text so that one value serves for the comparison
                          // and for the failure message.
                          const std::string shown = ShowingName(p->showing());
                          return shown == call.args[0].text ? ReplayOutcome::Ok() : ReplayOutcome::Failed(shown);
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect banner",
                      {{ReplayArg::Bool}},
                      "expect banner true|false",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          TestAdsProvider* p = Provider();
                          if (!p) return ReplayOutcome::Failed("the ads provider is not the test provider");
                          if (p->bannerShown() == call.args[0].boolean) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(p->bannerShown() ? "shown" : "not shown");
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect setting",
                      {{ReplayArg::Word, ReplayArg::Text}},
                      "expect setting KEY VALUE|absent",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          const std::string stored = Stored(AdsService::Shared().settings(), call.args[0].text);
                          // The comparison is between texts, so the script has to write a number
                          // just as Stored formats it.
                          if (stored == call.args[1].text) return ReplayOutcome::Ok();
                          // The quotes show where a stored value begins and ends, spaces included;
                          // "absent" is a state and goes without them.
                          return ReplayOutcome::Failed(stored == "absent" ? stored : "\"" + stored + "\"");
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect opened",
                      {{ReplayArg::Text}},
                      "expect opened ADDRESS",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          const auto& opened = engine::AddressOpener::Opened();
                          // An address opened at any point in the record passes, but a failure
                          // names just the last one, to keep the message short.
                          if (std::find(opened.begin(), opened.end(), call.args[0].text) != opened.end())
                              return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(opened.empty() ? "nothing opened" : "opened " + opened.back());
                      }});

    engine::RegisterReplayCommand(ReplayCommand{
        "language",
        {{ReplayArg::Word}},
        "language NAME",
        [](const ReplayCall& call) -> std::string {
            // Uses the same lookup as the handler below, so a name that passes here has a result
            // there.
            if (engine::LanguageNameFor(call.args[0].text)) return {};
            return "unknown language '" + call.args[0].text + "' (a name or locale such as Japanese or fr_FR)";
        },
        [](ReplayContext&, const ReplayCall& call) {
            // The result is dereferenced with no test of its own, which relies on the check above
            // having accepted the name. Removing that check would mean testing here.
            engine::SetSystemLanguage(*engine::LanguageNameFor(call.args[0].text));
            return ReplayOutcome::Ok();
        }});

    engine::RegisterReplayCommand(
        ReplayCommand{"swipe",
                      {{ReplayArg::Number, ReplayArg::Number, ReplayArg::Number, ReplayArg::Number}},
                      "swipe X1 Y1 X2 Y2",
                      nullptr,
                      [](ReplayContext& context, const ReplayCall& call) {
                          const auto at = [&](std::size_t i) { return static_cast<float>(call.args[i].number); };
                          // The arguments are two points in order: 0 and 1 give the start, 2 and 3
                          // the end.
                          context.driver.backend().QueueSwipe({at(0), at(1)}, {at(2), at(3)}, kSwipeMoves);
                          // The queued stroke needs frames to play out. With 6 moves this runs 10
                          // frames: one for the press, six for the moves, one for the release and
                          // two to spare, so the next script line sees the swipe finished.
                          context.driver.Run(kSwipeMoves + 4);
                          return ReplayOutcome::Ok();
                      }});
}

}  // namespace app
