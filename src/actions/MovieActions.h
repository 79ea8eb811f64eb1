#pragma once
// "Play movie clip": plays, pauses, stops or prepares a video on a scene's video player, or
// plays a movie file full screen.
//
// - A waiting play ends on the first check after the clip has finished, and stops the player.
//   A looping clip cannot be waited for: a warning names it and the action ends at once.
// - The skip input is one slot of the player's input service: a play with canSkip writes its
//   key there, the input clears it when pressed, and the action that wrote it ends when it reads
//   it cleared. A later movie that clears or takes the slot over leaves an earlier one waiting
//   for its clip to end instead of reading the cleared slot as its own skip.
// - With pauseWithGame the video is paused while the game state is Paused and played again after.
//   The video player runs on game time, so a game paused by its time scale alone freezes the
//   video too (the runner does not call a waiting action then, unless the list runs in real time).

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"

namespace Kelv {

enum class MovieClipType : int { FullScreen = 0, OnMaterial = 1, VideoPlayer = 2 };
BOOST_DESCRIBE_ENUM(MovieClipType, FullScreen, OnMaterial, VideoPlayer)
enum class MovieMaterialMethod : int { PlayMovie = 0, PauseMovie = 1, StopMovie = 2 };
BOOST_DESCRIBE_ENUM(MovieMaterialMethod, PlayMovie, PauseMovie, StopMovie)

class ActionMovie : public Action {
public:
    MovieClipType movieClipType = MovieClipType::VideoPlayer;
    MovieMaterialMethod movieMaterialMethod = MovieMaterialMethod::PlayMovie;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::VideoPlayer> runtimeVideoPlayer;
    int videoPlayerParameterID = -1;
    int videoPlayerConstantID = 0;
    bool prepareOnly = false;
    bool pauseWithGame = false;
    engine::VideoClip* newClip = nullptr;
    bool isPaused = false;
    std::string filePath;
    std::string skipKey;
    bool canSkip = false;

    ActionMovie();
    KELV_ACTION_CLONE(ActionMovie)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    // The end state, as a skip leaves it.
    void OnComplete();

    BOOST_DESCRIBE_CLASS(ActionMovie, (Action),
                         (movieClipType, movieMaterialMethod, videoPlayer, videoPlayerParameterID,
                          videoPlayerConstantID, prepareOnly, pauseWithGame, newClip, filePath, skipKey, canSkip),
                         (), ())

private:
    float RunVideoPlayer(engine::VideoPlayer& player);
    float WaitForVideoPlayer(engine::VideoPlayer& player);
    bool holdsSkipSlot = false;
};

// Registers "Play movie clip" for design data. Idempotent.
void RegisterMovieActions();

}  // namespace Kelv
