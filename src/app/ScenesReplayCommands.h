#pragma once

namespace app {

// Adds the scene replay commands to the replay table (idempotent):
//   expect scene NAME   the active scene's name
void RegisterScenesReplayCommands();

}  // namespace app
