/*
 * Adds a command that writes the current frame to a PNG file and logs its path and size. The file
 * name is tested by the command's argument check, apart from the drawing, so the handler can take
 * the extension as given.
 */
#include "app/ScreenshotReplayCommands.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Log.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/media/Screen.h"

namespace app {

using engine::Log;
using engine::OffscreenRenderer;
using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayContext;
using engine::ReplayOutcome;
using engine::Screen;

namespace {

bool EndsWithPng(const std::string& path) {
    // Five characters is the shortest name with something before the extension: "a.png" passes and
    // ".png" does not.
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 4);
    // Lowercases a copy of the tail, so "A.PNG" passes too. The unsigned char parameter matters,
    // as tolower is undefined for negative values other than EOF.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Refuses an empty name inside a folder, such as "shots/.png".
    return tail == ".png" && path[path.size() - 5] != '/';
}

ReplayOutcome Screenshot(ReplayContext&, const ReplayCall& call) {
    const std::string& path = call.args[0].text;
    std::string error;
    if (!OffscreenRenderer::SaveCurrentFrame(path, &error)) return ReplayOutcome::Failed(error);
    // Reached only after the file was written, so the log entry never announces a failed
    // screenshot.
    Log::Info("screenshot " + path + " (" + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) +
              ")");
    return ReplayOutcome::Ok();
}

}  // namespace

void RegisterScreenshotReplayCommands() {
    if (engine::FindReplayCommand({"screenshot"})) return;
    engine::RegisterReplayCommand({"screenshot",
                                   {{ReplayArg::Word}},
                                   "screenshot FILE.png",
                                   [](const ReplayCall& call) -> std::string {
                                       if (EndsWithPng(call.args[0].text)) return {};
                                       return "FILE must be a .png file, got " + call.args[0].text;
                                   },
                                   Screenshot});
}

}  // namespace app
