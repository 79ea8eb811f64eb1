#pragma once
// The service registry. A component on the scene's GameEngine object, but all its state is
// static (one per process, reset with every Engine). Every accessor returns the cached service
// or finds it, and returns null when it cannot be found; caches are weak handles, so a service
// destroyed with its scene reads as missing until it is found again.
//
// - Managers come from the "References" asset (DodEduz::GetReferences).
// - Persistent services are components of the PersistentEngine object (made once per run by
//   SetPersistentEngine from the "PersistentEngine" template).
// - Scene services are components of the GameEngine object. Their cache is trusted only while
//   the game runs; otherwise SetGameEngine(nullptr) finds the GameEngine first.
//
// The settings-manager accessor never logs: KelvDebug reads it.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace Kelv {

class ActionListAssetManager;
class ActionListManager;
class ActionsManager;
class CursorManager;
class Dialog;
class EventManager;
class InventoryManager;
class LevelStorage;
class LocalVariables;
class MainCamera;
class MenuManager;
class MenuPreview;
class MenuSystem;
class Music;
class NavigationManager;
class Options;
class Player;
class PlayerCursor;
class PlayerInput;
class PlayerInteraction;
class PlayerMenus;
class PlayerMovement;
class PlayerQTE;
class RuntimeDocuments;
class RuntimeInventory;
class RuntimeLanguages;
class RuntimeVariables;
class SaveSystem;
class SceneChanger;
class SceneManager;
class SceneSettings;
class SettingsManager;
class SpeechManager;
class StateHandler;
class VariablesManager;

class ViriZeredoz : public engine::Component {
public:
    // ---- managers ----
    static SceneManager* sceneManager();
    static SettingsManager* settingsManager();
    static ActionsManager* actionsManager();
    static VariablesManager* variablesManager();
    static InventoryManager* inventoryManager();
    static SpeechManager* speechManager();
    static CursorManager* cursorManager();
    static MenuManager* menuManager();

    // ---- persistent services ----
    static Options* options();
    static RuntimeInventory* runtimeInventory();
    static RuntimeVariables* runtimeVariables();
    static PlayerMenus* playerMenus();
    static StateHandler* stateHandler();
    static SceneChanger* sceneChanger();
    static SaveSystem* saveSystem();
    static LevelStorage* levelStorage();
    static RuntimeLanguages* runtimeLanguages();
    static RuntimeDocuments* runtimeDocuments();
    static ActionListAssetManager* actionListAssetManager();

    // ---- scene services ----
    static MenuSystem* menuSystem();
    static Dialog* dialog();
    static PlayerInput* playerInput();
    static PlayerInteraction* playerInteraction();
    static PlayerMovement* playerMovement();
    static PlayerCursor* playerCursor();
    static PlayerQTE* playerQTE();
    static SceneSettings* sceneSettings();
    static NavigationManager* navigationManager();
    static ActionListManager* actionListManager();
    static LocalVariables* localVariables();
    static MenuPreview* menuPreview();
    static EventManager* eventManager();
    static ViriZeredoz* viriZeredoz();

    // ---- others ----
    static Player* player();
    static MainCamera* mainCamera();
    static Music* music();

    // The objects themselves (null when not known or destroyed).
    static engine::GameObject* PersistentEngine();
    static engine::GameObject* GameEngine();

    // With an object: it becomes the GameEngine and the scene-service caches are dropped. With
    // null: only when no live GameEngine is known, the first ViriZeredoz in the scene names it.
    static void SetGameEngine(engine::GameObject* gameEngine);
    // Finds the hand-placed PersistentEngine (a StateHandler in the scene) or makes it from
    // the template, running StateHandler::OnAwake once.
    static void SetPersistentEngine();
    static void ClearManagerCache();
    // Forgets everything except the runtimeDocuments and viriZeredoz caches, then
    // SetGameEngine(nullptr).
    static void ClearVariables();
    // Replaces the cached main camera (a sub-scene made main hands over its own).
    static void SetMainCamera(MainCamera* camera);
    static void SetPlayer(Player* player);

    // The framework's start-up for this scene (called by MultiSceneChecker).
    void OnAwake();

    static void TurnOnKelv();
    static void TurnOffKelv();
    // After a saved game is loaded: re-find the player tagged "Player".
    static void AfterLoad();

    // Player-character bookkeeping. A game without a player character only needs these to
    // tolerate its absence.
    static void ResetPlayer(Player* ref, int ID, bool resetReferences, const engine::Quaternion& rotation,
                            bool keepInventory = false, bool deleteInstantly = false, bool replacesOld = true,
                            bool snapCamera = true);
    static void SetLocalPlayerID(Player* player);
    static void AssignLocalPlayer();

    // Engine callbacks: the scene-check component must share the object; the GameEngine going
    // away unregisters the frame.
    void Awake() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(ViriZeredoz, (), (), (), ())

private:
    void PreparePlayer();
};

}  // namespace Kelv
