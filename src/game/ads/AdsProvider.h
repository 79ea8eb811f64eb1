#pragma once
// The narrow boundary between the game and an ads library. Everything the game needs of ads
// goes through these few calls, so a provider is either the built-in test provider
// (TestAdsProvider) or an adapter over a real mobile ads SDK.
//
// Contract for every provider:
// - Calls come from the main thread. Callbacks may come from any thread, at any later time, but
//   at most once per show request; AdsService queues them and delivers them on the main thread
//   inside the frame loop, so a provider never touches game state itself.
// - SetConsent passes the player's answer on to the ad networks; Initialize starts them with
//   the consent known so far and may be called more than once in a run.
// - A show request that the provider cannot serve (nothing loaded, no network) shows nothing;
//   for a rewarded video it still calls back, with completed false.

#include <functional>
#include <string>

// Stored as their integer values.
enum class BannerPosition : int { Top = 0, Bottom = 1 };
enum class BannerKind : int { Standard = 0, Smart = 1 };

// Called when a rewarded video closes: watched to the end or not, and the network that served it.
using RewardCallback = std::function<void(bool completed, std::string advertiser)>;

class AdsProvider {
public:
    virtual ~AdsProvider() = default;

    virtual void SetConsent(bool granted) = 0;
    virtual void Initialize(bool consentGranted) = 0;
    virtual void ShowBanner(BannerPosition position, BannerKind kind) = 0;
    virtual void HideBanner() = 0;
    // onClosed may be empty.
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
    virtual void ShowRewardedVideo(RewardCallback onClosed) = 0;
};
