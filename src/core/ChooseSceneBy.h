#pragma once
// How a scene is named in design data: by build-list number or by name.

namespace Kelv {

enum class ChooseSceneBy : int { Number = 0, Name = 1 };

}  // namespace Kelv
