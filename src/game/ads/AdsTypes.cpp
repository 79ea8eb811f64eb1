/*
 * Registers the three ads components with the loader under their text names, each with a summary
 * and the methods that scene data may bind. Only AdsController also has a check of its values.
 */
#include "game/ads/AdsTypes.h"

#include "actions/ActionListAsset.h"
#include "engine/loader/LoaderRegistry.h"
#include "game/ads/AdsController.h"
#include "game/ads/GDPRPopup.h"
#include "game/ads/ShowAds.h"

void RegisterAdsTypes() {
    // Rules add up when registered again; the tables are process-wide, so once is enough.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::loader::Checker;
    using engine::loader::RegisterComponent;
    RegisterComponent<AdsController>("AdsController")
        .Summary("Starts the ads on its first frame (consent popup or banner) and answers ad requests.")
        .Method("ShowBanner", &AdsController::ShowBanner)
        .Method("ShowSmartBanner", &AdsController::ShowSmartBanner)
        .Method("ShowInterStitial", &AdsController::ShowInterStitial)
        .Method("Review", &AdsController::Review)
        .Rule([](const AdsController& c, Checker& check) {
            // The same test that Review() applies, so an identifier it would refuse is already
            // reported when the data is checked. com.example.game returns without a problem;
            // example, which has no dot, is reported with its text.
            if (AdsController::IsStoreId(c._androidID)) return;
            check.Problem("_androidID",
                          "expected the store identifier, a reverse-domain name such as "
                          "\"com.example.game\", got \"" +
                              c._androidID + "\"");
        });
    RegisterComponent<GDPRPopup>("GDPRPopup")
        .Summary("The consent popup: its Yes and No buttons record the answer and start the ads.")
        .Method("YesButtonPressed", &GDPRPopup::YesButtonPressed)
        .Method("NoButtonPressed", &GDPRPopup::NoButtonPressed);
    // CompleteMethod is not bound here: it takes the outcome of a video and is called from the
    // callback in ShowRewardVideo().
    RegisterComponent<ShowAds>("ShowAds")
        .Summary("Shows an interstitial or a rewarded video on demand; a watched video runs _rewardItem.")
        .Method("ShowInterStitial", &ShowAds::ShowInterStitial)
        .Method("ShowRewardVideo", &ShowAds::ShowRewardVideo);
}
