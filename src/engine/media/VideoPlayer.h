#pragma once
// VideoPlayer: plays a VideoClip into a texture of its own (the only output; a UI image or
// background shows that texture).
//
// Decided, the same in every backend:
// - Time: a playing video follows scaled game time, so a paused game (time scale 0) freezes it
//   where it is and it goes on when the game does (a movie shown while the game pauses would
//   otherwise run on behind the pause menu with nobody there to answer it).
// - Preparing takes one frame: Prepare() (or Play() on an unprepared player) makes the picture
//   texture; the player reads as prepared at the next frame, when prepareCompleted fires.
//   Play() on an unprepared player starts once it is prepared.
// - Stop() ends playback, rewinds to 0 and discards the preparation (isPrepared false, no
//   texture); Pause() keeps both.
// - A non-looping clip stops playing when its length has passed (isPlaying false; it stays
//   prepared, at its end); a looping one wraps.
// - Without a clip nothing prepares or plays.
//
// Full-screen movies from a file (PlayFullScreen) hold the game until they end; there is no
// decoder, so they end at once everywhere; the calls are kept for tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/Component.h"

namespace engine {

class Texture;
class VideoClip;

enum class VideoRenderMode : int { APIOnly = 0, RenderTexture = 1 };
BOOST_DESCRIBE_ENUM(VideoRenderMode, APIOnly, RenderTexture)
enum class FullScreenMovieControlMode : int { CancelOnInput = 0, Hidden = 1 };

class VideoPlayer final : public Component {
public:
    using PreparedHandler = std::function<void(VideoPlayer&)>;

    VideoClip* clip = nullptr;
    bool playOnAwake = true;
    bool isLooping = false;
    VideoRenderMode renderMode = VideoRenderMode::APIOnly;

    VideoPlayer();
    // A copy (an instantiated template) takes the settings, not the playback.
    VideoPlayer(const VideoPlayer& other);
    VideoPlayer& operator=(const VideoPlayer&) = delete;
    ~VideoPlayer() override;

    void Prepare();
    bool isPrepared() const { return prepared; }
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing; }
    bool isPaused() const { return prepared && !playing && !playWhenPrepared; }
    double time() const { return seconds; }
    void SetTime(double t);
    std::int64_t frame() const;
    void SetFrame(std::int64_t f);
    // The picture (null until prepared).
    Texture* texture() const { return picture.get(); }

    // Called once per completed preparation; the returned id unsubscribes.
    int SubscribePrepareCompleted(PreparedHandler handler);
    void UnsubscribePrepareCompleted(int id);

    static void PlayFullScreen(const std::string& path, FullScreenMovieControlMode mode);
    // The paths played full screen since the engine started.
    static const std::vector<std::string>& FullScreenMoviesPlayed();

    void Start() override;
    void Update() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(VideoPlayer, (), (clip, playOnAwake, isLooping, renderMode), (), ())

private:
    std::unique_ptr<Texture> picture;
    bool preparing = false;
    bool prepared = false;
    bool playing = false;
    bool playWhenPrepared = false;
    double seconds = 0;
    int nextHandlerId = 1;
    std::vector<std::pair<int, PreparedHandler>> preparedHandlers;

    double Length() const;
};

}  // namespace engine
