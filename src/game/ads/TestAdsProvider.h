#pragma once
// The built-in ads provider: no network, everything shown by the game's own UI, outcomes
// scriptable, so the ads paths can be played in the window, in screenshots and headless.
//
// What it shows, on a canvas of its own in front of everything (object "AdsOverlay", kept
// across scene changes):
// - the banner: a strip at the bottom (or top) edge, the width of a phone banner (Standard) or
//   of the whole screen (Smart), labelled "Test banner";
// - an interstitial: a full-screen panel "Interstitial" with a "Close" button;
// - a rewarded video: a full-screen panel "Rewarded" counting down kVideoSeconds of real time
//   ("Countdown": "Reward in N s", then "Reward earned"); its "Close" button may be used at any time, and
//   closing before the end reports the video as not completed.
// The panels take every tap while shown, as a real full-screen ad does.
//
// Scriptable: interstitialReady / rewardedReady (false: nothing is shown; a rewarded request
// calls back at once with completed false), the advertiser name and the video length.
// Complete() plays the showing ad to its end and closes it; CloseEarly() closes it now.

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/ads/AdsProvider.h"

class TestAdsProvider : public AdsProvider {
public:
    static constexpr const char* kAdvertiser = "TestNetwork";
    static constexpr float kVideoSeconds = 5;

    enum class Showing { None, Interstitial, Rewarded };

    bool interstitialReady = true;
    bool rewardedReady = true;
    std::string advertiser = kAdvertiser;
    float videoSeconds = kVideoSeconds;

    void SetConsent(bool granted) override { consent = granted; }
    void Initialize(bool consentGranted) override;
    void ShowBanner(BannerPosition position, BannerKind kind) override;
    void HideBanner() override;
    void ShowInterstitial(std::function<void()> onClosed) override;
    void ShowRewardedVideo(RewardCallback onClosed) override;

    // The showing ad ends as watched to the end; false when none is showing.
    bool Complete();
    // The showing ad is closed now; false when none is showing.
    bool CloseEarly();
    // Advances the video's countdown by real seconds (the overlay calls it every frame).
    void Tick(float realSeconds);

    bool initialized() const { return started; }
    bool consentGranted() const { return consent; }
    bool bannerShown() const { return banner; }
    BannerPosition bannerPosition() const { return position; }
    BannerKind bannerKind() const { return kind; }
    Showing showing() const { return shown; }
    float secondsLeft() const { return left; }

    // The overlay's object; null before anything was shown.
    engine::GameObject* overlay() const { return overlayObject.Get(); }

private:
    void Close(bool completed);
    engine::GameObject& Overlay();
    void Refresh();

    bool started = false;
    bool consent = false;
    bool banner = false;
    BannerPosition position = BannerPosition::Bottom;
    BannerKind kind = BannerKind::Standard;
    Showing shown = Showing::None;
    float left = 0;
    int shownSeconds = -1;  // the whole seconds the countdown text shows
    std::function<void()> onInterstitialClosed;
    RewardCallback onRewardClosed;
    engine::Ref<engine::GameObject> overlayObject;
};
