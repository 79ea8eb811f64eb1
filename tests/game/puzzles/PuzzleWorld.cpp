/*
 * Builds the room that the puzzle tests play in and counts which action lists they run.
 * Construction registers the types, sets up the managers and variables, then loads a scene whose
 * builder creates the canvas. Pieces and labels hang under that canvas, so they can be made only
 * once the scene is built. Counts are kept by list name in one static map shared by all worlds,
 * and each new world empties it.
 */
#include "PuzzleWorld.h"

#include "actions/ActionRegistration.h"
#include "actions/RuntimeActionList.h"
#include "actions/VariableActions.h"
#include "core/CoreTypes.h"
#include "core/GlobalVariables.h"
#include "core/References.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/media/Canvas.h"
#include "game/puzzles/PuzzlesTypes.h"
#include "support/FrameworkServices.h"

namespace puzzle_test {

using engine::Resources;

std::map<std::string, int>& ActionTally::Runs() {
    static std::map<std::string, int> runs;
    return runs;
}

float ActionTally::Run() {
    ++Runs()[tag];
    return 0;
}

// Runs before the world member is constructed, because `registered` is declared ahead of it in the
// class.
PuzzleWorld::Registered::Registered() {
    Kelv::RegisterFrameworkTypes();
    RegisterPuzzlesTypes();
    Kelv::RegisterAction<ActionTally>("ActionTally");
    ActionTally::Runs().clear();
}

PuzzleWorld::PuzzleWorld() {
    using namespace Kelv;
    References* references = test::EmplaceManagers();
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 37})
        references->variablesManager->vars.Add(GVar(id, VariableType::Boolean));

    test::AddPersistentServices(*Resources::CreateTemplate("PersistentEngine")->root());
    Resources::CreateTemplate("RuntimeActionList")->root()->AddComponent<RuntimeActionList>();

    engine::SceneManager::SetBuildList({"Room"});
    // The builder captures this and fills in `canvas`, so the object must stay at its address
    // while the builder can run.
    engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        test::CreateMainCamera(scene);
        canvas = engine::GameObject::Create("Canvas", &scene);
        canvas->AddComponent<engine::Canvas>();
        return true;
    });
    engine::SceneManager::LoadScene("Room");
    Step(2);
}

Kelv::ActionListAsset* PuzzleWorld::Counted(const std::string& name) {
    auto* asset = Resources::Emplace<Kelv::ActionListAsset>(name);
    asset->actionListType = Kelv::ActionListType::RunInBackground;
    // Lets a list start again while an earlier run is still going, so quick taps are each counted.
    asset->canRunMultipleInstances = true;
    auto tally = std::make_unique<ActionTally>();
    tally->tag = name;
    asset->actions.push_back(std::move(tally));
    return asset;
}

Kelv::ActionListAsset* PuzzleWorld::Setting(const std::string& name, int variableID) {
    Kelv::ActionListAsset* asset = Counted(name);
    auto set = std::make_unique<Kelv::ActionVarSet>();
    set->variableID = variableID;
    set->boolValue = Kelv::BoolValue::True;
    // Goes in front of the tally, so the variable is already true when the run is counted.
    asset->actions.insert(asset->actions.begin(), std::move(set));
    return asset;
}

// Looks the name up without inserting it; a list that never ran gives 0.
int PuzzleWorld::Runs(const std::string& name) {
    auto it = ActionTally::Runs().find(name);
    return it == ActionTally::Runs().end() ? 0 : it->second;
}

void PuzzleWorld::SetBool(int variableID, bool value) { Kelv::GlobalVariables::SetBooleanValue(variableID, value); }

bool PuzzleWorld::GetBool(int variableID) { return Kelv::GlobalVariables::GetBooleanValue(variableID); }

// The piece is parented to the canvas, so calling this while `canvas` is null is not allowed.
engine::RectTransform* PuzzleWorld::Piece(const std::string& name, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&canvas->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    go->AddComponent<engine::Image>();
    return rt;
}

engine::Text* PuzzleWorld::Label(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&canvas->transform(), false);
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<engine::Text>();
}

}  // namespace puzzle_test
