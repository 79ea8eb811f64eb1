/*
 * Plays the part of an ads library with panels drawn by the game's own UI. Show requests change
 * the state fields and call Refresh(), which gets the overlay from Overlay(), built if needed, and
 * makes its objects match those fields. Each frame the overlay's component calls Tick() to run the
 * video's countdown. Close() ends the showing ad and hands its callback to AdsService::Post, so
 * callers hear of it in a later delivery. One full-screen ad shows at a time; the banner is
 * independent of it.
 */
#include "game/ads/TestAdsProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/Button.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Text.h"
#include "game/ads/AdsService.h"

namespace {

constexpr int kOverlayOrder = 30000;  // in front of every game canvas
constexpr float kBannerHeight = 100;
constexpr float kStandardWidth = 640;

// Keeps the overlay of the service's test provider up to date; removes itself when the service
// has moved on to another provider.
class TestAdsOverlay : public engine::Component {
public:
    // Compared only, never dereferenced, so it may outlast the provider it points to.
    const AdsProvider* maker = nullptr;
    void Update() override {
        auto* provider = dynamic_cast<TestAdsProvider*>(&AdsService::Shared().provider());
        // The cast fails for another kind of provider; the pointer test catches a different
        // TestAdsProvider, which builds an overlay of its own.
        if (!provider || provider != maker) {
            engine::Object::Destroy(&gameObject());
            return;
        }
        // Unscaled time keeps the countdown running while game time is slowed or stopped.
        provider->Tick(engine::Time::unscaledDeltaTime());
    }
};

engine::RectTransform& Element(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    return *rt;
}

engine::Text& Label(engine::GameObject& parent, const char* name, int fontSize) {
    engine::RectTransform& rt = Element(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto* text = rt.gameObject().AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::white();
    return *text;
}

// A full-screen panel with a label and a close button at its top right.
engine::GameObject& Panel(engine::GameObject& canvas, const char* name, engine::Color color, const char* title) {
    engine::GameObject& panel = Element(canvas, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}).gameObject();
    panel.AddComponent<engine::Image>()->color = color;
    Label(panel, "Label", 44).text = title;
    engine::GameObject& close = Element(panel, "Close", {1, 1}, {1, 1}, {1, 1}, {160, 110}).gameObject();
    close.transform().GetComponent<engine::RectTransform>()->anchoredPosition = {-30, -30};
    close.AddComponent<engine::Image>()->color = engine::Color(0.85f, 0.85f, 0.85f, 1);
    Label(close, "Label", 36).color = engine::Color::black();
    close.transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text = "Close";
    // Captures nothing: the provider is looked up at the click, so the button never holds a
    // pointer to one that has been replaced.
    close.AddComponent<engine::Button>()->AddListener(engine::ButtonEvent::Click, [] {
        if (auto* p = dynamic_cast<TestAdsProvider*>(&AdsService::Shared().provider())) p->CloseEarly();
    });
    // Starts hidden; Refresh() alone decides when it shows.
    panel.SetActive(false);
    return panel;
}

}  // namespace

void TestAdsProvider::Initialize(bool consentGranted) {
    started = true;
    consent = consentGranted;
}

void TestAdsProvider::ShowBanner(BannerPosition where, BannerKind what) {
    banner = true;
    position = where;
    kind = what;
    Refresh();
}

void TestAdsProvider::HideBanner() {
    banner = false;
    Refresh();
}

void TestAdsProvider::ShowInterstitial(std::function<void()> onClosed) {
    // A refused request drops onClosed without calling it, while a refused rewarded video still
    // answers its caller.
    if (!interstitialReady || shown != Showing::None) return;
    shown = Showing::Interstitial;
    onInterstitialClosed = std::move(onClosed);
    Refresh();
}

void TestAdsProvider::ShowRewardedVideo(RewardCallback onClosed) {
    if (!rewardedReady || shown != Showing::None) {
        // Posted, not called here, so the caller gets the refusal after its own request has
        // returned, by the same path as a real close.
        if (onClosed) AdsService::Shared().Post([cb = std::move(onClosed)] { cb(false, ""); });
        return;
    }
    shown = Showing::Rewarded;
    // Zero, negative, infinite and NaN lengths all become 0, and the video then counts as watched
    // at once.
    left = std::isfinite(videoSeconds) && videoSeconds > 0 ? videoSeconds : 0;
    shownSeconds = -1;
    onRewardClosed = std::move(onClosed);
    Refresh();
}

bool TestAdsProvider::Complete() {
    if (shown == Showing::None) return false;
    left = 0;
    Close(true);
    return true;
}

