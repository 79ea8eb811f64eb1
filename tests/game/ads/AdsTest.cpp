// Ads and consent: the start-up flow per language and stored answer, the consent popup, the
// counted interstitial, rewarded videos watched or closed early, callbacks from other threads,
// the test provider's overlay and the review link.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PuzzleWorld.h"
#include "core/CoreTypes.h"
#include "engine/AddressOpener.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"
#include "engine/loader/GameFolder.h"
#include "engine/loader/LoaderRegistry.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Screen.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsService.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/GDPRPopup.h"
#include "game/ads/ShowAds.h"
#include "game/ads/TestAdsProvider.h"

namespace puzzle_test {
namespace {

using testing::ElementsAre;

// A room with the ads controller and its popup (hidden, as scenes must start it), over a
// settings store that outlives the world, as the game's store outlives a run.
class AdsRoom {
public:
    // Puts the language and the store in place before the controller exists, because its first
    // frame reads both. The store must outlive the room, as the service is given only its address.
    explicit AdsRoom(engine::SettingsStore& store, const char* language = "English") {
        RegisterAdsTypes();
        engine::SetSystemLanguage(language);
        AdsService::Shared().SetSettings(&store);
        popup = &w.Piece("Popup")->gameObject();
        popup->AddComponent<GDPRPopup>();
        popup->SetActive(false);
        controller = w.canvas->AddComponent<AdsController>();
        controller->GDPRPopup = popup;
        controller->_androidID = "com.example.room";
    }
    // The system language is global, so it is cleared here to keep one test's choice from reaching
    // the next.
    ~AdsRoom() { engine::SetSystemLanguage(""); }

    // Casting to a reference throws std::bad_cast if the service holds another kind of provider,
    // so a wrong set-up fails here and not in a later check.
    TestAdsProvider& provider() { return dynamic_cast<TestAdsProvider&>(AdsService::Shared().provider()); }
    const std::vector<std::string>& calls() { return AdsService::Shared().calls(); }

