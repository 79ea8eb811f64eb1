/*
 * Registers replay checks on the main camera and on single objects: place, size, attachment,
 * shake, fade, alpha and drag value. The handlers read state and run no frames, so a script must
 * let time pass by other commands before it checks a movement or a fade. Camera checks start from
 * ViriZeredoz and object checks from the test driver's lookup by path; a failed lookup has its own
 * message, apart from a wrong value. Numbers are compared through Near, and a mismatch returns the
 * value that was found.
 */
#include "app/CameraReplayCommands.h"

#include <cmath>
#include <string>

#include "camera/MainCamera.h"
#include "camera/_Camera.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Transform.h"
#include "engine/backend/headless/ReplayScript.h"
#include "engine/backend/headless/TestDriver.h"
#include "engine/media/Camera.h"
#include "engine/media/Graphic.h"
#include "engine/media/SpriteRenderer.h"
#include "motion/Moveable_Drag.h"

namespace app {

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

// The difference allowed either way for positions, camera size and drag values. With 2 expected,
// 2.005 passes and 2.02 fails.
constexpr double kPlaceTolerance = 0.01;
// Alpha gets twice the room of a position: with 0.5 expected, 0.49 passes and 0.47 fails.
constexpr double kFadeTolerance = 0.02;

// Formats a position for failure messages, in the X Y order in which the commands take it.
std::string Pair(float x, float y) { return "(" + engine::FormatFloat(x) + ", " + engine::FormatFloat(y) + ")"; }

// The difference counts in both directions. A value that is not a number fails, since a comparison
// with NaN is false.
bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

void RegisterCameraReplayCommands() {
    // One command stands for the whole set: if "expect fade" is known, the others were registered
    // with it and the call ends here. The guard works only as long as that command is registered
    // in this function under these words.
    if (engine::FindReplayCommand({"expect", "fade"})) return;
    engine::RegisterReplayCommand(ReplayCommand{"expect camera",
                                                {{ReplayArg::Number, ReplayArg::Number}},
                                                "expect camera X Y",
                                                nullptr,
                                                [](ReplayContext&, const ReplayCall& call) {
                                                    const Kelv::MainCamera* camera = Kelv::ViriZeredoz::mainCamera();
                                                    if (!camera) return ReplayOutcome::Failed("no main camera");
                                                    const engine::Vector3 at = camera->transform().position();
                                                    // Both axes must be within the tolerance on their
                                                    // own. The camera's z is not looked at, so a change
                                                    // in depth alone does not fail the command.
                                                    if (Near(at.x, call.args[0].number, kPlaceTolerance) &&
                                                        Near(at.y, call.args[1].number, kPlaceTolerance)) {
                                                        return ReplayOutcome::Ok();
                                                    }
                                                    return ReplayOutcome::Failed(Pair(at.x, at.y));
                                                }});
    engine::RegisterReplayCommand(
        ReplayCommand{"expect camera size",
                      {{ReplayArg::Number}},
                      "expect camera size SIZE",
                      nullptr,
                      [](ReplayContext&, const ReplayCall& call) {
                          Kelv::MainCamera* camera = Kelv::ViriZeredoz::mainCamera();
                          // No main camera and a main camera without a camera component both leave
                          // this null, which is why one message covers the two.
                          const engine::Camera* view = camera ? camera->GetCamera() : nullptr;
                          if (!view) return ReplayOutcome::Failed("no main camera with a camera component");
                          if (Near(view->orthographicSize, call.args[0].number, kPlaceTolerance))
                              return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(engine::FormatFloat(view->orthographicSize));
                      }});
    engine::RegisterReplayCommand(ReplayCommand{
        "expect camera attached",
        {{ReplayArg::Word}},
        "expect camera attached PATH|none",
        nullptr,
        [](ReplayContext& context, const ReplayCall& call) {
            const Kelv::MainCamera* camera = Kelv::ViriZeredoz::mainCamera();
            if (!camera) return ReplayOutcome::Failed("no main camera");
            // Null is a valid state here and means that no camera is attached; it is not an error
            // until it is compared with what the script wants.
            const Kelv::_Camera* attached = camera->attachedCamera.Get();
            const std::string& wanted = call.args[0].text;
            // Handled before the path lookup so that the word is not searched for as an object. It
            // passes when nothing is attached and otherwise fails with the name of the attached
            // camera's object.
            if (wanted == "none") {
                return attached ? ReplayOutcome::Failed(attached->gameObject().GetName()) : ReplayOutcome::Ok();
            }
            const engine::GameObject* object = context.driver.FindObject(wanted);
            if (!object) return ReplayOutcome::Failed("no object at " + wanted);
            // Compares the objects themselves and not their names, so two cameras that share a
            // name under different parents are told apart.
            if (attached && &attached->gameObject() == object) return ReplayOutcome::Ok();
            return ReplayOutcome::Failed(attached ? attached->gameObject().GetName() : "none");
        }});
    engine::RegisterReplayCommand(ReplayCommand{"expect camera shaking",
                                                {{ReplayArg::Bool}},
                                                "expect camera shaking true|false",
                                                nullptr,
                                                [](ReplayContext&, const ReplayCall& call) {
                                                    const Kelv::MainCamera* camera = Kelv::ViriZeredoz::mainCamera();
                                                    if (!camera) return ReplayOutcome::Failed("no main camera");
                                                    // The argument is the wanted state, so false checks
                                                    // that the camera is still.
                                                    if (camera->IsShaking() == call.args[0].boolean)
                                                        return ReplayOutcome::Ok();
                                                    return ReplayOutcome::Failed(camera->IsShaking() ? "shaking"
                                                                                                     : "still");
                                                }});
    engine::RegisterReplayCommand(
        ReplayCommand{"expect fade",
                      {{ReplayArg::Number}},
                      "expect fade ALPHA",
                      [](const ReplayCall& call) -> std::string {
                          const double alpha = call.args[0].number;
                          // Both ends are allowed, so 0 and 1 pass while 1.5 and -0.1 are refused
                          // with the text as the script wrote it. Writing the test as what is
                          // accepted also refuses NaN.
                          if (alpha >= 0 && alpha <= 1) return {};
                          return "ALPHA must be between 0 and 1, got " + call.args[0].text;
                      },
                      [](ReplayContext&, const ReplayCall& call) {
                          const Kelv::MainCamera* camera = Kelv::ViriZeredoz::mainCamera();
                          if (!camera) return ReplayOutcome::Failed("no main camera");
                          // The tolerance applies to the ends as well: with 1 expected, a fade
                          // that has reached 0.99 already passes.
                          if (Near(camera->GetFadeAlpha(), call.args[0].number, kFadeTolerance))
                              return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(engine::FormatFloat(camera->GetFadeAlpha()));
                      }});
    engine::RegisterReplayCommand(
        ReplayCommand{"expect alpha",
                      {{ReplayArg::Word, ReplayArg::Number}},
                      "expect alpha PATH ALPHA",
                      nullptr,
                      [](ReplayContext& context, const ReplayCall& call) {
                          const std::string& path = call.args[0].text;
                          const engine::GameObject* object = context.driver.FindObject(path);
                          if (!object) return ReplayOutcome::Failed("no object at " + path);
                          // Points at the colour inside whichever component is found, so that one
                          // comparison below serves both kinds. If it is still null after the two
                          // lookups, the object has neither.
                          const engine::Color* colour = nullptr;
                          // The sprite is looked for first, so on an object with both components
                          // the graphic's colour is not checked.
                          if (const auto* sprite = object->GetComponent<engine::SpriteRenderer>()) {
                              colour = &sprite->color;
                          } else if (const auto* graphic = object->GetComponent<engine::Graphic>()) {
                              colour = &graphic->color;
                          }
                          if (!colour) return ReplayOutcome::Failed(path + " draws no sprite or UI graphic");
                          // This is the component's own alpha. That of a parent is not multiplied
                          // in, so an object can pass with 1 under a parent that is faded out.
                          if (Near(colour->a, call.args[1].number, kFadeTolerance)) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(engine::FormatFloat(colour->a));
                      }});
    engine::RegisterReplayCommand(ReplayCommand{"expect position",
                                                {{ReplayArg::Word, ReplayArg::Number, ReplayArg::Number}},
                                                "expect position PATH X Y",
                                                nullptr,
                                                [](ReplayContext& context, const ReplayCall& call) {
                                                    const std::string& path = call.args[0].text;
                                                    const engine::GameObject* object = context.driver.FindObject(path);
                                                    if (!object) return ReplayOutcome::Failed("no object at " + path);
                                                    const engine::Vector3 at = object->transform().position();
                                                    // The same rule as for the camera: x and y each
                                                    // within the tolerance, z left out. For an expected
                                                    // 3 -1, an object at 3.004 and -1 passes, and one at
                                                    // 3.02 and -1 fails.
                                                    if (Near(at.x, call.args[1].number, kPlaceTolerance) &&
                                                        Near(at.y, call.args[2].number, kPlaceTolerance)) {
                                                        return ReplayOutcome::Ok();
                                                    }
                                                    return ReplayOutcome::Failed(Pair(at.x, at.y));
                                                }});
    engine::RegisterReplayCommand(
        ReplayCommand{"expect along",
                      {{ReplayArg::Word, ReplayArg::Number}},
                      "expect along PATH VALUE",
                      nullptr,
                      [](ReplayContext& context, const ReplayCall& call) {
                          const std::string& path = call.args[0].text;
                          const engine::GameObject* object = context.driver.FindObject(path);
                          if (!object) return ReplayOutcome::Failed("no object at " + path);
                          const auto* drag = object->GetComponent<Kelv::Moveable_Drag>();
                          // Kept apart from the missing object above, so that the message tells a
                          // wrong path from an object that cannot be dragged.
                          if (!drag) return ReplayOutcome::Failed(path + " has no Moveable_Drag");
                          // VALUE is on the scale that TotalValue returns; nothing is converted
                          // here, and the failure message shows the same quantity.
                          if (Near(drag->TotalValue(), call.args[1].number, kPlaceTolerance)) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed(engine::FormatFloat(drag->TotalValue()));
                      }});
}

}  // namespace app
