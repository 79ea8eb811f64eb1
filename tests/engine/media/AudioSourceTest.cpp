/*
 * Checks playback of a source in two ways: by the state and position it reports after each frame,
 * and by the requests it queues for the audio backend. No sound device is needed, because the
 * position moves with engine steps of fixed length and TakeRequests hands over the queue and
 * empties it. SetUp runs one frame and drains that queue, so a test sees only its own requests.
 * The global pause and the time scale are static state shared by the tests, so a test that changes
 * them midway must put them back.
 */
#include "engine/media/AudioSource.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MediaTestSupport.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"

namespace {

using engine::AudioRequest;
using engine::AudioRequestKind;
using engine::AudioSource;

// A step of 1/8 s and a clip of exactly four of them keep every sum exact.
constexpr float kSourceStep = 0.125f;

class AudioSourceTest : public media_test::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        go = engine::GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
        source->clip = &clip;
        Frames(1);  // the first frame has no time step
        // Empties the queue, which is static and not tied to this source, so that later counts and
        // indexes start from zero.
        AudioSource::TakeRequests();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Step(kSourceStep);
    }

    static std::vector<AudioRequestKind> Kinds(const std::vector<AudioRequest>& requests) {
        std::vector<AudioRequestKind> out;
        for (const AudioRequest& r : requests) out.push_back(r.kind);
        return out;
    }

    // 500 samples at 1000 per second last 0.5 s, so one step advances the position by 125 samples
    // and the fourth step reaches the end.
    engine::AudioClip clip{"half", "audio/half.wav", 1, 1000, 500};  // 0.5 s
    engine::GameObject* go = nullptr;
    AudioSource* source = nullptr;
};

struct ScriptCase {
    const char* name;
    // One character per frame, acted on before that frame: P play, S stop, H pause, U unpause,
    // G / g global pause on / off, Z / N time scale 0 / 1, '.' nothing.
    const char* script;
    // isPlaying() after each frame.
    const char* playing;
    // Position in seconds after the last frame. It is 0 once the clip has ended or been stopped,
    // and the held position while paused.
    float timeAtEnd;
    bool loop = false;
    bool withClip = true;
    bool ignoreListenerPause = false;
};

