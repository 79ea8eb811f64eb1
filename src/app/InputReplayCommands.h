#pragma once
// Replay commands that look at input and interaction:
//   expect hotspot X Y NAME|none     the hotspot under the screen point (top-left pixels), by
//                                    its object's name
//   expect selected NAME|none        the hotspot the interaction has selected now
//   expect click STATE               this frame's click state (Normal, SingleClick, RightClick,
//                                    DoubleClick, HeldDown, LetGo)
//   expect interacting true|false    a hotspot interaction is being carried out
//   expect highlight PATH STATE      the Highlight at PATH is None, Normal, Flash, Pulse or On
//   expect qte Win|Lose|Running      the quick-time event's outcome, or that one runs

namespace app {

void RegisterInputReplayCommands();

}  // namespace app
