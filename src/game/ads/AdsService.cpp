/*
 * Stands between the game and one ads provider: each request is noted in the call record and then
 * passed to current, which is never null. Initialize() hands on the consent it reads from the
 * settings store, so RecordConsent() has to come first for an answer to count. Callbacks travel
 * the other way, through Post() into queue and out through DeliverPending(), which a frame hook
 * calls.
 */
#include "game/ads/AdsService.h"

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/media/EngineHooks.h"
#include "game/ads/TestAdsProvider.h"

namespace {

const char* PositionName(BannerPosition position) { return position == BannerPosition::Top ? "Top" : "Bottom"; }
const char* KindName(BannerKind kind) { return kind == BannerKind::Smart ? "Smart" : "Standard"; }

}  // namespace

AdsService& AdsService::Shared() {
    // Never destroyed (reset hooks may run during static destruction); emptied with every Engine.
    static AdsService** instance = [] {
        // Only the slot lives as long as the process. The hook nulls it after the delete, so the
        // next Shared() builds a new service; calls still queued in the old one are dropped with
        // it.
        auto** slot = new AdsService*(nullptr);
        engine::Engine::AddResetHook([slot] {
            delete *slot;
            *slot = nullptr;
        });
        return slot;
    }();
    if (!*instance) *instance = new AdsService();
    return **instance;
}

AdsService::AdsService() : current(std::make_unique<TestAdsProvider>()) { EnsureHooked(); }

void AdsService::SetProvider(std::unique_ptr<AdsProvider> provider) {
    // Null brings back the test provider. The new provider is told neither consent nor start here,
    // so set it before those calls.
    current = provider ? std::move(provider) : std::make_unique<TestAdsProvider>();
}

AdsProvider& AdsService::provider() { return *current; }

void AdsService::SetSettings(engine::SettingsStore* settingsStore) { store = settingsStore; }

// Consent and the interstitial count live in the game's one settings store, beside the options.
engine::SettingsStore& AdsService::settings() { return store ? *store : engine::SettingsStore::Game(); }

void AdsService::RecordConsent(bool accept) {
    settings().SetInt(kConsentKey, accept ? kConsentGranted : kConsentRefused);
    Note(accept ? "SetConsent true" : "SetConsent false");
    current->SetConsent(accept);
}

bool AdsService::ConsentWasRecorded() {
    const int v = settings().GetInt(kConsentKey);
    // Any value other than 1 or 2 counts as not answered, so the popup is shown again.
    return v == kConsentGranted || v == kConsentRefused;
}

bool AdsService::ConsentGranted() { return settings().GetInt(kConsentKey) == kConsentGranted; }

void AdsService::Initialize() {
    EnsureHooked();
    const bool granted = ConsentGranted();
    Note(granted ? "Initialize consent" : "Initialize no consent");
    current->Initialize(granted);
}

void AdsService::ShowBanner(BannerPosition position, BannerKind kind) {
    Note(std::string("ShowBanner ") + PositionName(position) + " " + KindName(kind));
    current->ShowBanner(position, kind);
}

void AdsService::ShowInterstitial(std::function<void()> onClosed) {
    EnsureHooked();
    Note("ShowInterstitial");
    current->ShowInterstitial(std::move(onClosed));
}

void AdsService::ShowRewardedVideo(RewardCallback onClosed) {
    EnsureHooked();
    Note("ShowRewardedVideo");
    current->ShowRewardedVideo(std::move(onClosed));
}

void AdsService::Post(std::function<void()> call) {
    if (!call) return;
    std::lock_guard<std::mutex> lock(queueLock);
    queue.push_back(std::move(call));
}

void AdsService::DeliverPending() {
    {
        std::lock_guard<std::mutex> lock(queueLock);
        if (queue.empty()) return;
        // Swapping under the lock lets the calls run without it, so a callback may itself call
        // Post() without deadlock; its call lands in the emptied queue.
        delivering.swap(queue);
    }
    for (auto& call : delivering) call();
    delivering.clear();
}

void AdsService::Note(std::string call) { record.push_back(std::move(call)); }

void AdsService::EnsureHooked() {
    // The hook finds the service through Shared() and does not capture this, so it holds no
    // pointer to an instance that a reset has deleted.
    engine::detail::InstallOnCurrentEngine(hooked, [](engine::Engine& e) {
        e.AddHook(engine::FramePhase::Update, [] { AdsService::Shared().DeliverPending(); });
    });
}
