/*
 * Plays, pauses, stops or prepares a clip on a VideoPlayer, or plays a file full screen. Run acts
 * on its first call and, while isRunning is set, uses later calls to see whether the clip is over.
 * A skip arrives through one string on PlayerInput that all movie actions share: RunVideoPlayer
 * writes the key name there, and WaitForVideoPlayer reads an emptied string as the request to
 * skip. slotOwner records which action claimed that string last.
 */
#include "actions/MovieActions.h"

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/GameState.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "input/PlayerInput.h"

namespace Kelv {

namespace {

// Null when there is no PlayerInput; the movie then plays without a skip key. It is looked up at
// each use, so no pointer is kept between calls.
std::string* SkipSlot() {
    PlayerInput* input = ViriZeredoz::playerInput();
    return input ? &input->skipMovieKey : nullptr;
}

// The movie that last cleared or wrote the skip slot: only that one may read a cleared slot as
// its skip (compared, never followed).
const ActionMovie* slotOwner = nullptr;

}  // namespace

ActionMovie::ActionMovie() {
    category = ActionCategory::Engine;
    title = "Play movie clip";
}

void ActionMovie::AssignValues(ParameterList* parameters) {
    runtimeVideoPlayer =
        AssignFile<engine::VideoPlayer>(parameters, videoPlayerParameterID, videoPlayerConstantID, videoPlayer.Get());
    isPaused = false;
}

float ActionMovie::Run() {
    if (movieClipType != MovieClipType::VideoPlayer) {
        // The full-screen branch doesn't poll: the call after the one that started the movie ends
        // the action.
        if (isRunning) {
            isRunning = false;
            return 0;
        }
        if (filePath.empty()) return 0;
        isRunning = true;
        engine::VideoPlayer::PlayFullScreen(filePath, canSkip ? engine::FullScreenMovieControlMode::CancelOnInput
                                                              : engine::FullScreenMovieControlMode::Hidden);
        return defaultPauseTime;
    }
    engine::VideoPlayer* player = runtimeVideoPlayer.Get();
    if (!player) {
        KelvDebug::LogWarning("Cannot play video - no Video Player found!");
        // Cleared here too, since the player can vanish during a wait and the next run must start
        // afresh.
        isRunning = false;
        return 0;
    }
    return isRunning ? WaitForVideoPlayer(*player) : RunVideoPlayer(*player);
}

float ActionMovie::RunVideoPlayer(engine::VideoPlayer& player) {
    // Set up front, so each path below that doesn't wait has to clear it before returning 0.
    isRunning = true;
    holdsSkipSlot = false;
    switch (movieMaterialMethod) {
        case MovieMaterialMethod::StopMovie:
            player.Stop();
            isRunning = false;
            return 0;
        case MovieMaterialMethod::PauseMovie:
            player.Pause();
            isRunning = false;
            return 0;
        case MovieMaterialMethod::PlayMovie: break;
    }
    // Without a new clip the player keeps the one it has.
    if (newClip) player.clip = newClip;
    if (prepareOnly) {
        player.Prepare();
        if (willWait) return defaultPauseTime;
        isRunning = false;
        return 0;
    }
    std::string* slot = SkipSlot();
    // Claimed even by a movie that can't be skipped: an earlier movie still waiting then sees a
    // new owner and doesn't take the cleared string for its own skip.
    if (slot) {
        slot->clear();
        slotOwner = this;
    }
    player.Play();
    // A looping clip has no end to wait for, so the action finishes at once whatever willWait
    // says, and before a skip key is written.
    if (player.isLooping) {
        KelvDebug::LogWarning("Cannot wait for " + player.gameObject().GetName() + " to finish because it is looping!",
                              &player.gameObject());
        isRunning = false;
        return 0;
    }
    if (canSkip && !skipKey.empty() && slot) {
        *slot = skipKey;
        holdsSkipSlot = true;
    }
    if (willWait) return defaultPauseTime;
    isRunning = false;
    return 0;
}

float ActionMovie::WaitForVideoPlayer(engine::VideoPlayer& player) {
    if (prepareOnly) {
        if (!player.isPrepared()) return defaultPauseTime;
        player.Stop();
        isRunning = false;
        return 0;
    }
    if (pauseWithGame) {
        if (GameStateIs(GameState::Paused)) {
            // isPaused is set only if the clip was playing, so resuming the game doesn't start one
            // that had stopped by itself.
            if (player.isPlaying()) {
                player.Pause();
                isPaused = true;
            }
            return defaultPauseTime;
        }
        // Playback has to resume before the end test below, which would take the paused clip for a
        // finished one.
        if (isPaused) {
            isPaused = false;
            player.Play();
        }
    }
    if (holdsSkipSlot) {
        const std::string* slot = SkipSlot();
        // Ownership is tested before emptiness, because a string cleared by another movie says
        // nothing about this one.
        if (slotOwner != this || !slot) {
            holdsSkipSlot = false;  // another movie took the slot over: this one ends with its clip
        } else if (slot->empty()) {
            holdsSkipSlot = false;
            player.Stop();
            isRunning = false;
            return 0;
        }
    }
    // A clip that is still loading isn't playing yet either; without the isPrepared test it would
    // count as finished.
    if (!player.isPrepared() || player.isPlaying()) return defaultPauseTime;
    player.Stop();
    isRunning = false;
    return 0;
}

void ActionMovie::OnComplete() {
    if (movieClipType == MovieClipType::VideoPlayer) {
        engine::VideoPlayer* player = runtimeVideoPlayer.Get();
        if (!player) return;
        if (prepareOnly) {
            player->Prepare();
        } else {
            player->Stop();
        }
    } else if (movieClipType == MovieClipType::OnMaterial && movieMaterialMethod != MovieMaterialMethod::PlayMovie) {
        Run();
    }
}

// A skip doesn't play the clip first: a video player goes straight to its end state, prepared for
// prepareOnly and stopped otherwise.
void ActionMovie::Skip() { OnComplete(); }

void RegisterMovieActions() {
    RegisterAction<ActionMovie>("ActionMovie")
        .Summary("Play movie clip: plays, pauses, stops or prepares a video player's clip, or a movie full screen.")
        .Rule([](const ActionMovie& a, engine::loader::Checker& check) {
            // A player given by parameter is known only at run time, so its constant ID isn't
            // checked.
            if (a.movieClipType == MovieClipType::VideoPlayer && a.videoPlayerParameterID < 0)
                DataRules::ConstantIDExists(check, "videoPlayerConstantID", a.videoPlayerConstantID);
            if (a.movieClipType != MovieClipType::VideoPlayer && a.filePath.empty())
                check.Problem("filePath", "expected the movie file to play full screen");
            if (a.canSkip && a.skipKey.empty()) check.Problem("skipKey", "expected the named input that skips");
        });
}

}  // namespace Kelv
