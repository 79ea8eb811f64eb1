#pragma once
// A headless world with the framework running one room, global boolean variables 1-9 and 37
// (all false), and helpers that build puzzle pieces in code: UI elements on a canvas and
// action-list assets whose runs are counted.

#include <map>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "actions/ActionListAsset.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Image.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Text.h"

namespace puzzle_test {

// Done at once; counts the runs of the list it belongs to, by the list's name.
class ActionTally : public Kelv::Action {
public:
    std::string tag;
    ActionTally() { title = "Tally"; }
    KELV_ACTION_CLONE(ActionTally)
    float Run() override;
    static std::map<std::string, int>& Runs();
    BOOST_DESCRIBE_CLASS(ActionTally, (Kelv::Action), (tag), (), ())
};

class PuzzleWorld {
public:
    PuzzleWorld();

    engine::TestDriver& driver() { return world.driver(); }
    void Step(int frames = 1) { driver().Run(frames); }

    // An asset whose every run counts under its name (Runs(name)).
    static Kelv::ActionListAsset* Counted(const std::string& name);
    // An asset that sets global boolean `variableID` to true, then counts its run.
    static Kelv::ActionListAsset* Setting(const std::string& name, int variableID);
    static int Runs(const std::string& name);

    static void SetBool(int variableID, bool value);
    static bool GetBool(int variableID);

    // A UI element under the room's canvas, with an Image (and a Text when asked).
    engine::RectTransform* Piece(const std::string& name, engine::Vector2 size = {100, 100});
    engine::Text* Label(const std::string& name);

private:
    struct Registered {
        Registered();
    } registered;

public:
    engine::HeadlessWorld world;
    engine::GameObject* canvas = nullptr;
};

}  // namespace puzzle_test
