#pragma once
// Speech: one line being shown. It reveals its text over time (or shows it at once), pauses at
// the gaps its tokens ask for, accepts skip input, and ends by itself after a display time
// computed from its length. The Dialog service owns the lines and steps them.
//
// Tokens in a line (removed from the shown text):
//   [continue]          a waiting "Play speech" goes on when the reveal reaches this point
//   [hold]              the same unless already set, and the line stays until ended outside
//   [expression:Name]   a character's expression changes here (narration keeps the token)
//   [wait] / [wait:S]   an indefinite pause (until skipped) / a pause of S seconds
//   [key:value]         for each key of Dialog::speechEventTokenKeys: OnSpeechToken here; the
//                       token is replaced by OnRequestSpeechTokenReplacement's answer
//
// Decided:
// - The scan moves forward: after a token that stays, or after a replacement, it goes on past
//   it, so no token is read twice and a replacement is never scanned again. An unclosed token
//   is plain text; a wait whose number cannot be read pauses indefinitely.
// - With a scroll speed of 0 or less the line is not scrolled: it shows at once (after one
//   warning) and its display time counts, so it still ends.
// - Lengths count characters (UTF-8 code points). A line with no characters left (only
//   tokens, as "[hold]") counts as fully revealed.
// - Right-to-left text reveals its end first: the shown text is the suffix from
//   (1 − scrollAmount) × length, and its gaps are reached in descending order.
// - Markup tags are not interpreted by the engine's text: names listed in Dialog::richTextTags
//   are stripped from the shown text as "<name>" / "</name>" / "<name=…>" before gaps are found.

#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Kelv {

class Char;
class Dialog;

struct SpeechLog {
    std::string fullText;
    std::string speakerName;
    int lineID = -1;
    std::string textWithRichTextTags;
};

struct SpeechGap {
    int characterIndex = 0;
    float waitTime = -1;
    bool pauseIsIndefinite = false;
    int expressionID = -1;
    std::string expressionName;
    std::string tokenKey;
    std::string tokenValue;
};

class Speech {
public:
    SpeechLog log;
    std::string displayText;
    bool isBackground = false;
    bool isAlive = false;
    bool hasAudio = false;
    bool continueFromSpeech = false;
    int gapIndex = -1;
    int continueIndex = -1;
    std::vector<SpeechGap> speechGaps;
    float endTime = 0;
    float continueTime = 0;
    float minSkipTime = 0;
    bool preventSkipping = false;
    bool usingRichText = false;
    Char* speaker = nullptr;
    bool isSkippable = false;
    bool pauseGap = false;
    bool holdForever = false;
    float scrollAmount = 0;
    float pauseEndTime = 0;
    bool pauseIsIndefinite = false;
    engine::AudioSource* audioSource = nullptr;
    bool isRTL = false;
    int currentCharIndex = 0;
    float minDisplayTime = 0;
    std::string realName;

    Speech(Dialog& dialog, Char* _speaker, const std::string& _text, bool _isBackground, int _lineID, bool noAnimation,
           bool _preventSkipping);

    void UpdateInput();
    void UpdateDisplay();
    void EndMessage(bool forceOff = false);
    void EndPause();
    void StopScrolling();
    void ExtendTime();
    bool CanScroll() const;
    bool IsBackgroundSpeech() const { return isBackground; }
    Char* GetSpeakingCharacter() const { return speaker; }
    void ReplaceDisplayText(const std::string& newDisplayText, bool resetScrollAmount);
    // Whether the voice clip of this line still plays.
    bool AudioIsPlaying() const;
    void StopAudio();
    // The line's audio at the player's speech volume, or routed to the speech mixer group when
    // the mixer carries the volumes.
    void ApplyVolume();

    const std::string& FullText() const { return log.fullText; }
    const std::string& SpeakerName() const { return log.speakerName; }
    int LineID() const { return log.lineID; }

    // Speech-event keys and markup tag names in effect for the line being prepared.
    static std::string StripTags(const std::string& text, const std::vector<std::string>& tags);

    // The line asked for no talking animation (read by the speaker's animation once it exists).
    bool NoAnimation() const { return noAnimation; }

private:
    void InitSpeech(const std::string& message, bool resetScrollAmount);
    void DetermineGaps(std::string& text);
    void SetPauseGap();
    void CallGapEvent(const SpeechGap& gap);
    bool Scrolls() const { return canScroll; }
    int Length() const { return static_cast<int>(charOffsets.size()) - 1; }
    void ShowUpTo(int count);
    bool SkipInput() const;

    Dialog* dialog;
    bool canScroll = false;
    bool noAnimation = false;
    std::vector<std::size_t> charOffsets;  // byte offset of each character, then the length
};

}  // namespace Kelv
