#pragma once
// The state owner, a component on the PersistentEngine object: the game state and its
// transitions, the eight system locks, the registries of live scene objects, and THE per-frame
// driver of the framework. The engine never calls the scene services' own Update: this
// component's Update, LateUpdate, FixedUpdate and OnGUI call them in the fixed order written in
// StateHandler.cpp.
//
// A state changed several times within one frame is seen once, by the next update's last step,
// which raises one change event from the state before to the state after.
//
// The locks and _gameState survive scene changes and are saved (SaveMainData / LoadMainData).

#include <boost/describe/class.hpp>

#include "core/GameState.h"
#include "core/ObjectRegistry.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Kelv {

class Ambience;
class ArrowPrompt;
class BackgroundCamera;
class BackgroundImage;
class Char;
class DragBase;
class FollowSortingMap;
class Highlight;
class Hotspot;
class Kelv_Trigger;
class LimitVisibility;
class Music;
class NavMeshBase;
class Parallax2D;
class Sound;
class SortingMap;
class _Camera;
struct MainData;

class StateHandler : public engine::Component {
public:
    // ---- fields (described in this order) ----
    GameState _gameState = GameState::Normal;
    engine::Ref<Music> music;
    engine::Ref<Ambience> ambience;
    bool inScriptedCutscene = false;
    GameState previousUpdateState = GameState::Normal;
    GameState lastNonPausedState = GameState::Normal;
    bool isKelvDisabled = false;
    bool cursorIsOff = false;
    bool inputIsOff = false;
    bool interactionIsOff = false;
    bool menuIsOff = false;
    bool movementIsOff = false;
    bool cameraIsOff = false;
    bool triggerIsOff = false;
    bool playerIsOff = false;
    bool runAtLeastOnce = false;
    bool hasGameEngine = false;

    ObjectRegistry<ArrowPrompt> arrowPrompts;
    ObjectRegistry<DragBase> dragBases;
    ObjectRegistry<Parallax2D> parallax2Ds;
    ObjectRegistry<Hotspot> hotspots;
    ObjectRegistry<Highlight> highlights;
    ObjectRegistry<Kelv_Trigger> triggers;
    ObjectRegistry<_Camera> cameras;
    ObjectRegistry<Sound> sounds;
    ObjectRegistry<LimitVisibility> limitVisibilitys;
    ObjectRegistry<Char> characters;
    ObjectRegistry<FollowSortingMap> followSortingMaps;
    ObjectRegistry<NavMeshBase> navMeshBases;
    ObjectRegistry<SortingMap> sortingMaps;
    ObjectRegistry<BackgroundCamera> backgroundCameras;
    ObjectRegistry<BackgroundImage> backgroundImages;

    // ---- start-up ----
    // Run once, when SetPersistentEngine makes the PersistentEngine: time scale 1, survive scene
    // changes, then start the persistent services in their fixed order.
    void OnAwake();

    // ---- state ----
    GameState gameState() const { return _gameState; }
    // Cancels a pause fade of the main camera first.
    void gameState(GameState value);
    void StartCutscene();
    void EndCutscene();
    bool IsInScriptedCutscene() const { return inScriptedCutscene; }
    bool IsInCutscene() const;
    bool IsPaused() const;
    bool IsInGameplay() const;
    GameState GetLastNonPausedState() const { return lastNonPausedState; }
    void RestoreLastNonPausedState();
    bool HasGameStateChanged() const { return previousUpdateState != _gameState; }
    void SetKelvState(bool on) { isKelvDisabled = !on; }
    bool IsKelvEnabled() const { return !isKelvDisabled; }
    void AfterLoad() { inScriptedCutscene = false; }

