#pragma once
// "Play movie clip": plays, pauses, stops or prepares a video on a scene's video player, or
// plays a movie file full screen.
//
// The engine has no video surface yet: the action says so once in the log and ends at once, so
// a list that waits on it goes on. Its fields are read and checked as they will be used.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Kelv {

enum class MovieClipType : int { FullScreen = 0, OnMaterial = 1, VideoPlayer = 2 };
BOOST_DESCRIBE_ENUM(MovieClipType, FullScreen, OnMaterial, VideoPlayer)
enum class MovieMaterialMethod : int { PlayMovie = 0, PauseMovie = 1, StopMovie = 2 };
BOOST_DESCRIBE_ENUM(MovieMaterialMethod, PlayMovie, PauseMovie, StopMovie)

class ActionMovie : public Action {
public:
    MovieClipType movieClipType = MovieClipType::VideoPlayer;
    MovieMaterialMethod movieMaterialMethod = MovieMaterialMethod::PlayMovie;
    engine::Ref<engine::GameObject> videoPlayer;
    engine::Ref<engine::GameObject> runtimeVideoPlayer;
    int videoPlayerParameterID = -1;
    int videoPlayerConstantID = 0;
    bool prepareOnly = false;
    bool pauseWithGame = false;
    bool isPaused = false;
    std::string filePath;
    std::string skipKey;
    bool canSkip = false;

    ActionMovie();
    KELV_ACTION_CLONE(ActionMovie)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionMovie, (Action),
                         (movieClipType, movieMaterialMethod, videoPlayer, videoPlayerParameterID,
                          videoPlayerConstantID, prepareOnly, pauseWithGame, filePath, skipKey, canSkip),
                         (), ())
};

// Registers "Play movie clip" for design data. Idempotent.
void RegisterMovieActions();

}  // namespace Kelv
