/*
 * Runs playback on a few flags that Update() advances once a frame. Prepare() builds the picture
 * and raises `preparing`; the following Update() turns that into `prepared`, calls the handlers
 * and starts a waiting Play(); later updates add to `seconds` until the clip ends or wraps.
 * Full-screen movies bypass all this and only add their path to a list shared by all players.
 */
#include "engine/media/VideoPlayer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/media/Texture.h"
#include "engine/media/VideoClip.h"

namespace engine {

namespace {

// The list is created on first use and not deleted, so the pointer held by the reset hook stays
// good.
std::vector<std::string>& Played() {
    static std::vector<std::string>* played = [] {
        auto* list = new std::vector<std::string>();
        Engine::AddResetHook([list] { list->clear(); });
        return list;
    }();
    return *played;
}

}  // namespace

// Handlers are left out too, so subscribers of the original hear nothing from the copy.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      clip(other.clip),
      playOnAwake(other.playOnAwake),
      isLooping(other.isLooping),
      renderMode(other.renderMode) {}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::Length() const { return clip ? clip->length : 0; }

void VideoPlayer::Prepare() {
    if (!clip || prepared || preparing) return;
    preparing = true;
    // A clip with a zero or negative size still gets a 1 by 1 picture.
    const int w = std::max(1, clip->width);
    const int h = std::max(1, clip->height);
    std::vector<std::uint8_t> black(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (std::size_t i = 3; i < black.size(); i += 4) black[i] = 255;
    picture = Texture::FromPixels(clip->GetName(), w, h, std::move(black));
}

void VideoPlayer::Play() {
    if (!clip) return;
    if (!prepared) {
        playWhenPrepared = true;
        Prepare();
        return;
    }
    playing = true;
}

void VideoPlayer::Pause() {
    playWhenPrepared = false;
    playing = false;
}

void VideoPlayer::Stop() {
    playing = playWhenPrepared = preparing = prepared = false;
    seconds = 0;
    picture.reset();
}

void VideoPlayer::SetTime(double t) {
    const double length = Length();
    seconds = std::clamp(t, 0.0, length > 0 ? length : 0.0);
}

// The small addend undoes rounding: SetFrame(f) stores f / frameRate, and multiplying back may
// land just under f, which floor would turn into f - 1.
std::int64_t VideoPlayer::frame() const {
    if (!clip || !(clip->frameRate > 0)) return 0;
    return static_cast<std::int64_t>(std::floor(seconds * clip->frameRate + 1e-9));
}

void VideoPlayer::SetFrame(std::int64_t f) {
    if (!clip || !(clip->frameRate > 0)) return;
    SetTime(static_cast<double>(f) / clip->frameRate);
}

int VideoPlayer::SubscribePrepareCompleted(PreparedHandler handler) {
    const int id = nextHandlerId++;
    preparedHandlers.emplace_back(id, std::move(handler));
    return id;
}

void VideoPlayer::UnsubscribePrepareCompleted(int id) {
    std::erase_if(preparedHandlers, [id](const auto& entry) { return entry.first == id; });
}

void VideoPlayer::Start() {
    if (playOnAwake) Play();
}

void VideoPlayer::Update() {
    if (preparing) {
        preparing = false;
        // Set before the handlers run, so a handler calling Play() starts playback directly, while
        // one calling Pause() or Stop() clears `playWhenPrepared` and cancels the waiting start.
        prepared = true;
        // A copy: a handler may unsubscribe itself or others while the event runs.
        const std::vector<std::pair<int, PreparedHandler>> handlers = preparedHandlers;
        for (const auto& entry : handlers) entry.second(*this);
        if (playWhenPrepared) {
            playWhenPrepared = false;
            playing = true;
        }
        return;
    }
    if (!playing) return;
    seconds += Time::deltaTime();
    const double length = Length();
    if (seconds < length) return;
    if (isLooping && length > 0) {
        // Keeps the overshoot: 2.1 seconds into a 2 second clip continues at 0.1. The length check
        // above avoids fmod by zero, so a looping clip of no length stops instead.
        seconds = std::fmod(seconds, length);
        return;
    }
    seconds = length;
    playing = false;
}

void VideoPlayer::OnDisable() { Pause(); }

void VideoPlayer::PlayFullScreen(const std::string& path, FullScreenMovieControlMode) { Played().push_back(path); }

const std::vector<std::string>& VideoPlayer::FullScreenMoviesPlayed() { return Played(); }

}  // namespace engine
