/*
 * Decides at scene start whether ads may run or the consent popup must come first, and turns later
 * requests into calls on the shared AdsService. Start() has three ways out: the Japanese branch
 * records consent itself, a device with no stored answer stops at the popup, and one with an
 * answer starts the ads at once. A stored refusal takes that last way too. The interstitial count
 * lives in the service's settings store, so it carries over between scenes.
 */
#include "game/ads/AdsController.h"

#include <algorithm>

#include "engine/AddressOpener.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Platform.h"
#include "engine/SettingsStore.h"
#include "game/ads/AdsService.h"

void AdsController::Start() {
    AdsService& ads = AdsService::Shared();
    if (engine::SystemLanguage() == "Japanese") {
        engine::Log::Info("日本語デバイスです");
        ads.RecordConsent(true);
        ads.Initialize();
        ShowBanner();
        engine::Log::Info("android");
        return;
    }
    engine::Log::Info("日本語じゃないデバイスです");
    if (!ads.ConsentWasRecorded()) {
        ShowPopup(true);
        return;
    }
    ads.Initialize();
    ShowPopup(false);
    ShowBanner();
}

void AdsController::ShowBanner() {
    engine::Log::Info("showbanner");
    AdsService::Shared().ShowBanner(BannerPosition::Bottom, BannerKind::Standard);
}

void AdsController::ShowSmartBanner() {
    engine::Log::Info("show smartbanner");
    AdsService::Shared().ShowBanner(BannerPosition::Bottom, BannerKind::Smart);
}

void AdsController::ShowInterStitial() {
    AdsService& ads = AdsService::Shared();
    engine::SettingsStore& settings = ads.settings();
    // A stored count outside 0..kEvery-1 (edited by hand) reads as the nearest one.
    int count = std::clamp(settings.GetInt(kCountKey, 0), 0, kEvery - 1) + 1;
    engine::Log::Info("count:" + engine::FormatInt(count));
    // Stored 0 and 1 become 1 and 2 and show nothing; stored 2 becomes 3, asks for the ad and goes
    // back to 0. A stored 7 is clamped to 2 and so asks at once.
    if (count >= kEvery) {
        ads.ShowInterstitial();
        count = 0;
    }
    settings.SetInt(kCountKey, count);
}

void AdsController::Review() {
    engine::Log::Info("review at android");
    if (!IsStoreId(_androidID)) {
        engine::Log::Warning("AdsController on '" + GetName() + "': _androidID '" + _androidID +
                                 "' is not a store identifier such as com.example.game; no review page opened",
                             this);
        return;
    }
    engine::AddressOpener::Open(kStorePrefix + _androidID);
}

bool AdsController::IsStoreId(std::string_view id) {
    // Barring a dot at either end, and a double one below, leaves no empty part: com.example.game
    // passes, game fails for want of a dot, a..b fails on the last test.
    if (id.empty() || id.front() == '.' || id.back() == '.') return false;
    bool dot = false;
    for (char c : id) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word && c != '.') return false;
        dot = dot || c == '.';
    }
    return dot && id.find("..") == std::string_view::npos;
}

void AdsController::ShowPopup(bool shown) {
    if (engine::GameObject* popup = GDPRPopup.Get()) popup->SetActive(shown);
}
