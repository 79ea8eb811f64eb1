#pragma once

namespace app {

// Adds the camera replay commands to the replay table (idempotent):
//   expect camera X Y           the main camera's world position (within 0.01)
//   expect camera size SIZE     its orthographic size (within 0.01)
//   expect camera attached PATH the game camera it follows ("none" for none)
//   expect camera shaking B     whether it shakes
//   expect fade ALPHA           the opacity of the full-screen fade, 0 clear to 1 covered (within 0.02)
//   expect position PATH X Y    an object's world position (within 0.01)
//   expect alpha PATH ALPHA     the opacity of an object's sprite or UI graphic (within 0.02)
void RegisterCameraReplayCommands();

}  // namespace app
