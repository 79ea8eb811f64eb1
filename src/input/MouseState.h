#pragma once
// The click state of the pointer, stored as an integer. A reader that acts on a click resets it
// to Normal so no later reader in the same frame acts on it again.

namespace Kelv {

enum class MouseState : int { Normal = 0, SingleClick = 1, RightClick = 2, DoubleClick = 3, HeldDown = 4, LetGo = 5 };

}  // namespace Kelv
