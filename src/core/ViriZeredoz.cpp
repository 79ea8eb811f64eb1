/*
 * Finds and caches the framework's managers, services, player and camera in one process-wide
 * state, and runs the start-up of a scene. Most accessors try their cache, then search the object
 * or asset their kind lives on and store the result; a miss is searched again at the next call.
 * OnAwake wipes the caches, checks the managers, prepares the player and settles the
 * PersistentEngine before saved data goes to the player. Persistent services cannot be looked up
 * until SetPersistentEngine has run, so code that needs them must come after it.
 */
#include "core/ViriZeredoz.h"

#include <string>

#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/ActionsManager.h"
#include "camera/MainCamera.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/KelvRegistration.h"
#include "core/LocalVariables.h"
#include "core/References.h"
#include "core/RuntimeVariables.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/VariablesManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "input/CursorManager.h"
#include "input/PlayerCursor.h"
#include "input/PlayerInput.h"
#include "input/PlayerInteraction.h"
#include "input/PlayerQTE.h"
#include "inventory/InventoryManager.h"
#include "inventory/RuntimeInventory.h"
#include "menus/MenuManager.h"
#include "menus/MenuPreview.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"
#include "motion/Char.h"
#include "motion/NavigationManager.h"
#include "motion/Player.h"
#include "motion/PlayerMovement.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"
#include "save/LevelStorage.h"
#include "save/SaveSystem.h"
#include "scenes/MultiSceneChecker.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneSettings.h"
#include "sound/Dialog.h"
#include "sound/Music.h"
#include "sound/SpeechManager.h"

namespace Kelv {

namespace {

using engine::GameObject;
using engine::Ref;

// Everything the registry remembers. Manager assets live as long as the Engine, so plain
// pointers are enough; the reset hook forgets them with the Engine.
struct RegistryState {
    ManagerSet managers;

    Ref<GameObject> persistentEngine;
    Ref<GameObject> gameEngine;

    Ref<Options> options;
    Ref<RuntimeInventory> runtimeInventory;
    Ref<RuntimeVariables> runtimeVariables;
    Ref<PlayerMenus> playerMenus;
    Ref<StateHandler> stateHandler;
    Ref<SceneChanger> sceneChanger;
    Ref<SaveSystem> saveSystem;
    Ref<LevelStorage> levelStorage;
    Ref<RuntimeLanguages> runtimeLanguages;
    Ref<RuntimeDocuments> runtimeDocuments;
    Ref<ActionListAssetManager> actionListAssetManager;

    Ref<MenuSystem> menuSystem;
    Ref<Dialog> dialog;
    Ref<PlayerInput> playerInput;
    Ref<PlayerInteraction> playerInteraction;
    Ref<PlayerMovement> playerMovement;
    Ref<PlayerCursor> playerCursor;
    Ref<PlayerQTE> playerQTE;
    Ref<SceneSettings> sceneSettings;
    Ref<NavigationManager> navigationManager;
    Ref<ActionListManager> actionListManager;
    Ref<LocalVariables> localVariables;
    Ref<MenuPreview> menuPreview;
    Ref<EventManager> eventManager;
    Ref<ViriZeredoz> viriZeredoz;

    Ref<Player> player;
    Ref<MainCamera> mainCamera;

