#pragma once
// Why a scene was (re)entered: a save game loaded into this or another scene, a player switch,
// or neither. Carried by EventManager's OnAfterChangeScene and kept by the save system.

namespace Kelv {

enum class LoadingGame : int { No = 0, InSameScene = 1, InNewScene = 2, JustSwitchingPlayer = 3 };

}  // namespace Kelv
