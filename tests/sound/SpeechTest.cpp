/*
 * Starts spoken lines through `Dialog` and checks their text, timing, events and effect on other
 * sounds. Each fixture test begins inside a cutscene, with 0.1 s of display time per character and
 * a scroll speed of 20. Lines live in the dialog's `speechList`, so a test that starts several in
 * a row kills them between cases to keep one from affecting the next. Expected frame counts come
 * from these settings and the quarter-second step. Handlers added to the `EventManager` events are
 * cleared by the test that added them.
 */
#include "sound/Speech.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundWorld.h"
#include "actions/Cutscene.h"
#include "core/EventManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "motion/Char.h"
#include "options/Options.h"
#include "sound/Dialog.h"
#include "sound/Sound.h"
#include "sound/SpeechActions.h"
#include "sound/SpeechManager.h"

namespace Kelv::test {
namespace {

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings().screenTimeFactor = 0.1f;
        settings().textScrollSpeed = 20;
        // The player's volumes at full, so ducked levels below are the sound objects' own.
        if (Options::optionsData) Options::optionsData->sfxVolume = Options::optionsData->musicVolume = 1;
        // Blocking lines: a scripted cutscene runs.
        ViriZeredoz::stateHandler()->StartCutscene();
    }
    // Runs before the `world` member is destroyed, so the state handler is still there to end the
    // cutscene.
    void TearDown() override { ViriZeredoz::stateHandler()->EndCutscene(); }
    static SpeechManager& settings() { return *ViriZeredoz::speechManager(); }
    static Dialog& dialog() { return *ViriZeredoz::dialog(); }
    Speech* Say(const std::string& text, Char* speaker = nullptr) { return dialog().StartDialog(speaker, text); }
    // Frames until the line is gone (at most `limit`).
    int FramesUntilGone(const Speech* speech, int limit = 400) {
        // The pointer is compared and not followed, because the line may already have been
        // destroyed. A line gone at the call gives 0, and one that outlasts the loop gives
        // `limit`.
        for (int i = 0; i < limit; ++i) {
            bool live = false;
            for (const auto& s : dialog().speechList) live = live || s.get() == speech;
            if (!live) return i;
            world.Step();
        }
        return limit;
    }

    SoundWorld world;
};

