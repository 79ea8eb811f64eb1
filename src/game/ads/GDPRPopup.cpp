/*
 * Both buttons go through Answer(), which records the choice before Initialize() because that call
 * reads the stored consent back.
 */
#include "game/ads/GDPRPopup.h"

#include "engine/GameObject.h"
#include "game/ads/AdsService.h"

void GDPRPopup::YesButtonPressed() { Answer(true); }

void GDPRPopup::NoButtonPressed() { Answer(false); }

void GDPRPopup::Answer(bool accept) {
    AdsService& ads = AdsService::Shared();
    ads.RecordConsent(accept);
    ads.Initialize();
    gameObject().SetActive(false);
    ads.ShowBanner(BannerPosition::Bottom, BannerKind::Standard);
}