bool TestAdsProvider::CloseEarly() {
    if (shown == Showing::None) return false;
    // With 2 seconds left this reports false, at 0 true. An interstitial has no outcome, so
    // Close() ignores the value for it.
    Close(left <= 0);
    return true;
}

void TestAdsProvider::Tick(float realSeconds) {
    if (shown != Showing::Rewarded || left <= 0) return;
    left = std::max(0.0f, left - std::max(0.0f, realSeconds));
    const int whole = static_cast<int>(std::ceil(left));
    // The text changes only with the whole second: from 5, a step of 0.3 leaves 4.7, still 5 when
    // rounded up; reaching 4 redraws it.
    if (whole != shownSeconds) Refresh();
}

void TestAdsProvider::Close(bool completed) {
    const Showing was = shown;
    // Cleared before Refresh() so that the panel is hidden; was keeps the kind of ad for choosing
    // the callback below.
    shown = Showing::None;
    Refresh();
    if (was == Showing::Interstitial && onInterstitialClosed) {
        AdsService::Shared().Post(std::move(onInterstitialClosed));
    } else if (was == Showing::Rewarded && onRewardClosed) {
        AdsService::Shared().Post(
            [cb = std::move(onRewardClosed), completed, name = advertiser] { cb(completed, name); });
    }
    // A moved-from std::function has an unspecified value, so both are emptied explicitly and
    // neither can be called for a later ad.
    onInterstitialClosed = nullptr;
    onRewardClosed = nullptr;
}

engine::GameObject& TestAdsProvider::Overlay() {
    // The handle gives null before the first use and after the overlay was destroyed; in both
    // cases it is built anew.
    if (engine::GameObject* existing = overlayObject.Get()) return *existing;
    engine::GameObject* root = engine::GameObject::Create("AdsOverlay");
    engine::DontDestroyOnLoad(*root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kOverlayOrder;
    root->AddComponent<TestAdsOverlay>()->maker = this;

    engine::GameObject& strip = Element(*root, "Banner", {0, 0}, {1, 0}, {0.5f, 0}, {0, kBannerHeight}).gameObject();
    strip.AddComponent<engine::Image>()->color = engine::Color(0.95f, 0.75f, 0.2f, 1);
    Label(strip, "Label", 36).color = engine::Color::black();
    strip.transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text = "Test banner";
    strip.SetActive(false);
    Panel(*root, "Interstitial", engine::Color(0.1f, 0.12f, 0.3f, 0.96f), "Test interstitial");
    engine::GameObject& video = Panel(*root, "Rewarded", engine::Color(0.1f, 0.3f, 0.15f, 0.96f), "Rewarded video");
    engine::RectTransform& countdown = Element(video, "Countdown", {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 80});
    countdown.anchoredPosition = {0, -40};
    Label(countdown.gameObject(), "Text", 40);
    overlayObject = root;
    return *root;
}

void TestAdsProvider::Refresh() {
    engine::GameObject& root = Overlay();
    engine::Transform& t = root.transform();
    if (engine::Transform* strip = t.Find("Banner")) {
        auto* rt = strip->GetComponent<engine::RectTransform>();
        const float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
        const bool smart = kind == BannerKind::Smart;
        // Standard puts both anchors at 0.5 and takes a width of 640, which centres the strip.
        // Smart anchors at 0 and 1 with width 0, which spans the screen. Anchor and pivot share
        // the same edge, so the strip lies inside the screen at the top as at the bottom.
        rt->anchorMin = {smart ? 0.0f : 0.5f, edge};
        rt->anchorMax = {smart ? 1.0f : 0.5f, edge};
        rt->pivot = {0.5f, edge};
        rt->sizeDelta = {smart ? 0.0f : kStandardWidth, kBannerHeight};
        rt->SetAnchoredPosition({0, 0});
        strip->gameObject().SetActive(banner);
    }
    if (engine::Transform* panel = t.Find("Interstitial"))
        panel->gameObject().SetActive(shown == Showing::Interstitial);
    if (engine::Transform* panel = t.Find("Rewarded")) {
        panel->gameObject().SetActive(shown == Showing::Rewarded);
        // Kept for Tick() to compare with. Rounding up means that 0.2 s left still reads as 1 s,
        // and the earned text appears only at 0.
        shownSeconds = static_cast<int>(std::ceil(left));
        auto* text = panel->Find("Countdown/Text")->gameObject().GetComponent<engine::Text>();
        text->text = left > 0 ? "Reward in " + std::to_string(shownSeconds) + " s" : "Reward earned";
    }
}
