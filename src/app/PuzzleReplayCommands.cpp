/*
 * Adds two checks to the replay table so that a script can assert what a puzzle object looks like.
 * Each check looks its object up by path through the test driver when the command runs, then
 * compares the live state with the wanted value. A failure reports the state actually found, so
 * the message shows how far off the object was.
 */
#include "app/PuzzleReplayCommands.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Transform.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/media/Graphic.h"
#include "engine/media/SpriteRenderer.h"

namespace app {

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

// What the object shows: "visible", "hidden" (drawable disabled), "inactive" or "nothing to
// draw".
std::string Shown(const engine::GameObject& object) {
    // The order matters: an object switched off in the hierarchy is reported as inactive even if
    // its drawable is enabled. A sprite renderer takes precedence over a graphic when both are
    // present.
    if (!object.activeInHierarchy()) return "inactive";
    const engine::Component* drawable = object.GetComponent<engine::SpriteRenderer>();
    if (!drawable) drawable = object.GetComponent<engine::Graphic>();
    if (!drawable) return "nothing to draw";
    return drawable->enabled() ? "visible" : "hidden";
}

}  // namespace

void RegisterPuzzleReplayCommands() {
    engine::RegisterReplayCommand(
        ReplayCommand{"expect visible",
                      {{ReplayArg::Word, ReplayArg::Bool}},
                      "expect visible PATH true|false",
                      nullptr,
                      [](ReplayContext& context, const ReplayCall& call) {
                          const engine::GameObject* object = context.driver.FindObject(call.args[0].text);
                          if (!object) return ReplayOutcome::Failed("no object at " + call.args[0].text);
                          const std::string shown = Shown(*object);
                          // Anything but "visible" satisfies `false`, including an object with
                          // nothing to draw; a missing object has already failed above, whichever
                          // value was wanted.
                          if ((shown == "visible") == call.args[1].boolean) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(shown);
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect angle",
                      {{ReplayArg::Word, ReplayArg::Number}},
                      "expect angle PATH DEGREES",
                      nullptr,
                      [](ReplayContext& context, const ReplayCall& call) {
                          const engine::GameObject* object = context.driver.FindObject(call.args[0].text);
                          if (!object) return ReplayOutcome::Failed("no object at " + call.args[0].text);
                          const float angle = object->transform().localEulerAngles().z;
                          // Brings any finite DEGREES into [0, 360): -90 becomes 270 and 450
                          // becomes 90. The inner fmod keeps the sign of its input, hence the
                          // added turn and the second fmod.
                          const double wanted = std::fmod(std::fmod(call.args[1].number, 360.0) + 360.0, 360.0);
                          double diff = std::fabs(angle - wanted);
                          // Takes the shorter way round the circle, so an angle of 359.995 against
                          // a wanted 0 differs by 0.005 and passes.
                          diff = std::fmin(diff, 360.0 - diff);
                          if (diff <= 0.01) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(engine::FormatFloat(angle) + " degrees");
                      }});
}

}  // namespace app
