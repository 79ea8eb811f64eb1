#pragma once
// Starts the ads when its scene begins and answers the scene's ad requests.
//
// On its first frame (never at creation, so the settings store and the popup are in place):
// - system language "Japanese": consent is recorded as granted on every start, the ads start
//   and the banner shows; the popup is left as the scene has it (so it must start hidden there);
// - any other language: with consent already recorded the ads start, the popup is hidden and
//   the banner shows; without, the popup is shown and nothing else happens until it is answered.
// ShowInterStitial() counts requests in the settings store under "interstitial" and asks for an
// interstitial at every third, resetting the count whether or not one could be shown.
// Review() opens the store page of _androidID through the platform's open-address call; an
// identifier that is not a reverse-domain name (letters, digits, "_" and ".") is refused.

#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class AdsController : public engine::Component {
public:
    static constexpr const char* kCountKey = "interstitial";
    static constexpr int kEvery = 3;
    static constexpr const char* kStorePrefix = "market://details?id=";

    engine::Ref<engine::GameObject> GDPRPopup;
    std::string _androidID;

    void Start() override;
    void ShowBanner();
    void ShowSmartBanner();
    void ShowInterStitial();
    void Review();

    // A store identifier such as "com.example.game".
    static bool IsStoreId(std::string_view id);

    BOOST_DESCRIBE_CLASS(AdsController, (), (GDPRPopup, _androidID), (), ())

private:
    void ShowPopup(bool shown);
};
