#pragma once
// The action lists' replay commands:
//   expect running NAME true|false   a list (by its object's name) or a copy of the asset NAME
//                                    is registered and running
//   skip                             skips the blocking lists, as the end-cutscene input does

namespace app {

// Idempotent.
void RegisterActionsReplayCommands();

}  // namespace app
