#pragma once
// The game's one ads instance: consent, start-up and show requests, in front of an AdsProvider.
//
// - Shared(): created on first use, kept across scene changes, dropped with every Engine reset
//   (the next run starts afresh). Its provider is the built-in TestAdsProvider until a platform
//   adapter is set with SetProvider.
// - Consent is stored in the engine's settings store under "UserConsent": 1 granted, 2 refused,
//   absent until first recorded, so it survives restarts. The store is the one the game's
//   scripts read (SetSettings; by default a store in the data folder).
// - Everything but Post is for the main thread (an adapter takes Shared() there, before its SDK
//   can call back). Provider callbacks are queued (Post, from any thread) and delivered on the
//   main thread in the frame's Update phase, after the scripts' Update, so a reward list starts
//   there, never on a provider's thread. A callback posted during delivery waits a frame.
// - Every request is also written to the call record ("SetConsent true", "Initialize consent",
//   "ShowBanner Bottom Standard", "ShowInterstitial", "ShowRewardedVideo"), for tests and replays.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/ads/AdsProvider.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

class AdsService {
public:
    static constexpr const char* kConsentKey = "UserConsent";
    static constexpr int kConsentGranted = 1;
    static constexpr int kConsentRefused = 2;

    static AdsService& Shared();

    void SetProvider(std::unique_ptr<AdsProvider> provider);
    AdsProvider& provider();
    void SetSettings(engine::SettingsStore* store);
    engine::SettingsStore& settings();

    void RecordConsent(bool accept);
    bool ConsentWasRecorded();
    bool ConsentGranted();
    void Initialize();
    void ShowBanner(BannerPosition position, BannerKind kind);
    void ShowInterstitial(std::function<void()> onClosed = {});
    void ShowRewardedVideo(RewardCallback onClosed);

    // Thread-safe: runs `call` on the main thread in the next delivery.
    void Post(std::function<void()> call);
    // Runs the queued calls (the frame hook does; tests may too).
    void DeliverPending();

    const std::vector<std::string>& calls() const { return record; }

private:
    AdsService();
    void Note(std::string call);
    void EnsureHooked();

    std::unique_ptr<AdsProvider> current;
    engine::SettingsStore* store = nullptr;
    std::vector<std::string> record;
    std::mutex queueLock;
    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> delivering;
    std::vector<engine::Engine*> hooked;
};
