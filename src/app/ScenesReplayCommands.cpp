/*
 * Adds one check to the replay table, which compares the name of the scene active when the command
 * runs with the name given in the script.
 */
#include "app/ScenesReplayCommands.h"

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/ReplayScript.h"

namespace app {

void RegisterScenesReplayCommands() {
    engine::RegisterReplayCommand(engine::ReplayCommand{"expect scene",
                                                        {{engine::ReplayArg::Word}},
                                                        "expect scene NAME",
                                                        {},
                                                        [](engine::ReplayContext&, const engine::ReplayCall& call) {
                                                            const std::string& active =
                                                                engine::SceneManager::GetActiveScene().name();
                                                            // The comparison is exact and case-sensitive, so
                                                            // with a scene "Room" active, "room" fails.
                                                            if (active == call.args[0].text)
                                                                return engine::ReplayOutcome::Ok();
                                                            // Reports the scene that is active instead; the
                                                            // quotes keep an empty name visible.
                                                            return engine::ReplayOutcome::Failed("\"" + active + "\"");
                                                        }});
}

}  // namespace app
