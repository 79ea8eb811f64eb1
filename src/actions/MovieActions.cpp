#include "actions/MovieActions.h"

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/KelvDebug.h"
#include "engine/loader/Checker.h"

namespace Kelv {

namespace {

void VideoUnavailable() { KelvDebug::NotAvailableYet("Playing videos (the engine's video player and full-screen movies)"); }

}  // namespace

ActionMovie::ActionMovie() {
    category = ActionCategory::Engine;
    title = "Play movie clip";
}

void ActionMovie::AssignValues(ParameterList* parameters) {
    runtimeVideoPlayer = AssignFile(parameters, videoPlayerParameterID, videoPlayerConstantID, videoPlayer.Get());
    isPaused = false;
}

float ActionMovie::Run() {
    isRunning = false;
    VideoUnavailable();
    return 0;
}

void ActionMovie::Skip() { VideoUnavailable(); }

void RegisterMovieActions() {
    RegisterAction<ActionMovie>("ActionMovie")
        .Summary("Play movie clip: plays, pauses, stops or prepares a video player's clip, or a movie full screen.")
        .Rule([](const ActionMovie& a, engine::loader::Checker& check) {
            if (a.movieClipType == MovieClipType::VideoPlayer && a.videoPlayerParameterID < 0)
                DataRules::ConstantIDExists(check, "videoPlayerConstantID", a.videoPlayerConstantID);
            if (a.movieClipType != MovieClipType::VideoPlayer && a.filePath.empty())
                check.Problem("filePath", "expected the movie file to play full screen");
            if (a.canSkip && a.skipKey.empty()) check.Problem("skipKey", "expected the named input that skips");
        });
}

}  // namespace Kelv
