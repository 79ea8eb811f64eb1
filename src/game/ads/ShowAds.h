#pragma once
// Ads on demand: ShowInterStitial() asks for an interstitial at once (not counted), and
// ShowRewardVideo() for a rewarded video whose close runs CompleteMethod on the main thread:
// a video watched to the end runs the reward list _rewardItem.
//
// Decided: the completion is tied to this component by a handle, so a video that closes after
// its scene has gone away gives no reward and touches nothing.

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {
class ActionListAsset;
}

class ShowAds : public engine::Component {
public:
    Kelv::ActionListAsset* _rewardItem = nullptr;

    void ShowInterStitial();
    void ShowRewardVideo();
    void CompleteMethod(bool completed, const std::string& advertiser);

    BOOST_DESCRIBE_CLASS(ShowAds, (), (_rewardItem), (), ())
};
