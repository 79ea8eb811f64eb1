/*
 * Runs a scene's first moments and answers questions about its settings. OnAwake gathers the hooks
 * that OnStateChange later walks, so it has to come first; OnStart then chooses, by the save
 * system's loading state, between a fresh start and a restore. A fresh start places the player and
 * queues the start list for a moment later. The perspective queries share one helper, in which the
 * active scene's override beats the settings asset. Services are looked up at the time of use, and
 * an absent one skips its step or falls back to defaults.
 */
#include "scenes/SceneSettings.h"

#include <set>
#include <string>
#include <utility>

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/Cutscene.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/loader/Checker.h"
#include "engine/media/AudioSource.h"
#include "menus/PlayerMenus.h"
#include "motion/FollowSortingMap.h"
#include "motion/NavigationManager.h"
#include "save/LevelStorage.h"
#include "save/SaveSystem.h"
#include "scenes/PlayerStart.h"
#include "scenes/SceneChanger.h"
#include "sound/Sound.h"

namespace Kelv {

namespace {

// The settings asset's camera settings; the defaults of a 3D game without one.
CameraSettings ReadPerspective(const SettingsManager* settings) {
    // The camera part of the asset is copied out, so callers hold a snapshot that later changes to
    // the asset do not reach.
    return settings ? static_cast<const CameraSettings&>(*settings) : CameraSettings{};
}

}  // namespace

// ---- creation and first frame ----

void SceneSettings::OnAwake() {
    if (NavigationManager* navigation = ViriZeredoz::navigationManager()) navigation->OnAwake();
    // Taken once, as raw pointers: OnStateChange walks this list without looking again, so a hook
    // component must live as long as its entry here.
    stateChangeHooks = GetComponents<IStateChange>();
}

void SceneSettings::OnStart() {
    // While the loading scene is open nothing of the sequence runs, not even the hand-over to the
    // save system.
    if (!ViriZeredoz::settingsManager() || LoadingSceneIsOpen()) return;
    SaveSystem* saves = ViriZeredoz::saveSystem();
    // Without a save system the scene counts as freshly entered.
    const LoadingGame loading = saves ? saves->loadingGame : LoadingGame::No;
    LevelStorage* storage = ViriZeredoz::levelStorage();
    switch (loading) {
        case LoadingGame::No:
            // Room data comes back before the player start and the start list, so that it cannot
            // overwrite what those two change.
            if (storage) storage->ReturnCurrentLevelData(false);
            FindPlayerStart();
            PlayStartCutscene();
            break;
        case LoadingGame::JustSwitchingPlayer:
            if (storage) storage->ReturnCurrentLevelData(false);
            break;
        case LoadingGame::InSameScene:
        case LoadingGame::InNewScene:
            // The save system restores the scene now and runs the on-load list later.
            if (saves) saves->OnSceneStarted();
            break;
    }
}

// ---- player start ----

PlayerStart* SceneSettings::GetPlayerStart() const {
    // The default start is held out of the search and appended last, so another start that matches
    // the previous scene wins over it. With A, the default D and B found in that order, the list
    // becomes A, B, D; if B and D both match, B is returned. Among several matching others the
    // first one found wins.
    PlayerStart* fallback = defaultPlayerStart.Get();
    std::vector<PlayerStart*> starts;
    for (PlayerStart* start : engine::FindObjectsOfType<PlayerStart>()) {
        if (start != fallback) starts.push_back(start);
    }
    if (fallback) starts.push_back(fallback);

    const SceneChanger* changer = ViriZeredoz::sceneChanger();
    // Without a scene changer there is no previous scene to compare with, so only the default can
    // be chosen.
    if (!changer) return fallback;
    for (PlayerStart* start : starts) {
        if (start->MatchesPreviousScene(changer->previousSceneInfo)) return start;
    }
    return fallback;
}

void SceneSettings::FindPlayerStart() {
    if (PlayerStart* start = GetPlayerStart()) start->SetPlayerStart();
}

// ---- start and load lists ----

bool SceneSettings::HasStartList() const {
    // Only the active source counts: an assigned cutscene is ignored while the source is
    // AssetFile, and the other way round.
    return actionListSource == ActionListSource::AssetFile ? actionListAssetOnStart != nullptr
                                                           : cutsceneOnStart.Get() != nullptr;
}

void SceneSettings::PlayStartCutscene() {
    StateHandler* handler = ViriZeredoz::stateHandler();
    // The test itself starts the game-wide list, so it must run exactly once per scene start; when
    // it returns true the state is left alone here.
    if (handler && !handler->PlayGlobalOnStart()) handler->gameState(GameState::Cutscene);
    // Only queued at this point: the state chosen below is set before the call runs. It is queued
    // even when the scene has no list, because it also raises OnStartScene.
    Invoke("RunCutsceneOnStart", 0.01f, [this] { RunCutsceneOnStart(); });
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    // A pause menu that is on from the start (a title screen) keeps the game paused.
    if (handler && !HasStartList()) {
        handler->gameState(menus && menus->ArePauseMenusOn() ? GameState::Paused : GameState::Normal);
    }
}

// The Cutscene state merely covers the short wait. Normal is set before Interact, since setting it
// afterwards would overwrite any state the list had set. With no list in the active source the
// event is still raised and the state stays as PlayStartCutscene left it.
void SceneSettings::RunCutsceneOnStart() {
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnStartScene();
    StateHandler* handler = ViriZeredoz::stateHandler();
    if (actionListSource == ActionListSource::AssetFile) {
        if (actionListAssetOnStart) {
            if (handler) handler->gameState(GameState::Normal);
            actionListAssetOnStart->Interact();
        }
    } else if (Cutscene* cutscene = cutsceneOnStart.Get()) {
        if (handler) handler->gameState(GameState::Normal);
        cutscene->Interact();
    }
}

// Unlike the start list, this one leaves the game state alone and raises no event; an empty active
// source does nothing and does not fall back to the other one.
void SceneSettings::OnLoad() {
    if (actionListSource == ActionListSource::AssetFile) {
        if (actionListAssetOnLoad) actionListAssetOnLoad->Interact();
    } else if (Cutscene* cutscene = cutsceneOnLoad.Get()) {
        cutscene->Interact();
    }
}

// ---- pausing ----

void SceneSettings::PauseGame() {
    engine::Time::SetTimeScale(0);
    StartRoutine(SwitchAudioPauseOn());
}

engine::Routine SceneSettings::SwitchAudioPauseOn() {
    // Waits for a frame rather than a time: the time scale is already 0, so a wait on game time
    // would not end.
    co_await engine::NextFrame{};
    engine::AudioSource::SetGlobalPause(true);
}

void SceneSettings::UnpauseGame(float newScale) {
    // Ends every routine of this component, not just the pending audio pause, so any other routine
    // started on it would not survive an unpause.
    StopAllRoutines();
    engine::Time::SetTimeScale(newScale);
}

// ---- sounds, hooks, sorting maps ----

void SceneSettings::PlayDefaultSound(engine::AudioClip* audioClip, bool doLoop) {
    Sound* sound = defaultSound.Get();
    if (!sound) {
        KelvDebug::Log(
            "Cannot play sound since no Default Sound is defined in the scene - please assign one in the Scene "
            "Manager.");
        return;
    }
    sound->Play(audioClip, doLoop, 0);
}

void SceneSettings::OnStateChange() {
    StateHandler* handler = ViriZeredoz::stateHandler();
    if (stateChangeHooks.empty() || !handler) return;
    // The state is read again for each hook, so if one hook changes it, the hooks after it receive
    // the newer value.
    for (IStateChange* hook : stateChangeHooks) hook->OnStateChange(handler->gameState());
}

const InvVar* SceneSettings::GetAttribute(int ID) const {
    if (ID < 0) return nullptr;
    // The first match wins, so a second attribute with the same ID can't be reached; CheckData
    // reports such duplicates.
    for (const InvVar& attribute : attributes) {
        if (attribute.id == ID) return &attribute;
    }
    return nullptr;
}

InvVar* SceneSettings::GetAttribute(int ID) {
    // as_const selects the const overload; without it this method would call itself without end.
    // Casting the const away is allowed because this object is not const here.
    return const_cast<InvVar*>(std::as_const(*this).GetAttribute(ID));
}

void SceneSettings::CheckData(const SceneSettings& settings, engine::loader::Checker& check) {
    std::set<int> seen;
    for (std::size_t i = 0; i < settings.attributes.size(); ++i) {
        const InvVar& attribute = settings.attributes[i];
        const std::string at = "attributes[" + std::to_string(i) + "]";
        // Negative IDs are reported as such and never enter the set, so two of them are not also
        // called duplicates. For the IDs 3, -1, 3 the problems fall on attributes[1] and
        // attributes[2]; the first use of 3 is accepted.
        if (attribute.id < 0) {
            check.Problem(at + ".id", "expected an attribute ID of 0 or more, got " + std::to_string(attribute.id));
        } else if (!seen.insert(attribute.id).second) {
            check.Problem(at + ".id", "the attribute ID " + std::to_string(attribute.id) +
                                          " is used twice (expected an ID unique among the scene's attributes)");
        }
        const int type = static_cast<int>(attribute.type);
        // The range is tested on the integer because the enum may hold a value outside its names.
        // The popup test follows only for a known type: with three labels 0 to 2 pass and 3 is
        // reported, and with no labels every value is.
        if (type < 0 || type > static_cast<int>(VariableType::Vector3)) {
            check.Problem(at + ".type", "expected a variable type 0..5, got " + std::to_string(type));
        } else if (attribute.type == VariableType::PopUp &&
                   (attribute.val < 0 || static_cast<std::size_t>(attribute.val) >= attribute.popUps.size())) {
            check.Problem(at + ".val", "expected the index of one of the " + std::to_string(attribute.popUps.size()) +
                                           " popUps, got " + std::to_string(attribute.val));
        }
    }
}

float SceneSettings::GetVerticalReductionFactor() const {
    if (overrideVerticalReductionFactor) return verticalReductionFactor;
    return ReadPerspective(ViriZeredoz::settingsManager()).verticalReductionFactor;
}

void SceneSettings::UpdateAllSortingMaps() {
    StateHandler* handler = ViriZeredoz::stateHandler();
    if (!handler) return;
    for (FollowSortingMap* follower : handler->FollowSortingMaps()) follower->UpdateSortingMap();
}

// ---- perspective ----

namespace {

// The known flag tells a setting that was found from the defaults, which stand when there is
// neither a scene override nor a settings asset.
struct Effective {
    bool known = false;
    CameraPerspective perspective = CameraPerspective::ThreeD;
    MovingTurning movingTurning = MovingTurning::WorldSpace;
};

Effective EffectivePerspective() {
    Effective out;
    const SceneSettings* scene = ViriZeredoz::sceneSettings();
    if (scene && scene->overrideCameraPerspective) {
        // Perspective and movement are taken as a pair from one source, so a scene that overrides
        // the first also decides the second, even if its movingTurning was left at the default.
        out = {true, scene->cameraPerspective, scene->movingTurning};
        return out;
    }
    if (const SettingsManager* settings = ViriZeredoz::settingsManager()) {
        const CameraSettings asset = ReadPerspective(settings);
        out = {true, asset.cameraPerspective, asset.movingTurning};
    }
    return out;
}

}  // namespace

CameraPerspective SceneSettings::GetCameraPerspective() { return EffectivePerspective().perspective; }

bool SceneSettings::ActInScreenSpace() {
    const Effective e = EffectivePerspective();
    // Platform2D counts as screen space too, so whenever IsPlatform2D is true this is true as
    // well; TopDown and WorldSpace are not included.
    return e.known && e.perspective == CameraPerspective::TwoD &&
           (e.movingTurning == MovingTurning::ScreenSpace || e.movingTurning == MovingTurning::Platform2D);
}

bool SceneSettings::IsPlatform2D() {
    const Effective e = EffectivePerspective();
    return e.known && e.perspective == CameraPerspective::TwoD && e.movingTurning == MovingTurning::Platform2D;
}

bool SceneSettings::IsTopDown() {
    const Effective e = EffectivePerspective();
    return e.known && e.perspective == CameraPerspective::TwoD && e.movingTurning == MovingTurning::TopDown;
}

}  // namespace Kelv
