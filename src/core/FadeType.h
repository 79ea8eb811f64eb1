#pragma once
// Which way a fade runs, for screen fades and sound fades alike (stored as an integer).

namespace Kelv {

enum class FadeType : int { fadeIn = 0, fadeOut = 1 };

}  // namespace Kelv