    // ---- locks ----
    void SetCursorSystem(bool on) { cursorIsOff = !on; }
    void SetInputSystem(bool on) { inputIsOff = !on; }
    // Switching interaction off also deselects the hotspot under the cursor.
    void SetInteractionSystem(bool on);
    void SetMenuSystem(bool on) { menuIsOff = !on; }
    void SetMovementSystem(bool on) { movementIsOff = !on; }
    void SetCameraSystem(bool on) { cameraIsOff = !on; }
    void SetTriggerSystem(bool on) { triggerIsOff = !on; }
    void SetPlayerSystem(bool on) { playerIsOff = !on; }
    bool CanInteract() const { return !interactionIsOff; }
    bool AreTriggersDisabled() const { return triggerIsOff; }
    bool MovementIsOff() const { return movementIsOff; }

    // ---- registries ----
    // Add if absent / remove if present. Registering a FollowSortingMap also makes it update its
    // sorting map at once, a NavMeshBase makes the navigation mesh ignore all colliders, a
    // BackgroundCamera updates its screen rectangle.
    void Register(ArrowPrompt* x);
    void Unregister(ArrowPrompt* x);
    void Register(DragBase* x);
    void Unregister(DragBase* x);
    void Register(Parallax2D* x);
    void Unregister(Parallax2D* x);
    void Register(Hotspot* x);
    void Unregister(Hotspot* x);
    void Register(Highlight* x);
    void Unregister(Highlight* x);
    void Register(Kelv_Trigger* x);
    void Unregister(Kelv_Trigger* x);
    void Register(_Camera* x);
    void Unregister(_Camera* x);
    void Register(Sound* x);
    void Unregister(Sound* x);
    void Register(LimitVisibility* x);
    void Unregister(LimitVisibility* x);
    void Register(Char* x);
    void Unregister(Char* x);
    void Register(FollowSortingMap* x);
    void Unregister(FollowSortingMap* x);
    void Register(NavMeshBase* x);
    void Unregister(NavMeshBase* x);
    void Register(SortingMap* x);
    void Unregister(SortingMap* x);
    void Register(BackgroundCamera* x);
    void Unregister(BackgroundCamera* x);
    void Register(BackgroundImage* x);
    void Unregister(BackgroundImage* x);

    std::vector<Char*> Characters() const;
    std::vector<FollowSortingMap*> FollowSortingMaps() const;
    std::vector<SortingMap*> SortingMaps() const;
    std::vector<BackgroundCamera*> BackgroundCameras() const;
    std::vector<BackgroundImage*> BackgroundImages() const;

    void RegisterWithGameEngine() { hasGameEngine = true; }
    void UnregisterWithGameEngine() { hasGameEngine = false; }

    // ---- global on-start list ----
    // Runs the settings' actionListOnStart once per run; true when it was started.
    bool PlayGlobalOnStart();
    // Lets PlayGlobalOnStart run again (the end-game action).
    void CanGlobalOnStart() { runAtLeastOnce = false; }

    // ---- music and ambience ----
    // Made on first use from the "MusicEngine" / "AmbienceEngine" template, named after it and
    // kept across scene changes like the state owner (a missing template is an error naming it,
    // and the getter returns null).
    Music* GetMusicEngine();
    Ambience* GetAmbienceEngine();

    void UpdateAllMaxVolumes();
    void LimitHotspotsToCamera(_Camera* camera);
    void IgnoreNavMeshCollisions();

    // ---- saving ----
    void SaveMainData(MainData& mainData);
    void LoadMainData(const MainData& mainData);

    // ---- engine callbacks: the framework's frame ----
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnGUI() override;

    BOOST_DESCRIBE_CLASS(StateHandler, (),
                         (_gameState, inScriptedCutscene, previousUpdateState, lastNonPausedState, isKelvDisabled,
                          cursorIsOff, inputIsOff, interactionIsOff, menuIsOff, movementIsOff, cameraIsOff,
                          triggerIsOff, playerIsOff, runAtLeastOnce, hasGameEngine),
                         (), ())

private:
    void CreateMusicEngine();
    void CreateAmbienceEngine();
    bool IsPlayerCharacter(const Char& character) const;
};

// Null-safe questions about the running game, for code that may run before the state owner exists
// (each reads false then).
bool GameStateIs(GameState state);
bool GameplayIsRunning();
bool PauseMenusOn();

}  // namespace Kelv
