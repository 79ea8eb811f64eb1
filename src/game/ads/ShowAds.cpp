/*
 * Passes ad requests to the shared AdsService and runs the reward list after a completed video.
 */
#include "game/ads/ShowAds.h"

#include "engine/Log.h"
#include "engine/Ref.h"
#include "game/ads/AdsService.h"
#include "game/puzzles/PuzzleSupport.h"

void ShowAds::ShowInterStitial() { AdsService::Shared().ShowInterstitial(); }

void ShowAds::ShowRewardVideo() {
    // The request may outlive this component, so the callback holds a Ref and not a bare this;
    // once Get() gives null, the result is dropped.
    AdsService::Shared().ShowRewardedVideo([self = engine::Ref<ShowAds>(this)](bool completed, std::string advertiser) {
        if (ShowAds* ads = self.Get()) ads->CompleteMethod(completed, advertiser);
    });
}

void ShowAds::CompleteMethod(bool completed, const std::string& advertiser) {
    engine::Log::Info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
    if (completed) PuzzleSupport::Run(_rewardItem);
}