TEST_F(AudioSourceTest, PlaybackFollowsFramesAtAFixedStep) {
    // In "P...." the position goes 0.125, 0.25, 0.375 and then 0.5, which ends playback, hence
    // three ones. The loop runs six frames, 0.75 s, and wraps once to 0.25. With "P.H.U.." the two
    // held frames add nothing, so the clip resumes at 0.25 and has one more playing frame before
    // the end.
    const ScriptCase cases[] = {
        {"plays its length once", "P....", "11100", 0},
        {"a loop wraps and plays on", "P.....", "111111", 0.25f, true},
        {"stop ends and rewinds", "P.S..", "11000", 0},
        {"pause holds the position", "P.H..", "11000", 0.25f},
        {"unpause resumes where it held", "P.H.U..", "1100100", 0},
        {"play again starts over", "P..P....", "11111100", 0},
        {"no clip never plays", "P...", "0000", 0, false, false},
        {"pause and unpause do nothing while stopped", "H.U.", "0000", 0},
        {"time scale 0 holds it playing", "PZ...N..", "11111110", 0},
        {"the global pause holds it playing", "P.G..g..", "11111100", 0},
        {"a source ignoring the global pause plays on", "P.G..g..", "11100000", 0, false, true, true},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The source is shared by the cases, and some leave it playing or paused partway. Stop
        // rewinds it, so the next script starts from 0.
        source->Stop();
        source->loop = c.loop;
        source->clip = c.withClip ? &clip : nullptr;
        source->ignoreListenerPause = c.ignoreListenerPause;
        std::string got;
        for (const char* p = c.script; *p; ++p) {
            switch (*p) {
                case 'P': source->Play(); break;
                case 'S': source->Stop(); break;
                case 'H': source->Pause(); break;
                case 'U': source->UnPause(); break;
                case 'G': AudioSource::SetGlobalPause(true); break;
                case 'g': AudioSource::SetGlobalPause(false); break;
                case 'Z': engine::Time::SetTimeScale(0); break;
                case 'N': engine::Time::SetTimeScale(1); break;
                default: break;
            }
            // Play takes effect before any frame runs, and without a clip it leaves the source
            // stopped.
            if (*p == 'P') {
                EXPECT_EQ(source->isPlaying(), c.withClip) << "straight after Play";
            }
            Frames(1);
            got += source->isPlaying() ? '1' : '0';
        }
        EXPECT_EQ(got, c.playing);
        EXPECT_FLOAT_EQ(source->time(), c.timeAtEnd);
        // Both settings outlive the source's Stop, so a case that leaves one changed would hold
        // the next case still.
        AudioSource::SetGlobalPause(false);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(AudioSourceTest, PlayedInsideAFrameIsPlayingAtOnceAndStartsAdvancingNextFrame) {
    bool seen = false;
    eng.AddHook(engine::FramePhase::Update, [&] {
        // The frame in SetUp was number 1, so the hook acts in the first frame of this test and
        // does nothing in later ones.
        if (engine::Time::frameCount() != 2) return;
        source->Play();
        seen = source->isPlaying();
    });
    Frames(1);
    EXPECT_TRUE(seen);
    // The frame in which Play was called adds no time, so the end comes four frames later, not
    // three.
    EXPECT_FLOAT_EQ(source->time(), 0);
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TimeIsClampedToTheClip) {
    // The range is 0 to the clip's length of 0.5 s. NaN becomes 0 instead of spreading into later
    // sums.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1, 0}, {9, 0.5f}, {std::nanf(""), 0}};
    for (const auto& [set, expected] : cases) {
        source->SetTime(set);
        EXPECT_FLOAT_EQ(source->time(), expected) << set;
    }
    // Set while stopped, it is where the next Play starts.
    source->SetTime(0.25f);
    source->Play();
    Frames(1);
    // Play keeps the position set beforehand: 0.25 + 0.125 = 0.375. One more step reaches 0.5 and
    // ends the clip.
    EXPECT_FLOAT_EQ(source->time(), 0.375f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    source->clip = nullptr;
    source->SetTime(0.25f);
    // Without a clip there is no length to clamp to, so the position reads 0.
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, StopsWhenDisabledAndWhenDestroyedWithItsObject) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // refused while disabled
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    source->Play();
    AudioSource::TakeRequests();

    // The handle turns false when the source is destroyed. The raw pointers go and source dangle
    // from then on and must not be used in the rest of the test.
    const engine::Ref<AudioSource> handle(source);
    engine::Object::Destroy(go);
    Frames(1);
    EXPECT_FALSE(handle);
    const std::vector<AudioRequest> requests = AudioSource::TakeRequests();
    // The call to back() below needs at least one element, so the test ends here if the list is
    // empty.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().kind, AudioRequestKind::Stop);
    // The runtime no longer reaches the freed source (the sanitizers would say so).
    AudioSource::SetGlobalPause(true);
    Frames(2);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsEnabled) {
    engine::GameObject* other = engine::GameObject::Create("Ambience");
    // Made inactive before the component is added, so that the source is first enabled only after
    // its clip and playOnAwake are set.
    other->SetActive(false);
    auto* s = other->AddComponent<AudioSource>();
    s->clip = &clip;
    s->playOnAwake = true;
    other->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    other->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    other->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, RequestsTellTheBackendWhatToPlay) {
    source->volume = 0.5f;
    source->loop = true;
    source->Play();
    source->Pause();
    source->UnPause();
    // Mute is a plain field, so writing it queues nothing by itself. The next frame notices that
    // the effective volume changed and sends one Volume request with 0, which is r[3] below.
    source->mute = true;
    Frames(1);
    // The global pause reaches the backend as an ordinary Pause and Resume for the playing source,
    // with no request kind of its own.
    AudioSource::SetGlobalPause(true);
    AudioSource::SetGlobalPause(false);
    source->Stop();
    const std::vector<AudioRequest> r = AudioSource::TakeRequests();
    EXPECT_EQ(Kinds(r),
              (std::vector<AudioRequestKind>{AudioRequestKind::Play, AudioRequestKind::Pause, AudioRequestKind::Resume,
                                             AudioRequestKind::Volume, AudioRequestKind::Pause,
                                             AudioRequestKind::Resume, AudioRequestKind::Stop}));
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].source, source->GetInstanceID());
    EXPECT_EQ(r[0].clip, &clip);
    EXPECT_TRUE(r[0].loop);
    EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(r[3].volume, 0);
    EXPECT_TRUE(AudioSource::TakeRequests().empty());
}

TEST_F(AudioSourceTest, RequestsNobodyTakesAreDropped) {
    // Fifty rounds queue at least fifty Play requests. Without the dropping, a program with no
    // backend would grow the queue forever.
    for (int i = 0; i < 50; ++i) {
        source->Play();
        Frames(1);
    }
    // This frame's and the last frame's requests at most.
    EXPECT_LE(AudioSource::TakeRequests().size(), 2u);
}

TEST_F(AudioSourceTest, GlobalPauseIsClearedWithTheEngine) {
    AudioSource::SetGlobalPause(true);
    EXPECT_TRUE(AudioSource::GlobalPause());
    {
        // The check runs while the outer engine is still alive, so it is the creation of an engine
        // that clears the flag.
        engine::Engine other;
        EXPECT_FALSE(AudioSource::GlobalPause());
    }
}

TEST_F(AudioSourceTest, PlayClipAtPointLeavesAfterTheClipsLength) {
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {}), nullptr);
    AudioSource* shot = AudioSource::PlayClipAtPoint(&clip, {1, 2, 3}, 0.25f);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_FLOAT_EQ(shot->volume, 0.25f);
    EXPECT_EQ(shot->transform().position(), engine::Vector3(1, 2, 3));
    // Follows the temporary object, since shot itself dangles once the object is gone. The fourth
    // step reaches 0.5 s, the clip's length, and removes it.
    const engine::Ref<engine::GameObject> holder(&shot->gameObject());
    Frames(3);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(shot->isPlaying());
    Frames(1);
    EXPECT_FALSE(holder);
}

