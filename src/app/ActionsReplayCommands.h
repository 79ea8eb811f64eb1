#pragma once
// The action lists' replay commands:
//   expect running NAME true|false   a list (by its object's name) or a copy of the asset NAME
//                                    is registered and running
//   skip                             skips the blocking lists, as the end-cutscene input does
//   expect objects NAME N            N active scene objects are named NAME (copies added or
//                                    removed by lists)
//   expect previous scene NAME|none  the scene the player left last ("none" before any change)

namespace app {

// Idempotent.
void RegisterActionsReplayCommands();

}  // namespace app
