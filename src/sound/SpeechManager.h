#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Resources.h"
#include "engine/media/AudioClip.h"

namespace Kelv {

// ==== speech and subtitles (sound) ====
struct SpeechAudio {
    int lineID = 0;
    engine::AudioClip* audioClip = nullptr;

    BOOST_DESCRIBE_CLASS(SpeechAudio, (), (lineID, audioClip), (), ())
};
// ==== end of speech and subtitles ====

class SpeechManager : public engine::Asset {
public:
    explicit SpeechManager(std::string name = "SpeechManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "SpeechManager"; }

    // ==== speech and subtitles (sound) ====
    // How far other sounds are lowered (0..1) while speech audio plays.
    float sfxDucking = 0;
    float musicDucking = 0;
    // Revealing lines: character lines and narration scroll at textScrollSpeed / 2 characters
    // a second; 0 or less shows them at once.
    bool scrollSubtitles = true;
    bool scrollNarration = false;
    float textScrollSpeed = 50;
    bool scrollingTextFactorsLength = false;
    // Display time: characters × screenTimeFactor (5 × it with voice), at least 0.1 s and at
    // least minimumDisplayTime.
    float screenTimeFactor = 0.1f;
    float minimumDisplayTime = 0;
    bool displayForever = false;
    bool displayNarrationForever = false;
    bool playAnimationForever = true;
    // Skipping.
    bool allowSpeechSkipping = false;
    bool allowGameplaySpeechSkipping = false;
    bool canSkipWithMouseClicks = true;
    float skipThresholdTime = 0;
    bool endScrollBeforeSkip = false;
    // Multi-line texts: each line on its own, with a pause between.
    bool separateLines = false;
    float separateLinePause = 1;
    bool relegateBackgroundSpeechAudio = false;
    bool resetExpressionsEachLine = true;
    bool usePlayerRealName = false;
    // Voice clips by line ID.
    std::vector<SpeechAudio> speechAudio;

    engine::AudioClip* GetLineAudio(int lineID) const {
        if (lineID < 0) return nullptr;
        for (const SpeechAudio& a : speechAudio) {
            if (a.lineID == lineID) return a.audioClip;
        }
        return nullptr;
    }
    // ==== end of speech and subtitles ====

    BOOST_DESCRIBE_CLASS(SpeechManager, (), (sfxDucking, musicDucking, scrollSubtitles, scrollNarration, textScrollSpeed,
                          scrollingTextFactorsLength, screenTimeFactor, minimumDisplayTime, displayForever,
                          displayNarrationForever, playAnimationForever, allowSpeechSkipping,
                          allowGameplaySpeechSkipping, canSkipWithMouseClicks, skipThresholdTime, endScrollBeforeSkip,
                          separateLines, separateLinePause, relegateBackgroundSpeechAudio, resetExpressionsEachLine,
                          usePlayerRealName, speechAudio), (), ())
};

}  // namespace Kelv
