/*
 * Carries out the scene actions of an action list: switching scene, adding or removing one, going
 * back, and testing a scene or one of its attributes. Where a type has AssignValues, it resolves
 * list parameters into the fields that the later steps read. The Run methods pass requests to the
 * SceneChanger and return 0 when finished, or a pause time when they need another pass, with
 * isRunning telling the passes apart. The End methods decide whether the list goes on or stops.
 * RegisterSceneActions ties each type to its name and to a rule that checks its authored data.
 */
#include "scenes/SceneActions.h"

#include <string>

#include "actions/ActionRegistration.h"
#include "actions/Cutscene.h"
#include "actions/DataRules.h"
#include "actions/VariableActions.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TextUtil.h"
#include "engine/loader/Checker.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneInfo.h"
#include "scenes/SceneSettings.h"
#include "scenes/SubScene.h"

namespace Kelv {

// ---- Switch ----

ActionScene::ActionScene() {
    category = ActionCategory::Scene;
    title = "Switch";
    description = "Moves the Player to a new scene.";
}

// The results overwrite sceneNumber and sceneName themselves, so the later steps need not know
// whether a parameter was used. The marker goes into a separate runtime reference, and the
// authored one is kept.
void ActionScene::AssignValues(ParameterList* parameters) {
    sceneNumber = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    sceneName = AssignString(parameters, sceneNameParameterID, sceneName);
    runtimeRelativeMarker = AssignFile(parameters, relativeMarkerParameterID, relativeMarkerID, relativeMarker.Get());
}

// Takes one pass or two. Without the overlay, or for a pure preload, the scene changes at once;
// otherwise the first pass only sets isRunning and returns the pause, and the second clears it and
// makes the change.
float ActionScene::Run() {
    // A preload with relativePosition set counts as a real change here, in ChangeScene and in End,
    // so the three tests have to stay in step.
    if (!assignScreenOverlay || (onlyPreload && !relativePosition)) {
        ChangeScene();
        return 0;
    }
    if (!isRunning) {
        // The exit overlay (the last frame kept on screen) comes with the main camera's fades.
        isRunning = true;
        return defaultPauseTime;
    }
    isRunning = false;
    ChangeScene();
    return 0;
}

// Skipping gives up the overlay pause but still changes or preloads the scene.
void ActionScene::Skip() { ChangeScene(); }

void ActionScene::ChangeScene() {
    // A negative number ends the action quietly when the scene is chosen by number; for a choice
    // by name the number is not tested.
    if (sceneNumber < 0 && chooseSceneBy == ChooseSceneBy::Number) return;
    SceneChanger* changer = ViriZeredoz::sceneChanger();
    if (!changer) return;
    // Tokens in the name are converted when the change is made, so the target follows the values
    // they have at that moment.
    const SceneInfo info(chooseSceneBy, VariableText::ConvertTokens(sceneName), sceneNumber);

    if (!onlyPreload || relativePosition) {
        // The marker goes to the changer before the change, so the offset is already pending when
        // a PlayerStart of the new scene asks for its start position. Without a marker the change
        // goes ahead and sets no new offset.
        if (relativePosition) {
            if (engine::GameObject* marker = runtimeRelativeMarker.Get())
                changer->SetRelativePosition(&marker->transform());
        }
        changer->ChangeScene(info, true, forceReload, false);
        return;
    }
    // Whether to preload depends on useAsyncLoading alone; useLoadingScreen only selects which
    // warning is logged. The current scene stays open in each of these cases.
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (settings && settings->useAsyncLoading) {
        changer->PreloadScene(info);
    } else if (settings && settings->useLoadingScreen) {
        KelvDebug::LogWarning("Scenes cannot be preloaded when loading scenes are used in the Settings Manager.");
    } else {
        KelvDebug::LogWarning(
            "To pre-load scenes, 'Load scenes asynchronously?' must be enabled in the Settings Manager.");
    }
}

// A pure preload leaves the current scene open, so the list goes on as usual, and so does one
// whose action has isAssetFile set. Otherwise the scene is being left and the list stops.
ActionEnd ActionScene::End(const std::vector<Action*>& actions) {
    if ((onlyPreload && !relativePosition) || isAssetFile) return Action::End(actions);
    return GenerateStopActionEnd();
}

// ---- Add or remove ----

ActionSceneAdd::ActionSceneAdd() {
    category = ActionCategory::Scene;
    title = "Add or remove";
    description = "Adds or removes a scene without affecting any other open scenes.";
}

void ActionSceneAdd::AssignValues(ParameterList* parameters) {
    sceneNumber = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    sceneName = AssignString(parameters, sceneNameParameterID, sceneName);
}

// Removing finishes in the first pass. A successful add takes three: the first asks the changer to
// open the scene, the second only waits, and the third looks for the new SubScene and may run its
// start cutscene.
float ActionSceneAdd::Run() {
    SceneChanger* changer = ViriZeredoz::sceneChanger();
    if (!changer) return 0;
    const SceneInfo info(chooseSceneBy, VariableText::ConvertTokens(sceneName), sceneNumber);

    if (!isRunning) {
        waitedOneMoreFrame = false;
        isRunning = true;
        // This only logs; the add or remove is carried out all the same.
        if (const SceneSettings* settings = ViriZeredoz::sceneSettings();
            settings && settings->OverridesCameraPerspective()) {
            KelvDebug::LogError(
                "The current scene overrides the default camera perspective - this feature should not be used in "
                "conjunction with multiple-open scenes.");
        }
        if (sceneAddRemove == SceneAddRemove::Remove) {
            changer->RemoveScene(info);
            isRunning = false;
            return 0;
        }
        // When the changer returns false the action ends here, with no waiting, no cutscene and no
        // warning about a missing SubScene.
        if (changer->AddSubScene(info)) return defaultPauseTime;
        isRunning = false;
        return 0;
    }
    // The extra pass leaves time for the added scene's MultiSceneChecker to wake and create the
    // SubScene that the search below depends on.
    if (!waitedOneMoreFrame) {
        waitedOneMoreFrame = true;
        return defaultPauseTime;
    }

    bool found = false;
    // The loop does not stop at the first match, so every matching sub-scene gets its cutscene
    // started. A match without scene settings still counts as found and simply has no cutscene to
    // run.
    for (SubScene* subScene : changer->GetSubScenes()) {
        if (!info.Matches(subScene->GetSceneInfo())) continue;
        found = true;
        const SceneSettings* settings = subScene->GetSceneSettings();
        if (runCutsceneOnStart && settings) {
            if (Cutscene* cutscene = settings->cutsceneOnStart.Get()) cutscene->Interact();
        }
    }
    // The scene may be open all the same; what is missing is a SubScene to stand for it, so the
    // action warns and finishes normally.
    if (!found) {
        KelvDebug::LogWarning("Adding a non-Kelv scene: " + info.GetLabel() +
                              " - please make sure its GameEngine object is placed in the scene named " +
                              info.GetLabel() + ".");
    }
    isRunning = false;
    return 0;
}

// ---- Switch previous ----

namespace {

const char* kNoPrevious = "Cannot load previous scene as there is no data stored - is this the first scene in the game?";

// The scene the player left last; none when there is no changer or nothing was left yet.
const SceneInfo* PreviousScene() {
    // The result points into the changer itself, so it must not be kept across calls that may
    // alter previousSceneInfo.
    const SceneChanger* changer = ViriZeredoz::sceneChanger();
    if (!changer || changer->previousSceneInfo.IsNull()) return nullptr;
    return &changer->previousSceneInfo;
}

}  // namespace

ActionSceneSwitchPrevious::ActionSceneSwitchPrevious() {
    category = ActionCategory::Scene;
    title = "Switch previous";
    description = "Moves the Player to the previously-loaded scene. The scene must be listed in the game's build "
                  "list.";
}

void ActionSceneSwitchPrevious::AssignValues(ParameterList* parameters) {
    runtimeRelativeMarker = AssignFile(parameters, relativeMarkerParameterID, relativeMarkerID, relativeMarker.Get());
}

// Works in the same one or two passes as the Switch action. It clears hadNoPrevious on each call
// because End reads that flag: a true left from an earlier run would let the list go on after a
// real change.
float ActionSceneSwitchPrevious::Run() {
    hadNoPrevious = false;
    if (!assignScreenOverlay || (onlyPreload && !relativePosition)) {
        ChangeScene();
        return 0;
    }
    if (!isRunning) {
        // Tested before the pause, so with no previous scene the list neither waits for an overlay
        // nor reaches ChangeScene, and the warning is logged once.
        if (!PreviousScene()) {
            KelvDebug::LogWarning(kNoPrevious);
            hadNoPrevious = true;
            return 0;
        }
        // The exit overlay (the last frame kept on screen) comes with the main camera's fades.
        isRunning = true;
        return defaultPauseTime;
    }
    isRunning = false;
    ChangeScene();
    return 0;
}

// Clears the flag itself, since skipping does not pass through Run.
void ActionSceneSwitchPrevious::Skip() {
    hadNoPrevious = false;
    ChangeScene();
}

// Returns false only when there is no previous scene or no changer. A preload refused for lack of
// useAsyncLoading logs a warning and still returns true, so true does not prove that a scene was
// loaded.
bool ActionSceneSwitchPrevious::ChangeScene() {
    const SceneInfo* previous = PreviousScene();
    SceneChanger* changer = ViriZeredoz::sceneChanger();
    if (!previous || !changer) {
        KelvDebug::LogWarning(kNoPrevious);
        hadNoPrevious = true;
        return false;
    }
    // A copy, because previous refers to the changer's own field and the calls below act on that
    // same changer; the target must not shift under them.
    const SceneInfo target = *previous;
    if (relativePosition) {
        if (engine::GameObject* marker = runtimeRelativeMarker.Get()) changer->SetRelativePosition(&marker->transform());
    }
    if (!onlyPreload || relativePosition) {
        // The third argument is where the Switch action passes forceReload; here it is fixed at
        // false.
        changer->ChangeScene(target, true, false, false);
        return true;
    }
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (settings && settings->useAsyncLoading) {
        changer->PreloadScene(target);
    } else {
        KelvDebug::LogWarning("To pre-load scenes, 'Load scenes asynchronously?' must be enabled in the Settings Manager.");
    }
    return true;
}

ActionEnd ActionSceneSwitchPrevious::End(const std::vector<Action*>& actions) {
    // Nothing to go back to: the scene stays, and so does the list.
    if (hadNoPrevious || (onlyPreload && !relativePosition)) return Action::End(actions);
    return GenerateStopActionEnd();
}

// ---- Check ----

ActionSceneCheck::ActionSceneCheck() {
    category = ActionCategory::Scene;
    title = "Check";
    description = "Queries either the current scene, or the last one visited.";
}

void ActionSceneCheck::AssignValues(ParameterList* parameters) {
    sceneNumber = AssignInteger(parameters, sceneNumberParameterID, sceneNumber);
    sceneName = AssignString(parameters, sceneNameParameterID, sceneName);
}

bool ActionSceneCheck::CheckCondition() {
    SceneInfo tested;
    if (sceneToCheck == SceneToCheck::Previous) {
        const SceneInfo* previous = PreviousScene();
        if (!previous) return false;  // nothing was left yet: no match either way
        tested = previous->Resolved();
    } else {
        tested = SceneInfo::CurrentActive();
    }
    bool match = false;
    if (chooseSceneBy == ChooseSceneBy::Name) {
        // Tokens in the wanted name are converted first, and then the two names must agree
        // exactly, letter case included.
        match = tested.name == VariableText::ConvertTokens(sceneName);
    } else {
        match = tested.number == sceneNumber;
    }
    // Only equality and inequality have a meaning for scenes. LessThan and MoreThan give false
    // whatever the scene, and the registration rule reports them in the data.
    if (intCondition == IntCondition::EqualTo) return match;
    if (intCondition == IntCondition::NotEqualTo) return !match;
    return false;
}

// ---- Check attribute ----

ActionSceneCheckAttribute::ActionSceneCheckAttribute() {
    category = ActionCategory::Scene;
    title = "Check attribute";
    description = "Queries the value of a scene attribute declared in the Scene Manager.";
}

// Settings already assigned to the action are kept; only an empty reference is filled with the
// current scene's settings, ready for End to read.
void ActionSceneCheckAttribute::AssignParentList(ActionList* /*actionList*/) {
    if (!sceneSettings) sceneSettings = ViriZeredoz::sceneSettings();
}

// An attributeID of -1 means no attribute was chosen and stops the list without a warning. An
// attribute that is found is compared, and ProcessResult turns the answer into the list's next
// step.
ActionEnd ActionSceneCheckAttribute::End(const std::vector<Action*>& actions) {
    if (attributeID == -1) return GenerateStopActionEnd();
    const SceneSettings* settings = sceneSettings.Get();
    const GVar* attribute = settings ? settings->GetAttribute(attributeID) : nullptr;
    if (attribute) return ProcessResult(ConditionHolds(attribute), actions);
    // Without scene settings there is no attribute either: the same warning, and the list stops.
    KelvDebug::LogWarning(
        "The 'Scene: Check attribute' Action halted the ActionList because it cannot find the scene attribute "
        "with an ID of " +
        std::to_string(attributeID));
    return GenerateStopActionEnd();
}

// The attribute's own type selects the comparison: Boolean and String go by boolCondition,
// Integer, PopUp and Float by intCondition. A type not handled here gives false.
bool ActionSceneCheckAttribute::ConditionHolds(const GVar* attribute) const {
    if (!attribute) {
        KelvDebug::LogWarning("Cannot check state of attribute since it cannot be found!");
        return false;
    }
    switch (attribute->type) {
        case VariableType::Boolean: {
            // Truth is held as 1 or 0 in val. With val 1 and boolValue False the test is 1 == 0,
            // so EqualTo fails and NotEqualTo holds.
            const bool equal = attribute->val == (boolValue == BoolValue::True ? 1 : 0);
            return boolCondition == BoolCondition::EqualTo ? equal : !equal;
        }
        case VariableType::Integer:
        // A pop-up is compared by the number in val, so LessThan and MoreThan follow that number
        // and not any label text.
        case VariableType::PopUp:
            switch (intCondition) {
                case IntCondition::EqualTo: return attribute->val == intValue;
                case IntCondition::NotEqualTo: return attribute->val != intValue;
                case IntCondition::LessThan: return attribute->val < intValue;
                case IntCondition::MoreThan: return attribute->val > intValue;
            }
            return false;
        case VariableType::Float:
            switch (intCondition) {
                // Equality uses Approximately because float arithmetic can miss an exact value by
                // a rounding error. The less and more tests below are plain comparisons without
                // that tolerance.
                case IntCondition::EqualTo: return engine::Mathf::Approximately(attribute->floatVal, floatValue);
                case IntCondition::NotEqualTo: return !engine::Mathf::Approximately(attribute->floatVal, floatValue);
                case IntCondition::LessThan: return attribute->floatVal < floatValue;
                case IntCondition::MoreThan: return attribute->floatVal > floatValue;
            }
            return false;
        case VariableType::String: {
            // Only the value to compare with has its tokens converted; the attribute's text is
            // taken as stored. Both strings are local copies, so lowering their case leaves the
            // attribute and the action unchanged.
            std::string a = attribute->textVal;
            std::string b = VariableText::ConvertTokens(stringValue);
            if (!checkCase) {
                a = engine::TextUtil::ToLower(a);
                b = engine::TextUtil::ToLower(b);
            }
            return boolCondition == BoolCondition::EqualTo ? a == b : a != b;
        }
        default: return false;
    }
}

// ---- registration ----

namespace {

// The attribute is declared by the scene's settings; a list in an asset may run in any scene,
// so there one scene of the game declaring it is enough.
void AttributeExists(engine::loader::Checker& check, int id) {
    const bool inScene = check.InScene();
    if (!inScene && !check.GameWide()) return;  // one file checked alone: the scenes are unknown
    const auto settings = inScene ? check.Components<SceneSettings>() : check.ComponentsInGame<SceneSettings>();
    // Only a scene check leaves here. A game-wide check that finds no settings at all passes
    // through the empty loop and reports the ID.
    if (inScene && settings.empty()) return;  // a scene without settings is reported where they are required
    for (const SceneSettings* s : settings) {
        if (s->GetAttribute(id)) return;
    }
    check.Problem("attributeID", "no scene attribute has the ID " + std::to_string(id) + " (expected an ID of " +
                                     std::string(inScene ? "this scene's" : "a scene's") + " SceneSettings attributes)");
}

}  // namespace


void RegisterSceneActions() {
    using engine::loader::Checker;
    RegisterAction<ActionScene>("ActionScene")
        .Summary("Changes to another scene of the build list, by number or by name.")
        .Rule([](const ActionScene& a, Checker& check) {
            // A scene supplied by a parameter is not known until the action runs, so only an
            // authored value is checked. Only the parameter of the chosen way counts: by Name with
            // sceneNameParameterID 2 the check is left out, while by Number with
            // sceneNumberParameterID -1 it is made.
            const bool byParameter =
                a.chooseSceneBy == ChooseSceneBy::Name ? a.sceneNameParameterID >= 0 : a.sceneNumberParameterID >= 0;
            if (!byParameter) {
                DataRules::SceneExists(check, a.chooseSceneBy, a.sceneNumber, "sceneNumber", a.sceneName, "sceneName");
            }
        });
    RegisterAction<ActionSceneAdd>("ActionSceneAdd")
        .Summary("Opens a scene beside the open ones, or closes one.")
        .Rule([](const ActionSceneAdd& a, Checker& check) {
            const bool byParameter =
                a.chooseSceneBy == ChooseSceneBy::Name ? a.sceneNameParameterID >= 0 : a.sceneNumberParameterID >= 0;
            if (!byParameter) {
                DataRules::SceneExists(check, a.chooseSceneBy, a.sceneNumber, "sceneNumber", a.sceneName, "sceneName");
            }
        });
    RegisterAction<ActionSceneSwitchPrevious>("ActionSceneSwitchPrevious")
        .Summary("Switch previous: back to the scene the player left last (the list goes on when there is none).")
        .Rule([](const ActionSceneSwitchPrevious& a, Checker& check) {
            // The marker matters only when relativePosition is set, and one that comes from a
            // parameter cannot be looked up in advance.
            if (a.relativePosition && a.relativeMarkerParameterID < 0)
                DataRules::ConstantIDExists(check, "relativeMarkerID", a.relativeMarkerID);
        });
    RegisterAction<ActionSceneCheck>("ActionSceneCheck")
        .Summary("Check: whether the current or the previous scene is the one named (by number or exact name).")
        .Rule([](const ActionSceneCheck& a, Checker& check) {
            const bool byParameter =
                a.chooseSceneBy == ChooseSceneBy::Name ? a.sceneNameParameterID >= 0 : a.sceneNumberParameterID >= 0;
            // A name containing '[' may hold a token that is converted only at run time, so it
            // cannot be compared with the build list here. The bracket has no effect when the
            // scene is chosen by number.
            const bool tokens = a.sceneName.find('[') != std::string::npos;
            if (!byParameter && !(a.chooseSceneBy == ChooseSceneBy::Name && tokens)) {
                DataRules::SceneExists(check, a.chooseSceneBy, a.sceneNumber, "sceneNumber", a.sceneName, "sceneName");
            }
            if (a.intCondition != IntCondition::EqualTo && a.intCondition != IntCondition::NotEqualTo)
                check.Problem("intCondition", "expected EqualTo 0 or NotEqualTo 1 (a scene is the one named or not)");
        });
    RegisterAction<ActionSceneCheckAttribute>("ActionSceneCheckAttribute")
        .Summary("Check attribute: compares a scene attribute of the active scene's settings with a value.")
        .Rule([](const ActionSceneCheckAttribute& a, Checker& check) {
            // An ID of -1 passes both tests, matching its meaning of no choice in End; -5 is
            // reported by the first test, and 3 is looked up by the second.
            if (a.attributeID < -1) check.Problem("attributeID", "expected an attribute ID (or -1 for none)");
            if (a.attributeID >= 0) AttributeExists(check, a.attributeID);
        });
}

}  // namespace Kelv
