#pragma once
// The speech settings asset ("SpeechManager" kind).

#include <string>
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

// ==== languages and translations (options) ====
// Every translatable text of the game, written once in the game's own language (language 0),
// with its translations: translationText[k - 1] is the text in language k. Line IDs are unique
// and not negative; `kelvarium check` reports duplicates and translation lists that do not
// have one entry per language beyond the first.
struct SpeechLine {
    int lineID = 0;
    std::string text;
    std::vector<std::string> translationText;
    std::string description;  // a note for translators

    BOOST_DESCRIBE_CLASS(SpeechLine, (), (lineID, text, translationText, description), (), ())
};
// ==== end of languages and translations ====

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

    // ==== languages and translations (options) ====
    std::vector<SpeechLine> lines;
    // languages[0] names the language the texts are written in; one flag per language.
    std::vector<std::string> languages = {"Original"};
    std::vector<bool> languageIsRightToLeft = {false};
    // Per language, the package of voice files and of lip-sync files (voice side).
    std::vector<std::string> languageAudioAssetPackages;
    std::vector<std::string> languageLipsyncAssetPackages;
    bool separateVoiceAndTextLanguages = false;
    // Language 0 is never shown: with two or more languages a choice of 0 becomes 1.
    bool ignoreOriginalText = false;
    bool autoNameSpeechFiles = false;
    bool useAssetPackages = false;
    bool fallbackAudio = false;

    // The line with that ID, or null.
    const SpeechLine* GetLine(int lineID) const {
        for (const SpeechLine& line : lines) {
            if (line.lineID == lineID) return &line;
        }
        return nullptr;
    }
    SpeechLine* GetLine(int lineID) {
        return const_cast<SpeechLine*>(static_cast<const SpeechManager*>(this)->GetLine(lineID));
    }
    // ==== end of languages and translations ====

    BOOST_DESCRIBE_CLASS(SpeechManager, (),
                         (sfxDucking, musicDucking, scrollSubtitles, scrollNarration, textScrollSpeed,
                          scrollingTextFactorsLength, screenTimeFactor, minimumDisplayTime, displayForever,
                          displayNarrationForever, playAnimationForever, allowSpeechSkipping,
                          allowGameplaySpeechSkipping, canSkipWithMouseClicks, skipThresholdTime, endScrollBeforeSkip,
                          separateLines, separateLinePause, relegateBackgroundSpeechAudio, resetExpressionsEachLine,
                          usePlayerRealName, speechAudio, lines, languages, languageIsRightToLeft,
                          languageAudioAssetPackages, languageLipsyncAssetPackages, separateVoiceAndTextLanguages,
                          ignoreOriginalText, autoNameSpeechFiles, useAssetPackages, fallbackAudio),
                         (), ())
};

}  // namespace Kelv
