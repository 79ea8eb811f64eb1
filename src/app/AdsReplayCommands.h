#pragma once
// Replay commands for ads, consent, stored preferences, opened addresses and swipes:
//   ads complete                     the showing ad plays to its end and closes
//   ads close                        the showing ad is closed now (a video before its end)
//   ads unavailable interstitial|rewarded|all|none   which ads the test provider cannot serve
//   expect ads asked CALL            the ads were asked CALL ("ShowBanner Bottom Standard",
//                                    "ShowInterstitial", "ShowRewardedVideo", "SetConsent true")
//   expect ad showing none|interstitial|rewarded
//   expect banner true|false         the banner is shown
//   expect setting KEY VALUE|absent  the settings store holds VALUE under KEY (int, float or
//                                    text, as stored), or nothing
//   expect opened ADDRESS            the platform was asked to open ADDRESS
//   language NAME                    the system language the game sees from now on, as --language
//                                    gives it (scripts seen at start-up need a restart after it)
//   swipe X1 Y1 X2 Y2                a quick stroke between screen pixels (origin top-left);
//                                    runs the frames it takes (press, 6 moves, release) and 2 more
// The ads commands act on the built-in test provider. Idempotent.

namespace app {

void RegisterAdsReplayCommands();

}  // namespace app