TEST_F(SpeechTest, DisplayTimeFollowsTheLengthAndHasAFloor) {
    struct Case {
        const char* name;
        std::string text;
        float endTime;
    };
    // Time is 0.1 s per shown character: "Hello there!" has 12, giving 1.2 s. "Wait here" has 9,
    // less the 1.5 of its pause, giving 0.75 s. A line with nothing to show gets the floor of 0.1
    // s.
    const Case cases[] = {
        {"twelve characters", "Hello there!", 1.2f},
        {"a short line still stays 0.1 s", "Hi", 0.2f},
        {"timed pauses are left out", "Wait[wait:1.5] here", 0.1f * (9 - 1.5f)},
        {"a token-only line", "[wait:9]", 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Speech* s = Say(c.text);
        EXPECT_NEAR(s->endTime, c.endTime, 1e-5);
        dialog().KillDialog(true, true);
    }
}

TEST_F(SpeechTest, TokensAreFoundOnceAndUnclosedOnesStayText) {
    // Set before the line is started, so that "[sfx:door]" is recognised as an event token.
    dialog().speechEventTokenKeys = {"sfx"};
    int asked = 0;
    // The handler holds `asked` by reference, so it is cleared before that local goes out of
    // scope. A final count of 1 shows that the "[sfx:again]" it returned did not trigger a second
    // request.
    EventManager::OnRequestSpeechTokenReplacement.Add([&](Speech*, const std::string&, const std::string&) {
        ++asked;
        return std::string("[sfx:again]");  // a replacement holding a token is not read again
    });
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
        std::size_t gaps;
    };
    // Waits and event tokens each leave a gap in the line; hold and continue are removed from the
    // text without one. An expression token stays as text here because narration has no speaker.
    const Case cases[] = {
        {"narration keeps an expression token", "A [expression:Happy] day", "A [expression:Happy] day", 0},
        {"two waits", "One[wait] two[wait:0.5] three", "One two three", 2},
        {"an unclosed wait is plain text", "Go [wait:2 now", "Go [wait:2 now", 0},
        {"an event token is replaced", "Bang[sfx:door]!", "Bang[sfx:again]!", 1},
        {"hold and continue", "A[continue]B[hold]", "AB", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Speech* s = Say(c.text);
        EXPECT_EQ(s->FullText(), c.shown);
        EXPECT_EQ(s->speechGaps.size(), c.gaps);
        dialog().KillDialog(true, true);
    }
    EXPECT_EQ(asked, 1);
    // "soon" is not a number, yet the token is still removed and leaves its gap.
    const Speech* unreadable = Say("Now[wait:soon] then");
    ASSERT_EQ(unreadable->speechGaps.size(), 1u);
    EXPECT_TRUE(unreadable->speechGaps[0].pauseIsIndefinite) << "an unreadable wait pauses until skipped";
    EventManager::OnRequestSpeechTokenReplacement.Clear();
}

TEST_F(SpeechTest, AScrollingLineRevealsHalfItsSpeedInCharactersPerSecond) {
    settings().scrollNarration = true;
    const std::string forty(40, 'x');
    Speech* s = Say(forty);
    EXPECT_EQ(s->displayText, "");
    world.Step(8);  // 2 s at 10 characters per second
    EXPECT_EQ(s->displayText.size(), 20u);
    // 16 frames are 4 s, just enough for 40 characters at 10 a second.
    world.Step(8);
    EXPECT_EQ(s->displayText, forty);
    EXPECT_FLOAT_EQ(s->scrollAmount, 1);
}

TEST_F(SpeechTest, RightToLeftRevealsTheEndFirst) {
    settings().scrollNarration = true;
    Speech* s = Say("abcdefghij");
    // Set before the first frame, while `displayText` is still empty, so the whole reveal runs
    // from the end of the text.
    s->isRTL = true;
    world.Step(2);  // half a second: 5 characters at 20 per 2 s
    EXPECT_EQ(s->displayText, "fghij");
}

TEST_F(SpeechTest, ASpeedOfZeroShowsAtOnceAndTheLineStillEnds) {
    settings().scrollNarration = true;
    settings().textScrollSpeed = 0;
    const Speech* s = Say("Twelve chars");
    EXPECT_EQ(s->displayText, "Twelve chars");
    EXPECT_EQ(LogCount("Text Scroll Speed must be greater than zero"), 1u);
    // 1.2 s is 4.8 frames, so the line goes on the fifth, with one frame of slack.
    EXPECT_NEAR(FramesUntilGone(s), 5, 1) << "1.2 s at a quarter second a frame";
}

TEST_F(SpeechTest, ATokenOnlyLineScrollsToItsEnd) {
    settings().scrollNarration = true;
    // The text is empty once the token is removed, so there are no characters to count, and the
    // reveal must still report that it is complete.
    const Speech* s = Say("[hold]");
    world.Step(2);
    EXPECT_FLOAT_EQ(s->scrollAmount, 1);
    EXPECT_TRUE(s->continueFromSpeech) << "held lines let a waiting action go on";
    EXPECT_TRUE(s->isAlive) << "and stay";
}

TEST_F(SpeechTest, AWaitPausesTheRevealForItsTime) {
    settings().scrollNarration = true;
    settings().textScrollSpeed = 40;  // 20 characters per second
    int stops = 0, starts = 0;
    EventManager::OnEndSpeechScroll.Add([&](Char*, const std::string&, int) { ++stops; });
    EventManager::OnStartSpeechScroll.Add([&](Char*, const std::string&, int) { ++starts; });
    Speech* s = Say("Wait[wait:1.5] here");
    // One frame could reveal 20 x 0.25 = 5 characters, but the gap after the fourth stops it at
    // "Wait".
    world.Step(1);
    EXPECT_EQ(s->displayText, "Wait");
    EXPECT_TRUE(s->pauseGap);
    world.Step(5);
    EXPECT_TRUE(s->pauseGap) << "1.5 s";
    // The pause began in the first frame and 1.5 s is 6 frames, so it ends in the seventh. The
    // remaining " here" is 5 characters, one frame's worth, so the second stop event comes in that
    // same frame.
    world.Step(1);
    EXPECT_FALSE(s->pauseGap);
    EXPECT_EQ(stops, 2) << "at the pause and where the reveal ends";
    EXPECT_EQ(starts, 2) << "at the start and after the pause";
    EventManager::OnEndSpeechScroll.Clear();
    EventManager::OnStartSpeechScroll.Clear();
}

TEST_F(SpeechTest, ANewLineOfTheSameSpeakerEndsTheOldOne) {
    Speech* first = Say("First");
    Char* ann = engine::GameObject::Create("Ann")->AddComponent<Char>();
    Say("Ann speaks", ann);
    // Both narration lines have a null speaker, so this one replaces "First" and leaves Ann's line
    // alone. Ann's then stands at index 0 and "Second" after it.
    Say("Second");
    ASSERT_EQ(dialog().speechList.size(), 2u);
    EXPECT_NE(dialog().speechList[0].get(), first);
    EXPECT_TRUE(dialog().CharacterIsSpeaking(ann));
    // Narration alone is killed here, so Ann's line is the one left.
    dialog().KillDialog(true, false, SpeechMenuLimit::All, SpeechMenuType::NarrationOnly);
    EXPECT_EQ(dialog().speechList.size(), 1u);
    dialog().KillDialog(true, true);
    EXPECT_TRUE(dialog().speechList.empty());
}

TEST_F(SpeechTest, LinesStartedDuringFreeGameplayAreBackground) {
    ViriZeredoz::stateHandler()->EndCutscene();
    EXPECT_TRUE(Say("Background")->isBackground);
    // Restores the cutscene that `TearDown` ends.
    ViriZeredoz::stateHandler()->StartCutscene();
}

TEST_F(SpeechTest, PlaySpeechWaitsForTheLineAndGoesOnAtItsContinuePoint) {
    struct Case {
        const char* name;
        std::string text;
        bool separate;
        int framesHeld;
    };
    // Twelve characters take 1.2 s, 4.8 frames. The two lines of eight characters take 0.8 s each,
    // plus the second between them: 2.6 s, or 10.4 frames. The double backslash puts a literal
    // backslash and n in the text, which marks the line break.
    const Case cases[] = {
        {"waits for the display time", "Twelve chars", false, 5},
        {"goes on at the hold point", "Go[hold]", false, 1},
        {"each of two lines in turn, a second apart", "Line one\\nLine two", true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().separateLines = c.separate;
        Cutscene& list = *engine::GameObject::Create("List")->AddComponent<Cutscene>();
        auto action = std::make_unique<ActionSpeech>();
        action->messageText = c.text;
        action->multiLineIDs = {};  // a second line without its ID reads -1
        list.actions.push_back(std::move(action));
        list.Interact();
        int held = 0;
        // The cap of 40 frames turns a list that never finishes into a failed check instead of an
        // endless loop.
        while (list.AreActionsRunning() && held < 40) {
            world.Step();
            ++held;
        }
        EXPECT_NEAR(held, c.framesHeld, 1);
        // The held line outlives its action, so it has to be killed before the next case.
        dialog().KillDialog(true, true);
    }
}

TEST_F(SpeechTest, SkippingPlaySpeechEndsEveryLine) {
    ActionSpeech action;
    action.messageText = "Never mind";
    // Run directly, without a list, so the test itself assigns the values before calling `Run`.
    action.AssignValues(nullptr);
    EXPECT_LT(action.Run(), 0);
    Say("Another");
    // "Another" was not started by this action, yet skipping clears it as well.
    action.Skip();
    EXPECT_TRUE(dialog().speechList.empty());
}

TEST_F(SpeechTest, OtherSoundsDuckWhileAVoiceSpeaksAndComeBackAfter) {
    settings().sfxDucking = 0.5f;
    settings().musicDucking = 0.75f;
    engine::AudioClip* voice = SoundWorld::MakeClip("voice3", 5);
    settings().speechAudio = {{3, voice}};
    Sound* effect = SoundWorld::MakeSound("Effect", SoundWorld::MakeClip("hum", 10));
    Sound* tune = SoundWorld::MakeSound("Tune", SoundWorld::MakeClip("tune", 10), SoundType::Music);
    // Brings both sounds to their full level of 1 before the voice starts. Ducking then takes its
    // share off: 1 - 0.5 leaves 0.5 for the effect, and 1 - 0.75 leaves 0.25 for the music.
    effect->SetMaxVolume();
    tune->SetMaxVolume();
    Speech* line = dialog().StartDialog(nullptr, "Hello", false, 3);
    EXPECT_TRUE(line->hasAudio);
    EXPECT_FLOAT_EQ(effect->maxVolume, 0.5f);
    EXPECT_FLOAT_EQ(tune->maxVolume, 0.25f);
    dialog().KillDialog(true, true);
    EXPECT_FLOAT_EQ(effect->maxVolume, 1);
    EXPECT_FLOAT_EQ(tune->maxVolume, 1);
    EXPECT_FALSE(dialog().StartDialog(nullptr, "No voice", false, 4)->hasAudio) << "a line without a clip";
}

// A voice plays at the player's speech volume, and a change reaches a line that is speaking.
TEST_F(SpeechTest, AVoiceFollowsThePlayersSpeechVolume) {
    ASSERT_TRUE(Options::optionsData);
    // Written straight into the options, as no line is speaking yet and the new one picks it up.
    // The later change goes through `SetVolume`, which also updates the source already in use.
    Options::optionsData->speechVolume = 0.4f;
    settings().speechAudio = {{3, SoundWorld::MakeClip("voice3", 5)}};
    Speech* line = dialog().StartDialog(nullptr, "Hello", false, 3);
    ASSERT_TRUE(line->hasAudio && line->audioSource);
    EXPECT_FLOAT_EQ(line->audioSource->volume, 0.4f);
    Options::SetVolume(SoundType::Speech, 0.7f);
    EXPECT_FLOAT_EQ(line->audioSource->volume, 0.7f);
}

// A plain `TEST` without the fixture, so no world is built, and the result is reported as skipped
// rather than passed.
TEST(SpeechMenus, SubtitlesAndOptionsInTheMenus) {
    GTEST_SKIP() << "needs the menus' subtitle and dialogue-option elements";
}

}  // namespace
}  // namespace Kelv::test
