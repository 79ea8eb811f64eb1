#pragma once

namespace app {

// Adds the core's replay commands to the replay table (idempotent):
//   expect state Normal|Cutscene|DialogOptions|Paused   the state handler's game state
//   expect var ID VALUE     the global variable's displayed value (GVar::GetValue) equals VALUE
//   set var ID VALUE        sets a global variable from text through its typed setter
//                           (clamped, change event when it changed), then uploads it
void RegisterCoreReplayCommands();

}  // namespace app
