/*
 * Adds five replay commands for action lists and what they change: one skips a cutscene, the other
 * four compare game state with the script's arguments. The handlers read arguments by position, in
 * the order in which the registration lists their types. They look the state up anew at each call,
 * and a failed comparison returns the value that was found so the script's log shows both sides.
 * RegisterActionsReplayCommands ties the words, argument types and handlers together.
 */
#include "app/ActionsReplayCommands.h"

#include <string>

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "scenes/SceneChanger.h"
#include "sound/Conversation.h"
#include "engine/backend/headless/ReplayScript.h"

namespace app {

using namespace Kelv;

namespace {

// An entry that is registered but not running matches nothing. After that either name is enough:
// the list object's own, or the asset's where the entry has one, so a script can use the asset's
// name whatever its running copy is called.
bool Matches(const ActiveList& entry, const std::string& name) {
    if (!entry.IsRunning()) return false;
    if (entry.actionList->GetName() == name) return true;
    return entry.actionListAsset && entry.actionListAsset->GetName() == name;
}

// Looks through the scene's lists and then the asset lists, stopping at the first match. A manager
// that does not exist counts as having no lists, so the answer is then false and not an error.
bool IsRunning(const std::string& name) {
    if (ActionListManager* scene = ViriZeredoz::actionListManager()) {
        for (const ActiveListPtr& entry : scene->activeLists) {
            if (Matches(*entry, name)) return true;
        }
    }
    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) {
        for (const ActiveListPtr& entry : assets->activeLists) {
            if (Matches(*entry, name)) return true;
        }
    }
    return false;
}

engine::ReplayOutcome ExpectRunning(engine::ReplayContext&, const engine::ReplayCall& call) {
    const bool running = IsRunning(call.args[0].text);
    // The second argument is the wanted state: with false the command passes when no running list
    // has the name, which includes a name that matches no list at all.
    if (running == call.args[1].boolean) return engine::ReplayOutcome::Ok();
    return engine::ReplayOutcome::Failed(running ? "true" : "false");
}

engine::ReplayOutcome SkipCutscene(engine::ReplayContext&, const engine::ReplayCall&) {
    ActionListManager* scene = ViriZeredoz::actionListManager();
    if (!scene) return engine::ReplayOutcome::Failed("no ActionListManager in the scene");
    scene->EndCutscene();
    return engine::ReplayOutcome::Ok();
}

engine::ReplayOutcome ExpectObjects(engine::ReplayContext&, const engine::ReplayCall& call) {
    const std::string& name = call.args[0].text;
    std::int64_t count = 0;
    for (std::size_t i = 0, n = engine::detail::ObjectCount(); i < n; ++i) {
        const engine::GameObject* object = engine::detail::ObjectAt(i);
        // The name must match exactly. If three objects pass both tests and the script asks for 2,
        // the command fails with "3"; asking for 0 checks that none is left.
        if (engine::detail::Findable(*object, false, nullptr) && object->GetName() == name) ++count;
    }
    if (count == call.args[1].integer) return engine::ReplayOutcome::Ok();
    return engine::ReplayOutcome::Failed(engine::FormatInt(count));
}

engine::ReplayOutcome ExpectPreviousScene(engine::ReplayContext&, const engine::ReplayCall& call) {
    const SceneChanger* changer = ViriZeredoz::sceneChanger();
    // A missing scene changer and an empty record of the previous scene both read as "none", so a
    // script can expect that word before any change.
    const std::string found =
        changer && !changer->previousSceneInfo.IsNull() ? changer->previousSceneInfo.Resolved().name : "none";
    if (found == call.args[0].text) return engine::ReplayOutcome::Ok();
    return engine::ReplayOutcome::Failed(found);
}

engine::ReplayOutcome ExpectOptionChosen(engine::ReplayContext&, const engine::ReplayCall& call) {
    engine::GameObject* object = engine::GameObject::Find(call.args[0].text);
    // A missing object and an object without a Conversation both end as null here and share one
    // message.
    Conversation* conversation = object ? object->GetComponent<Conversation>() : nullptr;
    if (!conversation) return engine::ReplayOutcome::Failed("no conversation " + call.args[0].text);
    const ButtonDialog* option = conversation->GetOptionWithID(static_cast<int>(call.args[1].integer));
    if (!option) return engine::ReplayOutcome::Failed("no option " + call.args[1].text);
    if (option->hasBeenChosen == call.args[2].boolean) return engine::ReplayOutcome::Ok();
    return engine::ReplayOutcome::Failed(option->hasBeenChosen ? "true" : "false");
}

}  // namespace

void RegisterActionsReplayCommands() {
    // The initializer of a local static runs on the first call only, so later calls register
    // nothing. The order of the types in each entry must stay in step with the args indexes in its
    // handler; the nullptr is the place for an argument check, which these commands do without.
    static const bool registered = [] {
        using A = engine::ReplayArg;
        engine::RegisterReplayCommand(
            {"expect running", {{A::Word, A::Bool}}, "expect running NAME true|false", nullptr, ExpectRunning});
        engine::RegisterReplayCommand({"skip", {{}}, "skip", nullptr, SkipCutscene});
        engine::RegisterReplayCommand(
            {"expect objects", {{A::Word, A::Int}}, "expect objects NAME N", nullptr, ExpectObjects});
        engine::RegisterReplayCommand({"expect previous scene", {{A::Word}}, "expect previous scene NAME|none", nullptr,
                                       ExpectPreviousScene});
        engine::RegisterReplayCommand({"expect option chosen", {{A::Word, A::Int, A::Bool}},
                                       "expect option chosen CONVERSATION ID true|false", nullptr, ExpectOptionChosen});
        return true;
    }();
    (void)registered;
}

}  // namespace app
