#pragma once
// SceneSettings: what is particular to one scene, on its GameEngine object. The scene's
// MultiSceneChecker calls OnAwake at creation and OnStart on the scene's first frame (added
// scenes are not started by theirs).
//
// The start sequence (OnStart), by the save system's loadingGame:
// - No: restore the scene's stored room data, apply the player start, run the start list.
// - JustSwitchingPlayer: restore the room data only.
// - a save game being loaded: hand over to the save system, which restores the scene and runs
//   the on-load list (OnLoad) once gameplay resumes.
//
// The start list (PlayStartCutscene): the game state becomes Cutscene when the game-wide
// on-start list did not start now; the scene's list runs 0.01 s of game time later, after
// OnStartScene. Without a start list of the active source (and no pause menu) the state
// becomes Normal at once. Decided: the list tested is that of actionListSource
// (actionListAssetOnStart for AssetFile), so an AssetFile scene stays in Cutscene until its
// asset starts. The delayed start runs on game time: at time scale 0 it waits, so a load
// restores the time scale before the scene starts. A blocking game-wide on-start list is
// overridden by the delayed call's Normal; author it RunInBackground.
//
// Pausing: PauseGame stops game time at once and switches the engine's global audio pause on
// one frame later (every audio source that does not ignore it is held); UnpauseGame within that
// frame cancels the audio pause (this component's routines stop). Releasing the audio pause is
// the state owner's: once the game runs again outside the Paused state.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "camera/CameraSettings.h"
#include "core/GameState.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "inventory/InvItem.h"

namespace engine {
class AudioClip;
namespace loader {
class Checker;
}
}  // namespace engine

namespace Kelv {

class ActionListAsset;
class Cutscene;
class ManagerPackage;
class NavMeshBase;
class PlayerStart;
class Sound;
class SortingMap;

// InScene 0, AssetFile 1 (declared with the action lists).
enum class ActionListSource : int;
enum class Kelv_NavigationMethod : int { PlatformNavigation = 0, meshCollider = 1, PolygonCollider = 2, Custom = 3 };
BOOST_DESCRIBE_ENUM(Kelv_NavigationMethod, PlatformNavigation, meshCollider, PolygonCollider, Custom)

// Told about every change of the game state (components on the GameEngine object).
class IStateChange {
public:
    virtual ~IStateChange() = default;
    virtual void OnStateChange(GameState newGameState) = 0;
};

class SceneSettings : public engine::Component {
public:
    ActionListSource actionListSource = ActionListSource{0};
    engine::Ref<Cutscene> cutsceneOnStart;
    engine::Ref<Cutscene> cutsceneOnLoad;
    engine::Ref<Cutscene> cutsceneOnVarChange;
    ActionListAsset* actionListAssetOnStart = nullptr;
    ActionListAsset* actionListAssetOnLoad = nullptr;
    ActionListAsset* actionListAssetOnVarChange = nullptr;
    engine::Ref<PlayerStart> defaultPlayerStart;
    Kelv_NavigationMethod navigationMethod = Kelv_NavigationMethod::PolygonCollider;
    std::string customNavigationClass;
    engine::Ref<NavMeshBase> navMesh;
    engine::Ref<SortingMap> sortingMap;
    engine::Ref<Sound> defaultSound;
    // Constant ID of the default tint map (the tint-map component comes with the camera
    // subsystem; the number is kept so room data carries it).
    int tintMap = 0;
    // Values a scene declares about itself (by id), read by "Check attribute".
    std::vector<InvVar> attributes;
    ManagerPackage* requiredManagerPackage = nullptr;
    bool overrideVerticalReductionFactor = false;
    float verticalReductionFactor = 0.7f;
    float sharedLayerSeparationDistance = 0.001f;
    bool overrideCameraPerspective = false;
    CameraPerspective cameraPerspective = CameraPerspective::TwoD;
    MovingTurning movingTurning = MovingTurning::WorldSpace;

    // Filled at creation.
    std::vector<IStateChange*> stateChangeHooks;

    void OnAwake();
    void OnStart();

    // The start matching the previous scene, else the default start (or null).
    PlayerStart* GetPlayerStart() const;
    void FindPlayerStart();
    void PlayStartCutscene();
    void RunCutsceneOnStart();
    // The scene's on-load list (after a save game was loaded into the scene).
    void OnLoad();

    void PauseGame();
    void UnpauseGame(float newScale);
    void PlayDefaultSound(engine::AudioClip* audioClip, bool doLoop);
    void OnStateChange();
    float GetVerticalReductionFactor() const;
    void UpdateAllSortingMaps();
    bool OverridesCameraPerspective() const { return overrideCameraPerspective; }
    // The attribute with that id; null for a negative id or no match.
    InvVar* GetAttribute(int ID);
    const InvVar* GetAttribute(int ID) const;
    // What check reports: attribute IDs negative or used twice, unknown types, popup values
    // outside their labels.
    static void CheckData(const SceneSettings& settings, engine::loader::Checker& check);

    // Of the active scene's settings, else the settings asset's (ThreeD without either).
    static CameraPerspective GetCameraPerspective();
    static bool ActInScreenSpace();
    static bool IsPlatform2D();
    static bool IsTopDown();

    BOOST_DESCRIBE_CLASS(SceneSettings, (),
                         (actionListSource, cutsceneOnStart, cutsceneOnLoad, cutsceneOnVarChange,
                          actionListAssetOnStart, actionListAssetOnLoad, actionListAssetOnVarChange, defaultPlayerStart,
                          navigationMethod, customNavigationClass, navMesh, sortingMap, defaultSound, tintMap, attributes,
                          requiredManagerPackage, overrideVerticalReductionFactor, verticalReductionFactor,
                          sharedLayerSeparationDistance, overrideCameraPerspective, cameraPerspective, movingTurning),
                         (), ())

private:
    engine::Routine SwitchAudioPauseOn();
    bool HasStartList() const;
};

}  // namespace Kelv