TEST_F(AudioSourceTest, ACopyStartsSilentAndMethodsAreCallableByName) {
    source->volume = 0.75f;
    source->Play();
    // The copy takes over the fields, here volume and clip, but not the playback state of the
    // original, which is playing at this moment.
    engine::GameObject* copy = engine::Object::Instantiate(*go);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_FLOAT_EQ(copied->volume, 0.75f);
    EXPECT_EQ(copied->clip, &clip);

    // Call looks the method up by its name and returns true when it was found; the state checks
    // show that it really ran.
    EXPECT_TRUE(engine::TypeRegistry::Call(*copied, "Play"));
    EXPECT_TRUE(copied->isPlaying());
    EXPECT_TRUE(engine::TypeRegistry::Call(*copied, "Pause"));
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_TRUE(engine::TypeRegistry::Call(*copied, "UnPause"));
    EXPECT_TRUE(copied->isPlaying());
    EXPECT_TRUE(engine::TypeRegistry::Call(*copied, "Stop"));
    EXPECT_FALSE(copied->isPlaying());
}

TEST_F(AudioSourceTest, PositionInSamplesIsClampedAndCarriedToTheBackend) {
    const std::pair<int, int> cases[] = {{250, 250}, {-5, 0}, {900, 500}};
    for (const auto& [set, expected] : cases) {
        source->SetTimeSamples(set);
        EXPECT_EQ(source->timeSamples(), expected) << set;
    }
    source->SetTimeSamples(125);
    source->Play();
    const std::vector<AudioRequest> r = AudioSource::TakeRequests();
    ASSERT_FALSE(r.empty());
    // Sample 125 at 1000 samples per second is 0.125 s. The request carries the start position, so
    // the backend can begin partway through the clip.
    EXPECT_DOUBLE_EQ(r[0].startSeconds, 0.125);
    Frames(1);
    EXPECT_EQ(source->timeSamples(), 250);
    source->clip = nullptr;
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSourceTest, ADelayedStartCountsAsPlayingAndStopCancelsIt) {
    source->PlayDelayed(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(AudioSource::TakeRequests().empty()) << "nothing sounds during the delay";
    // The delay of 0.25 s takes two steps, and the Play request appears only when it has run out.
    Frames(2);
    std::vector<AudioRequest> r = AudioSource::TakeRequests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kind, AudioRequestKind::Play);
    Frames(3);  // started inside the second frame's Media phase, it advances from the next
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->PlayDelayed(0.25f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Three frames last longer than the delay, so a start that Stop had failed to cancel would
    // show here.
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OutputDataIsTheClipBeforeThePositionScaledByVolume) {
    std::vector<float> ramp(500);
    // Each sample holds its own index divided by 1000, so a value read back tells which sample it
    // came from.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    clip.SetData(ramp);
    // Filled with 9, so that a 0 found afterwards must have been written by the call.
    float out[4] = {9, 9, 9, 9};
    source->GetOutputData(out, 4);
    EXPECT_EQ(out[0], 0) << "silent while stopped";
    source->volume = 0.5f;
    source->Play();
    Frames(1);  // position 125
    // Four values ending just before position 125 are samples 121 to 124, oldest first. At
    // position 2 the window covers -2 to 1, so the first two entries have no sample behind them.
    source->GetOutputData(out, 4);
    EXPECT_FLOAT_EQ(out[3], 0.124f * 0.5f);
    EXPECT_FLOAT_EQ(out[0], 0.121f * 0.5f);
    source->SetTimeSamples(2);  // before the clip start reads 0
    source->GetOutputData(out, 4);
    EXPECT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[3], 0.001f * 0.5f);
}

TEST_F(AudioSourceTest, AMixerGroupScalesWhatTheBackendHears) {
    engine::AudioMixer mixer;
    mixer.groups = {{"music", -6.0206f}};
    mixer.exposedParameters = {{"musicVolume", "music"}};
    source->outputAudioMixerGroup = mixer.FindGroup("music");
    EXPECT_NEAR(source->EffectiveVolume(), 0.5f, 1e-4);
    source->Play();
    Frames(1);
    // Drops the Play request, so that the change of the group's level is the single request left
    // to check.
    AudioSource::TakeRequests();
    ASSERT_TRUE(mixer.SetFloat("musicVolume", engine::AudioMixer::kMinDecibels));
    Frames(1);
    const std::vector<AudioRequest> r = AudioSource::TakeRequests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kind, AudioRequestKind::Volume);
    // The floor level gives a gain of exactly 0, so an exact comparison is right here.
    EXPECT_EQ(r[0].volume, 0);
    source->outputAudioMixerGroup = nullptr;  // the mixer here dies before the source
}

}  // namespace