    // Sends the next scene-service lookup to the current GameEngine even while the old components
    // are still alive. playerMenus is dropped too, but its accessor finds it again on the
    // PersistentEngine. The player, the main camera and the managers stay cached.
    void ForgetSceneServices() {
        menuSystem.Reset();
        playerCursor.Reset();
        playerInput.Reset();
        playerInteraction.Reset();
        playerMovement.Reset();
        playerMenus.Reset();
        playerQTE.Reset();
        viriZeredoz.Reset();
        sceneSettings.Reset();
        dialog.Reset();
        menuPreview.Reset();
        navigationManager.Reset();
        actionListManager.Reset();
        localVariables.Reset();
        eventManager.Reset();
    }
    void ForgetManagers() { managers = {}; }
};

// The returned reference stays valid for the whole process, because resets assign a fresh value to
// this one object instead of replacing it.
RegistryState& State() {
    EnsureCoreResetHooks();
    static RegistryState state;
    return state;
}

// The cached manager in `field`, taken from "References" the first time it is set there.
template <class M>
M* Manager(M* ManagerSet::*field) {
    // A reference to the member that `field` selects, so the assignment below writes the cache
    // itself. References derives from ManagerSet, which is why the same member pointer also works
    // on it.
    M*& cache = State().managers.*field;
    if (cache) return cache;
    // Never logs: the logger itself asks for the settings manager.
    References* references = DodEduz::GetReferences();
    if (references && references->*field) cache = references->*field;
    return cache;
}

// Searches the PersistentEngine when the handle is empty or its target was destroyed. It does not
// create that object: before SetPersistentEngine, or without the component, the result is null and
// the next call tries again.
template <class T>
T* PersistentService(Ref<T>& cache) {
    if (T* service = cache.Get()) return service;
    GameObject* persistent = State().persistentEngine.Get();
    if (!persistent) return nullptr;
    T* service = persistent->GetComponent<T>();
    cache = service;
    return service;
}

// Outside a running game the cache is bypassed and the component is looked up at every call. The
// SetGameEngine(nullptr) call does nothing while a live GameEngine is known, so it costs a scene
// search only after the old one has gone.
template <class T>
T* SceneService(Ref<T>& cache) {
    if (!engine::Engine::TryCurrent()) return nullptr;
    if (engine::Time::IsGameRunning()) {
        if (T* service = cache.Get()) return service;
    }
    ViriZeredoz::SetGameEngine(nullptr);
    GameObject* gameEngine = State().gameEngine.Get();
    if (!gameEngine) return nullptr;
    T* service = gameEngine->GetComponent<T>();
    cache = service;
    return service;
}

}  // namespace

namespace detail {
void ResetViriZeredoz() { State() = RegistryState{}; }
}  // namespace detail

// ---- managers ----

SceneManager* ViriZeredoz::sceneManager() { return Manager(&ManagerSet::sceneManager); }
SettingsManager* ViriZeredoz::settingsManager() { return Manager(&ManagerSet::settingsManager); }
ActionsManager* ViriZeredoz::actionsManager() { return Manager(&ManagerSet::actionsManager); }
VariablesManager* ViriZeredoz::variablesManager() { return Manager(&ManagerSet::variablesManager); }
InventoryManager* ViriZeredoz::inventoryManager() { return Manager(&ManagerSet::inventoryManager); }
SpeechManager* ViriZeredoz::speechManager() { return Manager(&ManagerSet::speechManager); }
CursorManager* ViriZeredoz::cursorManager() { return Manager(&ManagerSet::cursorManager); }
MenuManager* ViriZeredoz::menuManager() { return Manager(&ManagerSet::menuManager); }

// ---- persistent services ----

Options* ViriZeredoz::options() { return PersistentService(State().options); }
RuntimeInventory* ViriZeredoz::runtimeInventory() { return PersistentService(State().runtimeInventory); }
RuntimeVariables* ViriZeredoz::runtimeVariables() { return PersistentService(State().runtimeVariables); }
PlayerMenus* ViriZeredoz::playerMenus() { return PersistentService(State().playerMenus); }
StateHandler* ViriZeredoz::stateHandler() { return PersistentService(State().stateHandler); }
SceneChanger* ViriZeredoz::sceneChanger() { return PersistentService(State().sceneChanger); }
SaveSystem* ViriZeredoz::saveSystem() { return PersistentService(State().saveSystem); }
LevelStorage* ViriZeredoz::levelStorage() { return PersistentService(State().levelStorage); }
RuntimeLanguages* ViriZeredoz::runtimeLanguages() { return PersistentService(State().runtimeLanguages); }
RuntimeDocuments* ViriZeredoz::runtimeDocuments() { return PersistentService(State().runtimeDocuments); }
ActionListAssetManager* ViriZeredoz::actionListAssetManager() {
    return PersistentService(State().actionListAssetManager);
}

// ---- scene services ----

MenuSystem* ViriZeredoz::menuSystem() { return SceneService(State().menuSystem); }
Dialog* ViriZeredoz::dialog() { return SceneService(State().dialog); }
PlayerInput* ViriZeredoz::playerInput() { return SceneService(State().playerInput); }
PlayerInteraction* ViriZeredoz::playerInteraction() { return SceneService(State().playerInteraction); }
PlayerMovement* ViriZeredoz::playerMovement() { return SceneService(State().playerMovement); }
PlayerCursor* ViriZeredoz::playerCursor() { return SceneService(State().playerCursor); }
PlayerQTE* ViriZeredoz::playerQTE() { return SceneService(State().playerQTE); }
SceneSettings* ViriZeredoz::sceneSettings() { return SceneService(State().sceneSettings); }
NavigationManager* ViriZeredoz::navigationManager() { return SceneService(State().navigationManager); }
ActionListManager* ViriZeredoz::actionListManager() { return SceneService(State().actionListManager); }
LocalVariables* ViriZeredoz::localVariables() { return SceneService(State().localVariables); }
MenuPreview* ViriZeredoz::menuPreview() { return SceneService(State().menuPreview); }
EventManager* ViriZeredoz::eventManager() { return SceneService(State().eventManager); }
ViriZeredoz* ViriZeredoz::viriZeredoz() { return SceneService(State().viriZeredoz); }

// ---- others ----

Player* ViriZeredoz::player() {
    RegistryState& s = State();
    // The cached player is returned without a look at its tag, so SetPlayer can install one that
    // the searches below would not choose.
    if (Player* cached = s.player.Get()) return cached;
    if (!engine::Engine::TryCurrent()) return nullptr;
    // Both lookups name the same object: the first Player on an object tagged "Player".
    for (Player* candidate : engine::FindObjectsOfType<Player>()) {
        if (candidate->CompareTag("Player")) {
            s.player = candidate;
            return candidate;
        }
    }
    if (GameObject* tagged = GameObject::FindWithTag("Player")) {
        if (Player* found = tagged->GetComponent<Player>()) {
            s.player = found;
            return found;
        }
    }
    return nullptr;
}

// Takes whichever MainCamera the search returns first; with several in the scene, SetMainCamera
// decides which one is used.
MainCamera* ViriZeredoz::mainCamera() {
    RegistryState& s = State();
    if (MainCamera* cached = s.mainCamera.Get()) return cached;
    if (!engine::Engine::TryCurrent()) return nullptr;
    MainCamera* found = engine::FindObjectOfType<MainCamera>();
    s.mainCamera = found;
    return found;
}

Music* ViriZeredoz::music() {
    StateHandler* handler = stateHandler();
    return handler ? handler->GetMusicEngine() : nullptr;
}

// Unlike the service accessors these two search for nothing; they only report what SetGameEngine
// and SetPersistentEngine have recorded.
GameObject* ViriZeredoz::PersistentEngine() { return State().persistentEngine.Get(); }
GameObject* ViriZeredoz::GameEngine() { return State().gameEngine.Get(); }

// ---- cache control ----

void ViriZeredoz::SetGameEngine(GameObject* gameEngine) {
    RegistryState& s = State();
    if (gameEngine) {
        // The cached services may belong to another GameEngine that is still alive, so their
        // handles would not empty by themselves; dropping them makes the accessors look on the new
        // object.
        s.gameEngine = gameEngine;
        s.ForgetSceneServices();
        return;
    }
    // A destroyed GameEngine reads empty here, so the next scene's is found.
    if (s.gameEngine || !engine::Engine::TryCurrent()) return;
    if (ViriZeredoz* registry = engine::FindObjectOfType<ViriZeredoz>()) s.gameEngine = &registry->gameObject();
}

void ViriZeredoz::SetPersistentEngine() {
    RegistryState& s = State();
    if (s.persistentEngine || !engine::Engine::TryCurrent()) return;

    // After ClearVariables has emptied the handle, this search also finds a PersistentEngine made
    // for an earlier scene that is still alive. That keeps a second one from being made and
    // OnAwake from running twice.
    if (StateHandler* placed = engine::FindObjectOfType<StateHandler>()) {
        // A hand-placed PersistentEngine is used as it is: its StateHandler::OnAwake never runs.
        s.persistentEngine = &placed->gameObject();
        return;
    }

    engine::InstantiateOptions options;
    options.name = engine::NamePolicy::Custom(DodEduz::GetName("PersistentEngine"));
    std::string error;
    GameObject* persistent = engine::Resources::Instantiate("PersistentEngine", options, &error);
    if (!persistent) {
        KelvDebug::LogWarning(
            "Could not create the PersistentEngine from the template 'PersistentEngine' in the "
            "resources: " +
            error);
        return;
    }
    // Recorded before OnAwake runs, so that start-up code asking the registry for a persistent
    // service already finds it on the new object.
    s.persistentEngine = persistent;
    StateHandler* handler = persistent->GetComponent<StateHandler>();
    if (!handler) {
        KelvDebug::LogWarning("Could not find StateHandler component on the PersistentEngine - is one attached?",
                              persistent);
        return;
    }
    handler->OnAwake();
    KelvDebug::Log("Kelvarium made the PersistentEngine and started its services.");
}

void ViriZeredoz::ClearManagerCache() { State().ForgetManagers(); }

void ViriZeredoz::ClearVariables() {
    RegistryState& s = State();
    // Copied out first, because the assignment below empties the whole state, including the
    // managers and the PersistentEngine handle. Persistent services other than runtimeDocuments
    // therefore read as missing until SetPersistentEngine runs again.
    Ref<RuntimeDocuments> keptDocuments = s.runtimeDocuments;
    Ref<ViriZeredoz> keptRegistry = s.viriZeredoz;
    s = RegistryState{};
    s.runtimeDocuments = keptDocuments;
    s.viriZeredoz = keptRegistry;
    SetGameEngine(nullptr);
}

void ViriZeredoz::SetMainCamera(MainCamera* camera) { State().mainCamera = camera; }
void ViriZeredoz::SetPlayer(Player* newPlayer) { State().player = newPlayer; }

// ---- start-up ----

void ViriZeredoz::Awake() {
    // MultiSceneChecker is what calls OnAwake, so without it nothing here starts the framework for
    // this scene.
    if (!GetComponent<MultiSceneChecker>()) {
        KelvDebug::LogError(
            "A MultiSceneChecker component must be attached to the GameEngine template object - "
            "please reimport Kelvarium.",
            &gameObject());
    }
}

void ViriZeredoz::OnDestroy() {
    // Only the registry on the known GameEngine may unregister; another one going away must not
    // cut off the active scene. When no live GameEngine is known, unregistering still happens.
    GameObject* known = State().gameEngine.Get();
    if (known && known != &gameObject()) return;  // an added scene's inactive registry
    if (StateHandler* handler = stateHandler()) handler->UnregisterWithGameEngine();
}

void ViriZeredoz::OnAwake() {
    // Must come first: handles left from the previous scene could otherwise answer the lookups
    // below.
    ClearVariables();

    if (!DodEduz::GetReferences()) {
        KelvDebug::LogError("No References object found. Please set one using the main Kelvarium window");
    } else {
        auto require = [](bool present, const char* what) {
            if (!present) {
                KelvDebug::LogError(std::string("No ") + what +
                                    " found - please set one using the main Kelvarium window");
            }
        };
        require(sceneManager() != nullptr, "Scene Manager");
        if (SettingsManager* settings = settingsManager()) {
            // In the loading scene only the PersistentEngine is set up: this return skips the
            // player, the remaining manager checks and the saved player data.
            if (settings->IsInLoadingScene()) {
                KelvDebug::Log("Bypassing regular Kelv startup because the current scene is the 'Loading' scene.");
                SetPersistentEngine();
                return;
            }
            PreparePlayer();
        } else {
            require(false, "Settings Manager");
        }
        require(actionsManager() != nullptr, "Actions Manager");
        require(inventoryManager() != nullptr, "Inventory Manager");
        require(variablesManager() != nullptr, "Variables Manager");
        require(speechManager() != nullptr, "Speech Manager");
        require(cursorManager() != nullptr, "Cursor Manager");
        require(menuManager() != nullptr, "Menu Manager");
    }

    // Returns at once when PreparePlayer has already settled the PersistentEngine. It has to
    // precede saveSystem() below, which finds nothing until then.
    SetPersistentEngine();

    if (Player* current = player()) {
        if (SaveSystem* saves = saveSystem()) {
            const SettingsManager* settings = settingsManager();
            // Both conditions must hold for the full data. For example, a player switch with
            // useLoadingScreen off takes the other branch, as does any other value of loadingGame.
            if (saves->loadingGame == LoadingGame::JustSwitchingPlayer && settings && settings->useLoadingScreen) {
                saves->AssignPlayerAllData(current);
            } else {
                saves->AssignPlayerAnimData(current);
            }
        }
    }
}

// A Player already tagged in the scene wins; only without one is the default from the settings
// copied in.
void ViriZeredoz::PreparePlayer() {
    const SettingsManager* settings = settingsManager();
    engine::Template* defaultPlayer = settings ? settings->player : nullptr;

    if (defaultPlayer) {
        // A template named Hero gives the leftover name Hero(Clone). Only tagged objects with
        // exactly that name are removed, so a player placed under its own name stays.
        const std::string leftoverName = defaultPlayer->GetName() + "(Clone)";
        for (GameObject* tagged : GameObject::FindGameObjectsWithTag("Player")) {
            if (tagged->GetName() != leftoverName) continue;
            KelvDebug::LogWarning("Removing the leftover copy '" + leftoverName + "' of the default player.");
            // Immediate, because the tag search below could otherwise still return the copy being
            // removed.
            engine::Object::DestroyImmediate(tagged);
        }
    }

    GameObject* tagged = GameObject::FindWithTag("Player");
    if (Player* placed = tagged ? tagged->GetComponent<Player>() : nullptr) {
        SetPlayer(placed);
        // Needed before sceneChanger(), which finds nothing until the PersistentEngine is known; a
        // null there is treated as no player being in transition.
        SetPersistentEngine();
        SceneChanger* changer = sceneChanger();
        if (!changer || !changer->playerOnTransition) SetLocalPlayerID(placed);
        AssignLocalPlayer();
    } else {
        if (tagged) {
            KelvDebug::LogWarning(
                "Found object: " + tagged->GetName() +
                ", which is tagged as Player but has no Player component - removing from scene to make "
                "way for Kelv player.");
            // Removed at once, so that it cannot satisfy the tag check at the end of this method.
            engine::Object::DestroyImmediate(tagged);
        }
        Player* templatePlayer =
            defaultPlayer && defaultPlayer->root() ? defaultPlayer->root()->GetComponent<Player>() : nullptr;
        if (templatePlayer) {
            // replacesOld is false, so deleteInstantly has no effect here: nothing is destroyed,
            // and the copy is added with the template's own ID and the identity rotation.
            ResetPlayer(templatePlayer, templatePlayer->ID, false, engine::Quaternion::identity(), false, true, false,
                        true);
        }
    }

    // With a movementMethod of None a missing player is accepted silently. ResetPlayer tags its
    // copy, so a default player made above counts as present.
    if (!GameObject::FindWithTag("Player") && settings && settings->movementMethod != MovementMethod::None) {
        KelvDebug::LogWarning(
            "No Player found - please set one using the Settings Manager, tagging it as Player and placing it in a "
            "Resources folder");
    }
}

// ---- switching the framework ----

void ViriZeredoz::TurnOffKelv() {
    ActionListManager* lists = actionListManager();
    StateHandler* handler = stateHandler();
    if (!lists || !handler) {
        KelvDebug::LogWarning("Cannot turn Kelv off because it is not on!");
        return;
    }
    lists->KillAllLists();
    if (Dialog* speech = dialog()) speech->KillDialog(true, true);
    // Draggable objects stop with the dragging subsystem; paths end here.
    handler->characters.ForEach([](Char& character) { character.EndPath(); });
    // Switched off last, after the lists, speech and paths have been ended.
    handler->SetKelvState(false);
    KelvDebug::Log("Kelvarium has been turned off.");
}

// Needs the same two services as TurnOffKelv. Only the state is switched here; the lists, speech
// and paths ended there are not restarted by this method.
void ViriZeredoz::TurnOnKelv() {
    StateHandler* handler = stateHandler();
    if (handler && actionListManager()) {
        handler->SetKelvState(true);
        KelvDebug::Log("Kelvarium has been turned on.");
    } else {
        KelvDebug::LogWarning("Cannot turn Kelv on because the PersistentEngine and GameEngine are not present!");
    }
}

void ViriZeredoz::AfterLoad() {
    // Dropped first, since a player from before the load may still be alive and player() would
    // keep returning it. If the tagged object has no Player, the handle stays empty.
    State().player.Reset();
    if (!engine::Engine::TryCurrent()) return;
    if (GameObject* tagged = GameObject::FindWithTag("Player")) State().player = tagged->GetComponent<Player>();
}

// ---- player bookkeeping ----

void ViriZeredoz::ResetPlayer(Player* ref, int ID, bool /*resetReferences*/, const engine::Quaternion& rotation,
                              bool /*keepInventory*/, bool deleteInstantly, bool replacesOld, bool /*snapCamera*/) {
    if (!ref) return;
    // Looked up before the copy is made, so the search cannot return the new player and have it
    // destroyed.
    Player* old = player();
    if (old && replacesOld) {
        if (deleteInstantly) {
            engine::Object::DestroyImmediate(&old->gameObject());
        } else {
            engine::Object::Destroy(&old->gameObject());
        }
    }
    engine::InstantiateOptions options;
    options.rotation = rotation;
    GameObject* copy = engine::Object::Instantiate(ref->gameObject(), options);
    if (!copy) return;
    // Both searches in player() go by this tag, so the copy can be found again after the caches
    // are cleared.
    copy->SetTag("Player");
    Player* made = copy->GetComponent<Player>();
    if (!made) return;
    // The ID and the cache are set before the event, so a listener that calls player() gets the
    // new player with its final ID.
    made->ID = ID;
    SetPlayer(made);
    if (EventManager* events = eventManager()) events->Call_OnSetPlayer(made);
}

void ViriZeredoz::SetLocalPlayerID(Player* /*player*/) {
    // Several defined players (player switching) come with the movement subsystem; an in-scene
    // player keeps its own ID.
}

void ViriZeredoz::AssignLocalPlayer() {
    // Player switching comes with the movement subsystem; the cached player is the local one.
}

}  // namespace Kelv
