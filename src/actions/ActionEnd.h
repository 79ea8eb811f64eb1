#pragma once
// Where a list goes after an action: the ending the action chose.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Ref.h"

namespace Kelv {

class Action;
class ActionListAsset;
class Cutscene;

// Stored as an integer in design data and save text.
enum class ResultAction : int { Continue = 0, Stop = 1, Skip = 2, RunCutscene = 3 };
BOOST_DESCRIBE_ENUM(ResultAction, Continue, Stop, Skip, RunCutscene)

// skipAction -10 is the run marker of Action::lastResult: "not ended since the last reset".
struct ActionEnd {
    static constexpr int kRunMarker = -10;

    ResultAction resultAction = ResultAction::Continue;
    int skipAction = -1;
    // The target by reference; wins over skipAction while it is still in the list. Never read
    // from design data (a target is named by index there).
    Action* skipActionActual = nullptr;
    engine::Ref<Cutscene> linkedCutscene;
    ActionListAsset* linkedAsset = nullptr;

    // The asset to run for RunCutscene: none when the ending is followed by a scene list, which
    // runs linkedCutscene instead.
    ActionListAsset* LinkedAssetIn(bool sceneList) const { return sceneList ? nullptr : linkedAsset; }

    ActionEnd() = default;
    // Continue, with this skip index and no links.
    explicit ActionEnd(int skipIndex) : skipAction(skipIndex) {}
};

BOOST_DESCRIBE_STRUCT(ActionEnd, (), (resultAction, skipAction, linkedCutscene, linkedAsset))

}  // namespace Kelv
