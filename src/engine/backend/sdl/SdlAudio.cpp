/*
 * Plays decoded sound files on a fixed set of mixer channels, either directly through Play or by
 * working off the audio sources' requests in Apply. Play finds or decodes the chunk, starts it on
 * a free channel and marks the channel as owned by no source; Apply then writes the source's id
 * over that mark, and ChannelOf uses it to find the channel for later requests. Loops started
 * mid-clip depend on Apply being called regularly, since it is what restarts them from the
 * beginning.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "engine/Log.h"
#include "engine/backend/sdl/SystemSetUp.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

namespace engine {

struct SdlAudio::State {
    struct Chunk {
        const AudioClip* clip = nullptr;
        std::string path;
        Mix_Chunk* chunk = nullptr;  // null: the file could not be decoded
    };
    std::vector<Chunk> chunks;
    std::set<std::string> reported;
    // The source each channel was last started for (0: none). A new start overwrites it, so a
    // source never reaches a channel handed on to another.
    std::array<int, kChannels> owner{};
    // A channel started mid-clip plays a view into its chunk; a looping one then restarts the
    // whole chunk (loopAfter) when the view has run out.
    std::array<Mix_Chunk, kChannels> views{};
    std::array<Mix_Chunk*, kChannels> loopAfter{};

    // Bytes into a decoded chunk for `seconds`, whole sample frames, kept inside the chunk.
    static Uint32 OffsetBytes(const Mix_Chunk& chunk, double seconds) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // The negated test also turns NaN into offset 0. At 44100 Hz in 16-bit stereo a frame is 4
        // bytes, so 0.5 seconds gives 22050 frames, or 88200 bytes. Cutting inside a frame would
        // swap channels or split samples.
        if (!(seconds > 0) || Mix_QuerySpec(&frequency, &format, &channels) == 0) return 0;
        const Uint32 frameBytes = static_cast<Uint32>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
        if (frameBytes == 0) return 0;
        const double frames = seconds * frequency;
        const Uint32 available = chunk.alen / frameBytes;
        // A start at or past the end yields all whole frames, which leaves Play nothing to put in
        // the view. Comparing as double first also keeps a huge time from overflowing the cast.
        if (frames >= available) return available * frameBytes;
        return static_cast<Uint32>(frames) * frameBytes;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        for (const Chunk& c : chunks) {
            // Both address and path must match, so a clip at a reused address, or one whose path
            // has changed, is decoded afresh.
            if (c.clip == &clip && c.path == clip.path()) return c.chunk;
        }
        Chunk c{&clip, clip.path(), Mix_LoadWAV(clip.path().c_str())};
        if (!c.chunk && reported.insert(c.path).second) {
            Log::Warning("cannot play the sound '" + c.path + "' (" + Mix_GetError() + ")");
        }
        // Failures are stored too, as a null chunk, so a bad file is not read again at every play.
        chunks.push_back(c);
        return c.chunk;
    }
};

SdlAudio::SdlAudio() : state(std::make_unique<State>()) {}

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    [[maybe_unused]] SystemSetUp setUp;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device (") + Mix_GetError() + ")";
        // Only the subsystem was started so far, and no SdlAudio exists whose destructor would
        // undo it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    // Halting comes first because views point into the chunks' buffers: Mix_FreeChunk stops
    // channels playing that very chunk, but does not know a view of it.
    Mix_HaltChannel(-1);
    for (State::Chunk& c : state->chunks) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::Play(const AudioClip& clip, float volume, bool loop, double startSeconds) {
    Mix_Chunk* chunk = state->ChunkFor(clip);
    if (!chunk) return -1;
    const Uint32 offset = State::OffsetBytes(*chunk, startSeconds);
    int channel = -1;
    if (offset == 0) {
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return -1;
        state->loopAfter[static_cast<std::size_t>(channel)] = nullptr;
    } else {
        // The view must be in place before the mixer thread reads it: take a free channel first.
        channel = Mix_GroupAvailable(-1);
        if (channel < 0) return -1;
        Mix_Chunk& view = state->views[static_cast<std::size_t>(channel)];
        // The leading 0 marks the buffer as not owned by the view; it stays the property of the
        // cached chunk.
        view = Mix_Chunk{0, chunk->abuf + offset, chunk->alen - offset, chunk->volume};
        if (Mix_PlayChannel(channel, &view, 0) < 0) return -1;
        state->loopAfter[static_cast<std::size_t>(channel)] = loop ? chunk : nullptr;
    }
    const float v = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN: silent
    // Adding 0.5 rounds to the nearest of the mixer's steps: with a maximum of 128, a volume of
    // 0.7 gives 90.1 and is set as 90.
    Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
    state->owner[static_cast<std::size_t>(channel)] = 0;
    return channel;
}

int SdlAudio::ChannelOf(int source) const {
    if (source == 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch) {
        // Mix_Playing also counts paused channels, so a held source is still found and can be
        // resumed.
        if (state->owner[static_cast<std::size_t>(ch)] == source && Mix_Playing(ch) != 0) return ch;
    }
    return -1;
}

void SdlAudio::Apply(const std::vector<AudioRequest>& requests) {
    // Restarts come before the requests, so a stop or volume change of this frame acts on the
    // restarted loop. The channel keeps its volume and owner; from here the mixer repeats the
    // whole chunk by itself, so the mark is cleared.
    for (int ch = 0; ch < kChannels; ++ch) {
        Mix_Chunk*& whole = state->loopAfter[static_cast<std::size_t>(ch)];
        if (whole && Mix_Playing(ch) == 0) {
            if (Mix_PlayChannel(ch, whole, -1) < 0) state->owner[static_cast<std::size_t>(ch)] = 0;
            whole = nullptr;
        }
    }
    for (const AudioRequest& r : requests) {
        const int channel = ChannelOf(r.source);
        switch (r.kind) {
            case AudioRequestKind::Play: {
                if (channel >= 0) {
                    Mix_HaltChannel(channel);
                    // Without this the next Apply would take the halted channel for a view that
                    // ran out, and start the loop again.
                    state->loopAfter[static_cast<std::size_t>(channel)] = nullptr;
                }
                if (!r.clip) break;
                const int started = Play(*r.clip, r.volume, r.loop, r.startSeconds);
                if (started >= 0) state->owner[static_cast<std::size_t>(started)] = r.source;
                break;
            }
            case AudioRequestKind::Stop:
                if (channel >= 0) {
                    Mix_HaltChannel(channel);
                    state->loopAfter[static_cast<std::size_t>(channel)] = nullptr;
                }
                break;
            case AudioRequestKind::Pause:
                if (channel >= 0) Mix_Pause(channel);
                break;
            case AudioRequestKind::Resume:
                if (channel >= 0) Mix_Resume(channel);
                break;
            case AudioRequestKind::Volume:
                if (channel >= 0) {
                    const float v = r.volume >= 0 ? std::min(r.volume, 1.0f) : 0.0f;
                    Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
                }
                break;
        }
    }
}

// The range check matters because Mix_Playing(-1) counts all playing channels instead of asking
// about one.
bool SdlAudio::IsPlaying(int channel) const { return channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0; }

void SdlAudio::Stop(int channel) {
    if (channel >= 0 && channel < kChannels) Mix_HaltChannel(channel);
}

void SdlAudio::StopAll() { Mix_HaltChannel(-1); }

// Clips whose decoding failed count as well.
std::size_t SdlAudio::cachedClips() const { return state->chunks.size(); }

}  // namespace engine
