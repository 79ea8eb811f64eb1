#pragma once
// How a timed change runs from start to end (stored as an integer in design data).

namespace Kelv {

enum class MoveMethod : int { Linear = 0, Smooth = 1, Curved = 2, EaseIn = 3, EaseOut = 4, CustomCurve = 5 };

}  // namespace Kelv