    PuzzleWorld w;
    // Both pointers refer to objects living in the world w and own nothing.
    engine::GameObject* popup = nullptr;
    AdsController* controller = nullptr;
};

// Runs one first frame per case. Without a stored answer a non-Japanese device gets the popup and
// no ads; a stored answer, even a refusal (2), brings the banner at once. A Japanese device stores
// 1 whatever was there before, so a stored 2 becomes 1.
TEST(AdsStartupTest, LanguageAndStoredAnswerDecideThePopupAndTheBanner) {
    struct Case {
        const char* name;
        const char* language;
        std::optional<int> stored;
        bool popupShown;
        bool banner;
        int storedAfter;  // 0: absent
        const char* line;
    };
    // The last row checks the "android" line, so between them the two Japanese rows cover both
    // lines that path logs.
    const Case cases[] = {
        {"first start elsewhere: ask first", "English", std::nullopt, true, false, 0, "日本語じゃないデバイスです"},
        {"answered before: banner at once", "French", 2, false, true, 2, "日本語じゃないデバイスです"},
        {"Japanese: granted every start", "Japanese", std::nullopt, false, true, 1, "日本語デバイスです"},
        {"Japanese over a refusal", "Japanese", 2, false, true, 1, "android"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SettingsStore store;
        // Only written when the case has an answer, so that "no key" stays different from any
        // stored number.
        if (c.stored) store.SetInt("UserConsent", *c.stored);
        AdsRoom room(store, c.language);
        EXPECT_TRUE(room.calls().empty());  // nothing at creation
        // The first frame starts the controller; the calls list was still empty before it.
        room.w.Step();
        EXPECT_EQ(room.popup->activeSelf(), c.popupShown);
        EXPECT_EQ(room.provider().bannerShown(), c.banner);
        EXPECT_EQ(room.provider().initialized(), c.banner);
        EXPECT_EQ(store.GetInt("UserConsent"), c.storedAfter);
        EXPECT_TRUE(room.w.driver().LogContains(c.line));
        if (c.banner) {
            EXPECT_EQ(room.provider().bannerPosition(), BannerPosition::Bottom);
        }
    }
}

// The popup is switched on before the first frame, so a start that hid it on the Japanese path
// would fail here.
TEST(AdsStartupTest, TheJapanesePathLeavesAShownPopupAlone) {
    engine::SettingsStore store;
    AdsRoom room(store, "Japanese");
    room.popup->SetActive(true);
    room.w.Step();
    EXPECT_TRUE(room.popup->activeSelf());
}

// Answers the popup in a first run, then builds a second room over the same store to play the next
// start. Yes is stored as 1 and no as 2; both count as answered, so the second run shows the
// banner without asking.
TEST(ConsentPopupTest, EitherAnswerStartsTheAdsAndTheNextStartSkipsThePopup) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        engine::SettingsStore store;
        {
            // The inner block ends the first run before the second begins, leaving only the store
            // to carry the answer across.
            AdsRoom room(store);
            room.w.Step();
            ASSERT_TRUE(room.popup->activeSelf());
            GDPRPopup* answer = room.popup->GetComponent<GDPRPopup>();
            yes ? answer->YesButtonPressed() : answer->NoButtonPressed();
            EXPECT_FALSE(room.popup->activeSelf());
            EXPECT_TRUE(room.provider().bannerShown());
            EXPECT_EQ(room.provider().consentGranted(), yes);
            // ElementsAre fixes the order as well as the content: consent must reach the provider
            // before it is initialized, and the banner comes last. An extra call would fail too.
            EXPECT_THAT(room.calls(), ElementsAre(yes ? "SetConsent true" : "SetConsent false",
                                                  yes ? "Initialize consent" : "Initialize no consent",
                                                  "ShowBanner Bottom Standard"));
            EXPECT_EQ(room.w.driver().LogCount("showbanner"), 0u);
        }
        EXPECT_EQ(store.GetInt("UserConsent"), yes ? 1 : 2);
        AdsRoom again(store);
        again.w.Step();
        EXPECT_FALSE(again.popup->activeSelf());
        EXPECT_TRUE(again.provider().bannerShown());
    }
}

// Each request adds one to the stored "interstitial" count, and the third sets it back to 0 and
// asks for an ad. Six requests therefore log "count:3" twice, but only the second round shows
// anything, because in the first the provider is not ready.
TEST(InterstitialTest, EveryThirdCountedRequestShowsOneAndResetsTheCount) {
    engine::SettingsStore store;
    AdsRoom room(store);
    room.provider().interstitialReady = false;  // the count resets all the same
    for (int i = 0; i < 3; ++i) room.controller->ShowInterStitial();
    EXPECT_EQ(room.provider().showing(), TestAdsProvider::Showing::None);
    room.provider().interstitialReady = true;
    for (int i = 0; i < 3; ++i) room.controller->ShowInterStitial();
    EXPECT_EQ(room.w.driver().LogCount("count:3"), 2u);
    EXPECT_EQ(room.provider().showing(), TestAdsProvider::Showing::Interstitial);
    EXPECT_EQ(store.GetInt("interstitial"), 0);
    // The count starts over at 1 even though the previous ad is still on screen.
    room.controller->ShowInterStitial();
    EXPECT_EQ(store.GetInt("interstitial"), 1);

    // Adding one to this value would overflow an int, so the next request has to take it as the
    // third, show the ad and store 0.
    store.SetInt("interstitial", 2147483647);  // edited by hand: reads as the last count
    // Takes the earlier ad down first; otherwise the check below would pass on the old one.
    room.provider().CloseEarly();
    room.controller->ShowInterStitial();
    EXPECT_EQ(room.provider().showing(), TestAdsProvider::Showing::Interstitial);
    EXPECT_EQ(store.GetInt("interstitial"), 0);
}

TEST(InterstitialTest, ShowAdsShowsEveryTimeWithoutCounting) {
    engine::SettingsStore store;
    AdsRoom room(store);
    auto* ads = room.w.canvas->AddComponent<ShowAds>();
    for (int i = 0; i < 2; ++i) {
        ads->ShowInterStitial();
        EXPECT_EQ(room.provider().showing(), TestAdsProvider::Showing::Interstitial);
        // Closing between the rounds makes the second check depend on the second request.
        room.provider().CloseEarly();
    }
    // The key must be absent, not just 0, which shows that this component never wrote the counter
    // used by the controller.
    EXPECT_FALSE(store.HasKey("interstitial"));
}

// Shared room for the reward tests. The store is declared before the room because members are
// built in order and destroyed in reverse, so the room has a live store from start to end.
class RewardedTest : public testing::Test {
protected:
    void SetUp() override {
        ads = room.w.canvas->AddComponent<ShowAds>();
        // The reward is an action list that counts its runs, which lets the tests read through
        // Runs("Hint") how often it was given.
        ads->_rewardItem = PuzzleWorld::Counted("Hint");
    }
    engine::SettingsStore store;
    AdsRoom room{store};
    ShowAds* ads = nullptr;
};

TEST_F(RewardedTest, AVideoWatchedToTheEndRewardsOnceOnTheMainThreadsFrame) {
    ads->ShowRewardVideo();
    // At 60 frames a second this is the five-second countdown plus one frame to pass its end.
    room.w.Step(5 * 60 + 1);  // the countdown ends
    EXPECT_EQ(room.provider().secondsLeft(), 0);
    EXPECT_EQ(room.provider().showing(), TestAdsProvider::Showing::Rewarded);  // waits for Close
    ASSERT_TRUE(room.w.driver().Tap("AdsOverlay/Rewarded/Close"));
    EXPECT_TRUE(room.w.driver().LogContains("Closed rewarded from: TestNetwork -> Completed True"));
    EXPECT_EQ(PuzzleWorld::Runs("Hint"), 1);
    // A few more frames would expose a reward that is given again on a later frame.
    room.w.Step(3);
    EXPECT_EQ(PuzzleWorld::Runs("Hint"), 1);
}

TEST_F(RewardedTest, ClosedEarlyOrUnavailableGivesNoReward) {
    ads->ShowRewardVideo();
    room.w.Step(60);
    // One second of the five has passed, so four remain.
    EXPECT_EQ(room.w.driver().TextAt("AdsOverlay/Rewarded/Countdown"), "Reward in 4 s");
    room.provider().CloseEarly();
    EXPECT_FALSE(room.w.driver().LogContains("Closed rewarded"));  // delivered in the frame loop
    room.w.Step();
    EXPECT_TRUE(room.w.driver().LogContains("Closed rewarded from: TestNetwork -> Completed False"));

    // With no video ready the request still gets a result, not completed and with an empty network
    // name, hence the two spaces in the expected line.
    room.provider().rewardedReady = false;
    ads->ShowRewardVideo();
    room.w.Step();
    EXPECT_TRUE(room.w.driver().LogContains("Closed rewarded from:  -> Completed False"));
    EXPECT_EQ(PuzzleWorld::Runs("Hint"), 0);
}

// A callback posted from another thread is held until the next frame and then runs on the thread
// that steps the world.
TEST_F(RewardedTest, CallbacksFromAnotherThreadRunOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::optional<std::thread::id> ranOn;
    AdsService& service = AdsService::Shared();  // taken on the main thread, as an adapter does
    std::thread sdk([&] { service.Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first means the post has certainly happened, so the empty ranOn below shows waiting,
    // not a thread that has not run yet. It also keeps the two threads from touching ranOn at
    // once.
    sdk.join();
    EXPECT_FALSE(ranOn);
    room.w.Step();
    EXPECT_EQ(ranOn, main);
}

TEST_F(RewardedTest, AVideoClosingAfterItsSceneWentAwayTouchesNothing) {
    ads->ShowRewardVideo();
    // The component sits on the canvas object, so the controller is destroyed with it and
    // room.controller must not be used after this line. The provider belongs to the service and
    // can still finish the video.
    engine::Object::DestroyImmediate(&ads->gameObject());
    room.provider().Complete();
    room.w.Step();
    EXPECT_FALSE(room.w.driver().LogContains("Closed rewarded"));
}

TEST(AdsOverlayTest, TheBannerSitsOnTheBottomEdgeAndTheInterstitialClosesByItsButton) {
    engine::SettingsStore store;
    // A stored answer brings the banner up on start without the popup.
    store.SetInt("UserConsent", 1);
    AdsRoom room(store);
    room.w.Step(2);
    const engine::RectTransform* strip =
        room.w.driver().FindObject("AdsOverlay/Banner")->GetComponent<engine::RectTransform>();
    const engine::Rect r = strip->GetScreenRect();
    EXPECT_FLOAT_EQ(r.yMax(), static_cast<float>(engine::Screen::height()));
    EXPECT_FLOAT_EQ(r.width, 640);
    // The smart banner widens the same strip object, so the pointer taken earlier stays good and
    // now measures the full screen width where the standard one measured 640.
    room.controller->ShowSmartBanner();
    EXPECT_FLOAT_EQ(strip->GetScreenRect().width, static_cast<float>(engine::Screen::width()));

    bool closed = false;
    AdsService::Shared().ShowInterstitial([&] { closed = true; });
    ASSERT_TRUE(room.w.driver().Tap("AdsOverlay/Interstitial/Close"));
    // The close callback is delivered by the frame loop, so a frame is stepped before closed is
    // read.
    room.w.Step();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(room.w.driver().FindObject("AdsOverlay/Interstitial")->activeSelf());
}

TEST(ReviewTest, OpensTheStorePageAndRefusesAnythingButAStoreId) {
    engine::SettingsStore store;
    AdsRoom room(store);
    room.controller->Review();
    room.controller->_androidID = "com.example.room\"; rm -rf ~; \"";
    room.controller->Review();
    // Exactly one address: the second call, whose id holds quotes, spaces and a semicolon, opens
    // nothing, though both calls write their log line.
    EXPECT_THAT(engine::AddressOpener::Opened(), ElementsAre("market://details?id=com.example.room"));
    EXPECT_EQ(room.w.driver().LogCount("review at android"), 2u);
}

// Only the first id is accepted. The others fail for being empty, for a space, for an empty part
// between two dots and for a semicolon, each with a single problem at the field's own path.
TEST(AdsDataTest, CheckWantsAStoreIdentifier) {
    engine::loader::RegisterLoaderTypes();
    Kelv::RegisterFrameworkTypes();
    RegisterAdsTypes();
    engine::loader::GameFolder game(KELV_SOURCE_DIR "/games/demo");
    for (const char* id : {"com.example.room", "", "com example", "com..example", "x;reboot"}) {
        // The id is pasted into the JSON as it is, so test ids must not contain quotes or
        // backslashes.
        const std::string scene =
            std::string(R"({"objects": [{"name": "Ads", "components": [{"type": "AdsController", )") +
            R"("_androidID": ")" + id + R"("}]}]})";
        const auto problems = game.CheckSceneText(scene);
        if (std::string(id) == "com.example.room") {
            EXPECT_TRUE(problems.empty()) << engine::loader::FormatProblems(problems);
            continue;
        }
        // ASSERT, not EXPECT, since the next line indexes the list and must not run when it is
        // empty.
        ASSERT_EQ(problems.size(), 1u) << id << ": " << engine::loader::FormatProblems(problems);
        EXPECT_EQ(problems[0].path, "$.objects[0](Ads).components[0](AdsController)._androidID");
    }
}

}  // namespace
}  // namespace puzzle_test
