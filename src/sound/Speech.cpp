/*
 * Carries one spoken or narrated line from its raw text to its end on screen. Construction settles
 * the speaker's name and voice clip, then InitSpeech strips tags, turns bracketed tokens into gaps
 * and works out the display time. From then on UpdateInput and UpdateDisplay drive the line, the
 * latter once per frame since it subtracts the frame time. Both work on the same state: gapIndex
 * names the next gap (-1 for none left), pauseGap says the line is standing at it, and
 * scrollAmount runs from 0 to 1 as the text is revealed. EndMessage closes the line or keeps it
 * when it is held.
 */
#include "sound/Speech.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Input.h"
#include "motion/Char.h"
#include "sound/Dialog.h"
#include "sound/SoundServices.h"
#include "sound/SpeechManager.h"

namespace Kelv {

namespace {

// Falls back to a default-built manager, so callers can read settings without a null check even
// when the game has none.
const SpeechManager& Settings() {
    static const SpeechManager defaults;
    const SpeechManager* speech = ViriZeredoz::speechManager();
    return speech ? *speech : defaults;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// Byte offsets of each UTF-8 character of `text`, then text.size().
std::vector<std::size_t> CharOffsets(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character and are passed over. For "aé", where é takes
    // two bytes, the result is 0, 1, 3; the closing entry lets the end of the last character be
    // looked up like any other.
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) offsets.push_back(i);
    }
    offsets.push_back(text.size());
    return offsets;
}

// Characters in text[0, byteIndex).
int CharCount(const std::string& text, std::size_t byteIndex) {
    int n = 0;
    for (std::size_t i = 0; i < byteIndex && i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

// Closing tags go first as fixed text; opening tags are then cut up to their '>', with any value
// they hold. An opening tag that is not closed stops the work for that tag and stays as text.
std::string Speech::StripTags(const std::string& text, const std::vector<std::string>& tags) {
    std::string out = text;
    for (const std::string& tag : tags) {
        if (tag.empty()) continue;
        ReplaceAll(out, "</" + tag + ">", "");
        for (std::size_t at = out.find("<" + tag); at != std::string::npos; at = out.find("<" + tag, at)) {
            const std::size_t after = at + 1 + tag.size();
            // The name has to end here, or a longer tag would match: with tag "b", "<b>" and
            // "<b=1>" are removed, while "<bold>" is stepped over.
            if (after < out.size() && (out[after] == '>' || out[after] == '=')) {
                const std::size_t close = out.find('>', after);
                if (close == std::string::npos) break;
                out.erase(at, close + 1 - at);
            } else {
                at = after;
            }
        }
    }
    return out;
}

// ---- making a line ----

Speech::Speech(Dialog& dialog_, Char* _speaker, const std::string& _text, bool _isBackground, int _lineID,
               bool noAnimation_, bool _preventSkipping)
    : isBackground(_isBackground),
      preventSkipping(_preventSkipping),
      speaker(_speaker),
      dialog(&dialog_),
      noAnimation(noAnimation_) {
    log.lineID = _lineID;
    isRTL = SoundServices::LanguageIsRightToLeft();
    const SpeechManager& settings = Settings();
    if (speaker) {
        realName = speaker->isPlayer && !settings.usePlayerRealName ? "Player" : speaker->gameObject().GetName();
    } else {
        realName = "Narrator";
    }
    log.speakerName = realName;
    // The voice is settled before InitSpeech because hasAudio decides how the display time is
    // computed. A clip without a source to play it leaves the line unvoiced.
    if (engine::AudioClip* clip = settings.GetLineAudio(_lineID)) {
        audioSource = dialog->SourceFor(speaker);
        if (audioSource) {
            audioSource->clip = clip;
            audioSource->loop = false;
            ApplyVolume();
            audioSource->Play();
            hasAudio = true;
        }
    }
    InitSpeech(_text, true);
    // The events come after InitSpeech, as they hand out the finished text and, for a scrolling
    // line, announce the start of the reveal.
    if (EventManager* events = ViriZeredoz::eventManager()) {
        events->Call_OnStartSpeech(this, speaker, log.fullText, log.lineID);
        if (Scrolls()) events->Call_OnStartSpeechScroll(this, speaker, log.fullText, log.lineID);
    }
}

// Also runs again on a live line through ReplaceDisplayText, so the gap, pause, hold and continue
// state of the old text is cleared first. The voice is not touched and plays on.
void Speech::InitSpeech(const std::string& message, bool resetScrollAmount) {
    speechGaps.clear();
    pauseGap = false;
    pauseIsIndefinite = false;
    pauseEndTime = 0;
    holdForever = false;
    continueIndex = -1;
    if (resetScrollAmount) scrollAmount = 0;

    const SpeechManager& settings = Settings();
    std::string text = message;
    ReplaceAll(text, "[speaker]", realName);
    log.textWithRichTextTags = text;
    // Tags have to be gone before the gaps are found, since gap positions count characters of the
    // shown text.
    text = StripTags(text, dialog->richTextTags);
    // Compared before DetermineGaps removes tokens; later, a plain line with a [wait] in it would
    // count as rich text.
    usingRichText = text != log.textWithRichTextTags;
    DetermineGaps(text);
    log.fullText = text;
    charOffsets = CharOffsets(text);
    displayText.reserve(text.size());  // the reveal then never reallocates
    gapIndex = speechGaps.empty() ? -1 : 0;

    canScroll = speaker ? settings.scrollSubtitles : settings.scrollNarration;
    // Written as a negated test so that NaN is refused along with zero and negative speeds, none
    // of which could bring the reveal to its end.
    if (canScroll && !(settings.textScrollSpeed > 0)) {
        KelvDebug::LogWarning("Text Scroll Speed must be greater than zero - please amend your Speech Manager");
        canScroll = false;
    }

    // A voiced line, or a scrolling one whose length is not to count, uses the fixed base.
    // Otherwise the base is the character count less the timed pauses: 40 characters with one
    // [wait:2] give 38, which at a screenTimeFactor of 0.1 is 3.8 seconds.
    float base = 5;
    if (!hasAudio && !(canScroll && !settings.scrollingTextFactorsLength)) {
        float pauses = 0;
        for (const SpeechGap& g : speechGaps) {
            if (g.waitTime > 0) pauses += g.waitTime;
        }
        base = static_cast<float>(Length()) - pauses;
        if (base < 0) base = 0.1f;
    }
    endTime = std::max(base * settings.screenTimeFactor, 0.1f);

    if (canScroll) {
        displayText.clear();
    } else {
        // Without scrolling the text appears in blocks, the first reaching up to the first gap. A
        // continue point then has no reveal to be reached by, so it becomes a delay: character 30
        // at speed 15 gives 2 seconds.
        ShowUpTo(gapIndex >= 0 ? speechGaps[0].characterIndex : Length());
        if (continueIndex > 0)
            continueTime = settings.textScrollSpeed > 0 ? continueIndex / settings.textScrollSpeed : 0;
    }
    isAlive = true;
    isSkippable = true;
    minSkipTime = settings.skipThresholdTime;
    minDisplayTime = std::max(settings.minimumDisplayTime, 0.0f);
    if (!(endTime > 0)) EndMessage(true);
}

// Works through the text from left to right, cutting tokens out as it goes, so each position is
// already one in the final text: "Hi [wait:1]there" gives a gap at character 3 of "Hi there".
// Unknown tokens are stepped over and stay visible.
void Speech::DetermineGaps(std::string& text) {
    const std::vector<std::string>& eventKeys = dialog->speechEventTokenKeys;
    std::size_t pos = 0;
    while ((pos = text.find('[', pos)) != std::string::npos) {
        const std::size_t close = text.find(']', pos);
        if (close == std::string::npos) return;  // an unclosed token is plain text
        // A view into text, so whatever is needed from it has to be read or copied before the
        // token is erased or replaced.
        const std::string_view token(text.data() + pos + 1, close - pos - 1);
        const int at = CharCount(text, pos);
        auto removeToken = [&] { text.erase(pos, close + 1 - pos); };
        if (token == "continue") {
            continueIndex = at;
            removeToken();
        } else if (token == "hold") {
            // An earlier [continue] keeps its place; without one, the hold itself is the point
            // where the game may go on.
            if (continueIndex < 0) continueIndex = at;
            holdForever = true;
            removeToken();
        } else if (token == "wait") {
            speechGaps.push_back({.characterIndex = at, .waitTime = -1, .pauseIsIndefinite = true});
            removeToken();
        } else if (token.starts_with("wait:")) {
            const std::optional<float> seconds = engine::ParseFloat(token.substr(5));
            SpeechGap gap{.characterIndex = at};
            // A time that is unreadable, infinite or negative turns the token into a pause without
            // end, the same as a plain [wait].
            if (seconds && std::isfinite(*seconds) && *seconds >= 0) {
                gap.waitTime = *seconds;
            } else {
                gap.pauseIsIndefinite = true;
            }
            speechGaps.push_back(gap);
            removeToken();
        } else if (token.starts_with("expression:")) {
            if (!speaker) {
                pos = close + 1;  // narration keeps the token as text
                continue;
            }
            speechGaps.push_back(
                {.characterIndex = at, .expressionID = 0, .expressionName = std::string(token.substr(11))});
            removeToken();
        } else {
            const std::size_t colon = token.find(':');
            const std::string_view key = colon == std::string_view::npos ? token : token.substr(0, colon);
            const bool isEvent = colon != std::string_view::npos &&
                                 std::find(eventKeys.begin(), eventKeys.end(), key) != eventKeys.end();
            if (!isEvent) {
                pos = close + 1;
                continue;
            }
            // The zero wait makes this a gap that raises its event and then pauses for no time of
            // its own.
            SpeechGap gap{.characterIndex = at, .waitTime = 0};
            gap.tokenKey = std::string(key);
            gap.tokenValue = std::string(token.substr(colon + 1));
            std::string replacement;
            if (EventManager* events = ViriZeredoz::eventManager()) {
                replacement = events->Call_OnRequestSpeechTokenReplacement(this, gap.tokenKey, gap.tokenValue);
            }
            speechGaps.push_back(std::move(gap));
            text.replace(pos, close + 1 - pos, replacement);
            pos += replacement.size();  // a replacement is never read as a token
        }
    }
    // The reveal of right-to-left text starts from the end of the string, so its gaps are met from
    // the highest index down. The sort is stable to keep gaps at the same character in the order
    // they were written.
    std::stable_sort(speechGaps.begin(), speechGaps.end(), [this](const SpeechGap& a, const SpeechGap& b) {
        return isRTL ? a.characterIndex > b.characterIndex : a.characterIndex < b.characterIndex;
    });
}

bool Speech::CanScroll() const { return canScroll; }

// ---- text ----

void Speech::ShowUpTo(int count) {
    // Right-to-left text shows the last characters instead of the first: with 10 characters and a
    // count of 3, those from index 7 to the end appear.
    currentCharIndex = std::clamp(count, 0, Length());
    const int from = isRTL ? Length() - currentCharIndex : 0;
    const int to = isRTL ? Length() : currentCharIndex;
    const std::size_t begin = charOffsets[static_cast<std::size_t>(from)];
    // assign() keeps displayText's buffer: revealing a character allocates nothing.
    displayText.assign(log.fullText, begin, charOffsets[static_cast<std::size_t>(to)] - begin);
}

void Speech::ReplaceDisplayText(const std::string& newDisplayText, bool resetScrollAmount) {
    InitSpeech(newDisplayText, resetScrollAmount);
}

// ---- audio ----

bool Speech::AudioIsPlaying() const { return hasAudio && audioSource && audioSource->isPlaying(); }

// Volume is applied in one of two ways: set directly on the source, or left to the mixer group the
// source is assigned to.
void Speech::ApplyVolume() {
    if (!audioSource) return;
    if (SoundServices::VolumesScaleSoundObjects()) {
        audioSource->volume = SoundServices::PlayerVolume(SoundType::Speech);
    } else if (dialog) {
        SoundServices::AssignMixerGroup(*audioSource, SoundType::Speech, *dialog);
    }
}

void Speech::StopAudio() {
    if (hasAudio && audioSource) audioSource->Stop();
}

// ---- input ----

bool Speech::SkipInput() const {
    // minSkipTime is run down by UpdateDisplay, so a press in the first moments of a line is
    // ignored, which keeps the click that ended one line from also ending the next.
    if (minSkipTime > 0 || preventSkipping) return false;
    if (Settings().canSkipWithMouseClicks &&
        (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1))) {
        return true;
    }
    return engine::Input::GetButtonDown("SkipSpeech");
}

void Speech::UpdateInput() {
    if (!isSkippable || !SkipInput()) return;
    const SpeechManager& settings = Settings();
    // While a foreground line stands at a gap, the input ends the pause and not the line. A timed
    // pause needs allowSpeechSkipping for that; one without end gives way regardless, as nothing
    // else in the countdown would end it.
    if (pauseGap && !isBackground) {
        const bool timed =
            !pauseIsIndefinite && gapIndex >= 0 && speechGaps[static_cast<std::size_t>(gapIndex)].waitTime > 0;
        if (!timed || settings.allowSpeechSkipping) EndPause();
        return;
    }
    // Background speech is exempt from the display-forever settings here and is judged by its own
    // rule further down.
    const bool forever = !isBackground && (settings.displayForever || (!speaker && settings.displayNarrationForever));
    bool skip = false;
    if (forever) {
        if (holdForever && !Scrolls()) return;
        if (!GameStateIs(GameState::Cutscene)) {
            KelvDebug::LogWarning("Cannot skip the line " + log.fullText +
                                  " because it is not background speech but the gameState is not a Cutscene! Either "
                                  "mark it as background speech, or initiate a scripted cutscene with "
                                  "Kelv.ViriZeredoz.stateHandler.StartCutscene ();");
            return;
        }
        skip = true;
    } else if (!isBackground) {
        // Inside a cutscene allowSpeechSkipping is enough; during gameplay
        // allowGameplaySpeechSkipping has to be set as well.
        skip = settings.allowSpeechSkipping && (GameStateIs(GameState::Cutscene) || settings.allowGameplaySpeechSkipping);
    } else {
        skip = settings.allowGameplaySpeechSkipping && (settings.allowSpeechSkipping || settings.displayForever ||
                                                        (!speaker && settings.displayNarrationForever));
    }
    if (!skip) return;
    // The first press only completes the reveal, and a later one can end the line. Gaps passed
    // over still raise their token events, so listeners miss nothing; a gap with a negative wait
    // stops the jump and the line pauses there.
    if (settings.endScrollBeforeSkip && Scrolls() && scrollAmount < 1) {
        while (gapIndex >= 0 && speechGaps[static_cast<std::size_t>(gapIndex)].waitTime >= 0) {
            CallGapEvent(speechGaps[static_cast<std::size_t>(gapIndex)]);
            ++gapIndex;
            if (gapIndex >= static_cast<int>(speechGaps.size())) gapIndex = -1;
        }
        if (gapIndex < 0) {
            // Has to run before StopScrolling, which sets scrollAmount to 1 and would leave no
            // unread share to add time for.
            ExtendTime();
            StopScrolling();
        } else {
            pauseGap = false;
            scrollAmount = static_cast<float>(speechGaps[static_cast<std::size_t>(gapIndex)].characterIndex) /
                           static_cast<float>(std::max(Length(), 1));
            SetPauseGap();
        }
        return;
    }
    EndMessage(true);
}

// ---- display ----

void Speech::CallGapEvent(const SpeechGap& gap) {
    if (gap.tokenKey.empty()) return;
    if (EventManager* events = ViriZeredoz::eventManager()) {
        events->Call_OnSpeechToken(this, speaker, log.lineID, gap.tokenKey, gap.tokenValue);
    }
}

void Speech::SetPauseGap() {
    if (gapIndex < 0) return;
    const SpeechGap& gap = speechGaps[static_cast<std::size_t>(gapIndex)];
    const int n = std::max(Length(), 1);
    // Puts reveal and text exactly on the gap, undoing any overshoot of the frame: a gap at 10 of
    // 40 characters gives 0.25. In right-to-left text a gap at index 30 of 40 gives the same, with
    // 10 characters shown.
    scrollAmount = static_cast<float>(isRTL ? n - gap.characterIndex : gap.characterIndex) / static_cast<float>(n);
    ShowUpTo(isRTL ? Length() - gap.characterIndex : gap.characterIndex);
    pauseGap = true;
    EventManager* events = ViriZeredoz::eventManager();
    // pauseEndTime is not set here because UpdateDisplay skips the countdown for this kind of
    // pause; it takes input or another call to EndPause to go on.
    if (gap.pauseIsIndefinite) {
        pauseIsIndefinite = true;
        if (events) events->Call_OnEndSpeechScroll(this, speaker, log.fullText, log.lineID);
        return;
    }
    if (gap.expressionID >= 0 && gap.tokenKey.empty() && gap.waitTime < 0) {
        SoundServices::SetExpression(speaker, gap.expressionName);
        pauseEndTime = 0;  // ends next frame
        return;
    }
    CallGapEvent(gap);
    // With a zero wait the next UpdateDisplay brings this below or to zero and ends the pause.
    pauseEndTime = std::max(gap.waitTime, 0.0f);
    if (gap.waitTime > 0 && events) events->Call_OnEndSpeechScroll(this, speaker, log.fullText, log.lineID);
}

void Speech::EndPause() {
    pauseGap = false;
    pauseIsIndefinite = false;
    pauseEndTime = 0;
    if (gapIndex >= 0) {
        // Stepping past the gap is what lets the reveal move on; otherwise the same gap would stop
        // it again at once.
        ++gapIndex;
        if (gapIndex >= static_cast<int>(speechGaps.size())) gapIndex = -1;
    }
    if (Scrolls()) {
        if (EventManager* events = ViriZeredoz::eventManager()) {
            events->Call_OnStartSpeechScroll(this, speaker, log.fullText, log.lineID);
        }
    }
}

void Speech::StopScrolling() {
    scrollAmount = 1;
    ShowUpTo(Length());
    // A held line does not end by itself, so the completed reveal is what lets the game continue.
    if (holdForever) continueFromSpeech = true;
    if (EventManager* events = ViriZeredoz::eventManager()) {
        events->Call_OnEndSpeechScroll(this, speaker, log.fullText, log.lineID);
        events->Call_OnCompleteSpeechScroll(this, speaker, log.fullText, log.lineID);
    }
}

void Speech::ExtendTime() {
    const SpeechManager& settings = Settings();
    if (!Scrolls() || !settings.scrollingTextFactorsLength) return;
    // Grants time for the part not yet revealed and does not shorten what is there: at
    // scrollAmount 0.25, 40 characters and a factor of 0.1, the line gets at least 0.75 × 0.1 × 40
    // = 3 seconds.
    endTime = std::max(endTime, (1 - scrollAmount) * settings.screenTimeFactor * static_cast<float>(Length()));
}

void Speech::UpdateDisplay() {
    if (!isAlive) return;
    const float dt = engine::Time::deltaTime();
    const SpeechManager& settings = Settings();
    minSkipTime -= dt;
    minDisplayTime -= dt;
    // Done before the reveal below, so a pause that runs out lets the text move on in the same
    // frame.
    if (pauseGap && !pauseIsIndefinite) {
        pauseEndTime -= dt;
        if (pauseEndTime <= 0) EndPause();
    }
    // The display time also stands still while the voice plays or an unvoiced line is being
    // revealed, so the reader gets it in full afterwards.
    const bool revealing = Scrolls() && scrollAmount < 1;
    // The display time leaves out the pauses, so it does not run during one.
    if (!AudioIsPlaying() && !(revealing && !hasAudio) && !pauseGap) endTime -= dt;

    if (revealing && !pauseGap) {
        const int n = Length();
        if (n == 0) {
            StopScrolling();
        } else {
            // scrollAmount is a share of the whole line, hence the division by its length. Speed
            // 50 reveals 25 characters per second: a frame of 0.02 seconds adds half a character,
            // which is 0.02 of a 25-character line.
            scrollAmount += settings.textScrollSpeed * dt * 0.5f / static_cast<float>(n);
            if (scrollAmount >= 1) {
                // Gaps still ahead stop the reveal first.
                if (gapIndex >= 0) {
                    SetPauseGap();
                } else {
                    StopScrolling();
                }
            } else {
                const int count = static_cast<int>(scrollAmount * static_cast<float>(n));
                // Most frames do not complete a further character, and the text is then left as it
                // is.
                if (count != currentCharIndex) ShowUpTo(count);
                if (gapIndex >= 0) {
                    const int gapAt = speechGaps[static_cast<std::size_t>(gapIndex)].characterIndex;
                    // In right-to-left text n - count is the index of the first visible character:
                    // with 10 of 40 shown it is 30, so a gap at 30 has been reached.
                    if (isRTL ? n - count <= gapAt : count >= gapAt) SetPauseGap();
                }
                if (continueIndex >= 0 && (isRTL ? n - count <= continueIndex : count >= continueIndex)) {
                    continueFromSpeech = true;
                    // Cleared so that the continue signal is given once for this point and not
                    // again in each later frame.
                    continueIndex = -1;
                }
            }
        }
    } else if (!Scrolls()) {
        if (gapIndex >= 0) {
            const SpeechGap& gap = speechGaps[static_cast<std::size_t>(gapIndex)];
            ShowUpTo(gap.characterIndex);
            if (!pauseGap) SetPauseGap();
        } else {
            ShowUpTo(Length());
            // The delay set by InitSpeech starts to run once no gap is left. A continue point at
            // character 0 needs no delay and signals at once.
            if (continueIndex > 0) {
                continueTime -= dt;
                if (continueTime <= 0) {
                    continueFromSpeech = true;
                    continueIndex = -1;
                }
            } else if (continueIndex == 0) {
                continueFromSpeech = true;
                continueIndex = -1;
            }
        }
    }

    // The line stays until both times have run out, whichever is longer, and while it stands at a
    // gap.
    if (endTime > 0 || minDisplayTime > 0 || pauseGap) return;
    if (settings.displayForever) {
        if (isBackground) {
            // Display-forever covers foreground lines; background speech still ends by its time. A
            // foreground line stays on screen, and just its talking animation is stopped once the
            // voice is done.
            EndMessage(false);
        } else if (!AudioIsPlaying() && !settings.playAnimationForever) {
            SoundServices::StopTalking(speaker);
        }
        return;
    }
    if (!speaker && settings.displayNarrationForever) return;
    EndMessage(false);
}

void Speech::EndMessage(bool forceOff) {
    // A held line outlasts even a forced end: it signals that the game may go on and returns with
    // text and voice untouched.
    if (holdForever) {
        continueFromSpeech = true;
        return;
    }
    endTime = 0;
    isSkippable = false;
    SoundServices::StopTalking(speaker);
    StopAudio();
    if (!forceOff && gapIndex >= 0) {
        // A line with gaps left moves to the next one and stays.
        pauseGap = false;
        isSkippable = true;
        ++gapIndex;
        if (gapIndex >= static_cast<int>(speechGaps.size())) gapIndex = -1;
        return;
    }
    // Cleared before the handler is called, so the line already counts as over when the volumes
    // are updated.
    isAlive = false;
    if (StateHandler* handler = ViriZeredoz::stateHandler()) handler->UpdateAllMaxVolumes();
}

}  // namespace Kelv
