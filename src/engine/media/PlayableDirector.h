#pragma once
// PlayableDirector: plays a TimelineAsset in its scene. While playing, it advances on scaled
// game time in its Update (so a wait of duration - time in game time matches) and evaluates
// every track that has a registered mixer: the mixer gets, per clip of the track, its weight,
// local time, duration, whether it plays now, and its data.
//
// Decided, the same in every backend:
// - Wrap modes at the end: Hold keeps playing at the last moment (state Playing); Loop wraps;
//   None stops there (time kept at the end).
// - Stop() keeps the time as it is (so "set the time, stop" leaves it there), evaluates the
//   tracks once at that time and tells each mixer that the graph stopped; replacing the
//   timeline while playing does the same first.
// - Evaluate() evaluates at the present time without playing.
// - Bindings are per output track, by index: a scene object or none. Binding a component binds
//   its object. Exposed references (name -> scene object) are resolved when the graph is built
//   (Play), from `references`.
// - Mixers are made per track when the graph is built, by track type, from factories
//   registered class-wide; a track whose type has no mixer is not evaluated.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;
class PlayableDirector;
class TimelineAsset;
struct TimelineClip;

enum class DirectorWrapMode : int { Hold = 0, Loop = 1, None = 2 };
BOOST_DESCRIBE_ENUM(DirectorWrapMode, Hold, Loop, None)
enum class PlayState : int { Paused = 0, Playing = 1 };

struct ExposedReference {
    std::string name;
    Ref<GameObject> value;
    BOOST_DESCRIBE_CLASS(ExposedReference, (), (name, value), (), ())
};

// One clip as a mixer sees it in one evaluation.
struct TimelineMixInput {
    const TimelineClip* clip = nullptr;
    GameObject* exposed = nullptr;  // the clip's exposed reference, resolved (null: none)
    float weight = 0;
    double localTime = 0;
    double duration = 0;
    bool playing = false;
};

class TimelineTrackMixer {
public:
    virtual ~TimelineTrackMixer() = default;
    virtual void ProcessFrame(PlayableDirector& director, std::size_t track,
                              const std::vector<TimelineMixInput>& inputs) = 0;
    // The director stopped, or its timeline was replaced.
    virtual void OnGraphStop(PlayableDirector& /*director*/, std::size_t /*track*/) {}
};

class PlayableDirector final : public Component {
public:
    using MixerFactory = std::function<std::unique_ptr<TimelineTrackMixer>()>;

    TimelineAsset* playableAsset = nullptr;
    bool playOnAwake = false;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    std::vector<Ref<GameObject>> bindings;
    std::vector<ExposedReference> references;

    PlayableDirector() = default;
    // A copy (an instantiated template) takes the settings, not the playback.
    PlayableDirector(const PlayableDirector& other);
    PlayableDirector& operator=(const PlayableDirector&) = delete;
    ~PlayableDirector() override;

    void Play();
    void Play(TimelineAsset* asset);
    void Pause();
    void Resume();
    void Stop();
    void Evaluate();
    PlayState state() const { return playing ? PlayState::Playing : PlayState::Paused; }
    bool isPlaying() const { return playing; }
    double time() const { return seconds; }
    void SetTime(double t) { seconds = t; }
    double duration() const;
    // Replaces the timeline (stopping the graph of the old one); bindings stay by index.
    void SetPlayableAsset(TimelineAsset* asset);

    GameObject* GetGenericBinding(std::size_t track) const;
    void SetGenericBinding(std::size_t track, Object* value);
    GameObject* ResolveExposed(const std::string& name) const;

    static void RegisterTrackMixer(std::string trackType, MixerFactory factory);

    void Start() override;
    void Update() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(PlayableDirector, (), (playableAsset, playOnAwake, extrapolationMode, bindings, references),
                         (), ())

private:
    struct TrackGraph {
        std::unique_ptr<TimelineTrackMixer> mixer;
        std::vector<TimelineMixInput> inputs;
    };
    std::vector<TrackGraph> graph;
    bool graphBuilt = false;
    bool playing = false;
    double seconds = 0;

    void BuildGraph();
    void StopGraph();
    void EvaluateGraph();
};

}  // namespace engine
