/*
 * Holds the game state and the system locks, and turns the engine's callbacks into ordered calls
 * on services and scene objects. Scene objects enter typed registries through Register, and the
 * frame methods walk those registries; services are looked up through ViriZeredoz and tested for
 * null before use. A new state is only stored by gameState(value); the last step of Update
 * compares it with previousUpdateState and tells the rest of the game. The frame methods do
 * nothing until hasGameEngine is true, and the locks switch off single steps inside them.
 */
#include "core/StateHandler.h"

#include <string>

#include "actions/ActionListManager.h"
#include "camera/BackgroundCamera.h"
#include "camera/BackgroundImage.h"
#include "camera/LimitVisibility.h"
#include "camera/MainCamera.h"
#include "camera/Parallax2D.h"
#include "camera/_Camera.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/RuntimeVariables.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/media/AudioSource.h"
#include "input/ArrowPrompt.h"
#include "input/CursorManager.h"
#include "input/DetectHotspots.h"
#include "input/Highlight.h"
#include "input/Hotspot.h"
#include "input/Kelv_Trigger.h"
#include "input/PlayerCursor.h"
#include "input/PlayerInput.h"
#include "input/PlayerInteraction.h"
#include "input/PlayerQTE.h"
#include "inventory/RuntimeInventory.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"
#include "motion/Char.h"
#include "motion/DragBase.h"
#include "motion/FollowSortingMap.h"
#include "motion/NavMeshBase.h"
#include "motion/Player.h"
#include "motion/PlayerMovement.h"
#include "motion/SortingMap.h"
#include "options/Options.h"
#include "options/RuntimeLanguages.h"
#include "save/LevelStorage.h"
#include "save/MainData.h"
#include "save/SaveSystem.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneSettings.h"
#include "sound/Ambience.h"
#include "sound/Dialog.h"
#include "sound/Music.h"
#include "sound/Sound.h"

namespace Kelv {

namespace {

// Calls op on the service when it exists; the start-up reports a missing one.
template <class T, class Op>
void StartService(T* service, const char* name, const char* where, Op op) {
    // A missing service is logged and skipped, so the services after it in OnAwake still start.
    if (service) {
        op(*service);
    } else {
        // The two names only build the message, for example "Could not start Options - it must be
        // attached to the PersistentEngine object."
        KelvDebug::LogError(std::string("Could not start ") + name + " - it must be attached to the " + where +
                            " object.");
    }
}

}  // namespace

// ---- start-up ----

void StateHandler::OnAwake() {
    // RestoreLastNonPausedState takes a time scale of zero or less as a pause to undo, so the run
    // begins at 1.
    engine::Time::SetTimeScale(1);
    engine::DontDestroyOnLoad(gameObject());
    inScriptedCutscene = false;

    // Options before RuntimeVariables: options-linked values need the profile.
    StartService(ViriZeredoz::localVariables(), "LocalVariables", "GameEngine", [](LocalVariables& s) { s.OnStart(); });
    StartService(ViriZeredoz::runtimeLanguages(), "RuntimeLanguages", "PersistentEngine",
                 [](RuntimeLanguages& s) { s.OnAwake(); });
    StartService(ViriZeredoz::sceneChanger(), "SceneChanger", "PersistentEngine", [](SceneChanger& s) { s.OnAwake(); });
    StartService(ViriZeredoz::levelStorage(), "LevelStorage", "PersistentEngine", [](LevelStorage& s) { s.OnAwake(); });
    StartService(ViriZeredoz::playerMenus(), "PlayerMenus", "PersistentEngine", [](PlayerMenus& s) { s.OnStart(); });
    StartService(ViriZeredoz::options(), "Options", "PersistentEngine", [](Options& s) { s.OnStart(); });
    StartService(ViriZeredoz::runtimeVariables(), "RuntimeVariables", "PersistentEngine",
                 [](RuntimeVariables& s) { s.OnStart(); });
    StartService(ViriZeredoz::runtimeInventory(), "RuntimeInventory", "PersistentEngine",
                 [](RuntimeInventory& s) { s.OnStart(); });
    StartService(ViriZeredoz::runtimeDocuments(), "RuntimeDocuments", "PersistentEngine",
                 [](RuntimeDocuments& s) { s.OnStart(); });
}

// ---- state ----

void StateHandler::gameState(GameState value) {
    // Nothing is announced here. If the state goes from Normal to Cutscene and back to Normal
    // between two checks in Update, it equals previousUpdateState again and no change event is
    // raised.
    if (MainCamera* mainCamera = ViriZeredoz::mainCamera()) mainCamera->CancelPauseGame();
    _gameState = value;
}

// The flag is kept apart from the state because a pause overwrites _gameState.
// RestoreLastNonPausedState reads the flag to return to Cutscene while the scripted scene is still
// on.
void StateHandler::StartCutscene() {
    inScriptedCutscene = true;
    gameState(GameState::Cutscene);
}

// The flag must be cleared before the restore, which would otherwise choose Cutscene again.
void StateHandler::EndCutscene() {
    inScriptedCutscene = false;
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    // With pause menus open the game must not jump back into play, so the main camera is asked to
    // pause instead. The cleared flag means that a later restore no longer returns to this
    // cutscene.
    if (menus && menus->ArePauseMenusOn()) {
        if (MainCamera* mainCamera = ViriZeredoz::mainCamera()) mainCamera->PauseGame(false);
        return;
    }
    RestoreLastNonPausedState();
}

// Compares the stored state directly, so it can be true while the framework is disabled, unlike
// IsInCutscene and IsPaused.
bool GameStateIs(GameState state) {
    const StateHandler* handler = ViriZeredoz::stateHandler();
    return handler && handler->gameState() == state;
}

// Goes through IsInGameplay, so it respects the disabled flag and the setting that allows play
// during conversations.
bool GameplayIsRunning() {
    const StateHandler* handler = ViriZeredoz::stateHandler();
    return handler && handler->IsInGameplay();
}

// Asks the menus and not _gameState, so the answer can differ from IsPaused.
bool PauseMenusOn() {
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    return menus && menus->ArePauseMenusOn();
}

// A disabled framework answers false here, but _gameState keeps its value and counts again once
// the framework is enabled.
bool StateHandler::IsInCutscene() const { return !isKelvDisabled && _gameState == GameState::Cutscene; }

bool StateHandler::IsPaused() const { return !isKelvDisabled && _gameState == GameState::Paused; }

// DialogOptions counts as gameplay only when the settings exist and allow it. Cutscene and Paused
// give false, and so does any state while the framework is disabled.
bool StateHandler::IsInGameplay() const {
    if (isKelvDisabled) return false;
    if (_gameState == GameState::Normal) return true;
    if (_gameState == GameState::DialogOptions) {
        const SettingsManager* settings = ViriZeredoz::settingsManager();
        return settings && settings->allowGameplayDuringConversations;
    }
    return false;
}

// Works the state out from what is running now and does not read lastNonPausedState, because a
// cutscene or conversation may have begun or ended during the pause.
void StateHandler::RestoreLastNonPausedState() {
    PlayerInput* input = ViriZeredoz::playerInput();
    // Time is restarted before the new state is set. The scale comes from PlayerInput, or is 1
    // without one; if time is already running, it is left alone.
    if (engine::Time::timeScale() <= 0) {
        if (SceneSettings* sceneSettings = ViriZeredoz::sceneSettings()) {
            sceneSettings->UnpauseGame(input ? input->timeScale : 1.0f);
        }
    }
    // The order of the tests is the priority: a blocking action list during an open conversation
    // gives Cutscene, not DialogOptions. Normal is what remains when neither a cutscene nor a
    // conversation claims the game.
    PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    ActionListManager* lists = ViriZeredoz::actionListManager();
    if ((interaction && interaction->InPreInteractionCutscene()) || (lists && lists->IsGameplayBlocked()) ||
        inScriptedCutscene) {
        gameState(GameState::Cutscene);
    } else if (input && input->IsInConversation(true)) {
        gameState(GameState::DialogOptions);
    } else {
        gameState(GameState::Normal);
    }
}

// While the lock is on, Update skips UpdateInteraction, so a selected hotspot has to be dropped
// here. Switching interaction back on selects nothing by itself; that is left to the next update.
void StateHandler::SetInteractionSystem(bool on) {
    interactionIsOff = !on;
    if (!on) {
        if (PlayerInteraction* interaction = ViriZeredoz::playerInteraction()) interaction->DeselectHotspot(true);
    }
}

// ---- registries ----

void StateHandler::Register(ArrowPrompt* x) { arrowPrompts.Register(x); }
void StateHandler::Unregister(ArrowPrompt* x) { arrowPrompts.Unregister(x); }
void StateHandler::Register(DragBase* x) { dragBases.Register(x); }
void StateHandler::Unregister(DragBase* x) { dragBases.Unregister(x); }
void StateHandler::Register(Parallax2D* x) { parallax2Ds.Register(x); }
void StateHandler::Unregister(Parallax2D* x) { parallax2Ds.Unregister(x); }
void StateHandler::Register(Hotspot* x) { hotspots.Register(x); }
void StateHandler::Unregister(Hotspot* x) { hotspots.Unregister(x); }
void StateHandler::Register(Highlight* x) { highlights.Register(x); }
void StateHandler::Unregister(Highlight* x) { highlights.Unregister(x); }
void StateHandler::Register(Kelv_Trigger* x) { triggers.Register(x); }
void StateHandler::Unregister(Kelv_Trigger* x) { triggers.Unregister(x); }
void StateHandler::Register(_Camera* x) { cameras.Register(x); }
void StateHandler::Unregister(_Camera* x) { cameras.Unregister(x); }
void StateHandler::Register(Sound* x) { sounds.Register(x); }
void StateHandler::Unregister(Sound* x) { sounds.Unregister(x); }
void StateHandler::Register(LimitVisibility* x) { limitVisibilitys.Register(x); }
void StateHandler::Unregister(LimitVisibility* x) { limitVisibilitys.Unregister(x); }
void StateHandler::Register(Char* x) { characters.Register(x); }
void StateHandler::Unregister(Char* x) { characters.Unregister(x); }
void StateHandler::Register(FollowSortingMap* x) {
    // The null test is needed because x is used right after it is registered. Overloads without
    // such a follow-up call pass the pointer straight to their registry.
    if (!x) return;
    followSortingMaps.Register(x);
    x->UpdateSortingMap();
}
void StateHandler::Unregister(FollowSortingMap* x) { followSortingMaps.Unregister(x); }
void StateHandler::Register(NavMeshBase* x) {
    // A mesh that registers late gets the same treatment that IgnoreNavMeshCollisions gives to
    // those already in the registry.
    if (!x) return;
    navMeshBases.Register(x);
    x->IgnoreCollisions();
}
void StateHandler::Unregister(NavMeshBase* x) { navMeshBases.Unregister(x); }
void StateHandler::Register(SortingMap* x) { sortingMaps.Register(x); }
void StateHandler::Unregister(SortingMap* x) { sortingMaps.Unregister(x); }
void StateHandler::Register(BackgroundCamera* x) {
    if (!x) return;
    backgroundCameras.Register(x);
    x->UpdateRect();
}
void StateHandler::Unregister(BackgroundCamera* x) { backgroundCameras.Unregister(x); }
void StateHandler::Register(BackgroundImage* x) { backgroundImages.Register(x); }
void StateHandler::Unregister(BackgroundImage* x) { backgroundImages.Unregister(x); }
// These getters return vectors by value, so a caller may register or unregister objects while
// looping over the result. The list does not follow later changes, and the pointers in it carry no
// ownership.
std::vector<Char*> StateHandler::Characters() const { return characters.Items(); }
std::vector<FollowSortingMap*> StateHandler::FollowSortingMaps() const { return followSortingMaps.Items(); }
std::vector<SortingMap*> StateHandler::SortingMaps() const { return sortingMaps.Items(); }
std::vector<BackgroundCamera*> StateHandler::BackgroundCameras() const { return backgroundCameras.Items(); }
std::vector<BackgroundImage*> StateHandler::BackgroundImages() const { return backgroundImages.Items(); }

// Tests the character's own flag and does not compare it with ViriZeredoz::player(), so
// playerIsOff stops every registered character marked as a player.
bool StateHandler::IsPlayerCharacter(const Char& character) const { return character.isPlayer; }

// Reaches only the sounds registered at the time of the call.
void StateHandler::UpdateAllMaxVolumes() {
    sounds.ForEach([](Sound& sound) { sound.SetMaxVolume(); });
}

void StateHandler::LimitHotspotsToCamera(_Camera* camera) {
    hotspots.ForEach([camera](Hotspot& hotspot) { hotspot.LimitToCamera(camera); });
}

void StateHandler::IgnoreNavMeshCollisions() {
    navMeshBases.ForEach([](NavMeshBase& mesh) { mesh.IgnoreCollisions(); });
}

// ---- global on-start list ----

bool StateHandler::PlayGlobalOnStart() {
    // The flag is set before any work and even when no list is configured. A second call therefore
    // returns false until CanGlobalOnStart clears it.
    if (runAtLeastOnce) return false;
    runAtLeastOnce = true;
    if (_gameState != GameState::Paused) engine::AudioSource::SetGlobalPause(false);
    SettingsManager* settings = ViriZeredoz::settingsManager();
    // Active inputs get their defaults before the on-start list is launched, so a change made by
    // that list is not overwritten here.
    if (settings) {
        ActiveInput::Upgrade(settings->activeInputs);
        for (ActiveInput& input : settings->activeInputs) input.SetDefaultState();
    }
    if (settings && settings->actionListOnStart) {
        DodEduz::RunActionListAsset(settings->actionListOnStart, -1, 0);
        return true;
    }
    return false;
}

// ---- music and ambience ----

void StateHandler::CreateMusicEngine() {
    // An engine that exists is kept. After a failed instantiation the reference stays empty, so
    // the next request tries again and logs again.
    if (music) return;
    engine::InstantiateOptions options;
    options.name = engine::NamePolicy::TemplateName();
    std::string error;
    engine::GameObject* copy = engine::Resources::Instantiate("MusicEngine", options, &error);
    if (!copy) {
        KelvDebug::LogError("Cannot find the MusicEngine template in the resources: " + error);
        return;
    }
    // The soundtrack plays on across scene changes, like its owner.
    engine::DontDestroyOnLoad(*copy);
    music = copy->GetComponent<Music>();
    if (!music) KelvDebug::LogError("The MusicEngine template has no Music component.", copy);
}

void StateHandler::CreateAmbienceEngine() {
    // Follows the same path as the music engine but independently of it, so one can be missing
    // while the other works.
    if (ambience) return;
    engine::InstantiateOptions options;
    options.name = engine::NamePolicy::TemplateName();
    std::string error;
    engine::GameObject* copy = engine::Resources::Instantiate("AmbienceEngine", options, &error);
    if (!copy) {
        KelvDebug::LogError("Cannot find the AmbienceEngine template in the resources: " + error);
        return;
    }
    engine::DontDestroyOnLoad(*copy);
    ambience = copy->GetComponent<Ambience>();
    if (!ambience) KelvDebug::LogError("The AmbienceEngine template has no Ambience component.", copy);
}

// Asking for the engine may create it, so even a plain query can instantiate the template. Callers
// must still test the result for null.
Music* StateHandler::GetMusicEngine() {
    CreateMusicEngine();
    return music.Get();
}

Ambience* StateHandler::GetAmbienceEngine() {
    CreateAmbienceEngine();
    return ambience.Get();
}

// ---- saving ----

void StateHandler::SaveMainData(MainData& mainData) {
    // The eight locks are copied first, then music and ambience add their own data to the same
    // object.
    mainData.cursorIsOff = cursorIsOff;
    mainData.inputIsOff = inputIsOff;
    mainData.interactionIsOff = interactionIsOff;
    mainData.menuIsOff = menuIsOff;
    mainData.movementIsOff = movementIsOff;
    mainData.cameraIsOff = cameraIsOff;
    mainData.triggerIsOff = triggerIsOff;
    mainData.playerIsOff = playerIsOff;
    // The getters are used instead of the fields, so an engine that has not been needed yet is
    // created now. If that fails, its part is skipped and the rest is still saved.
    if (Music* engineMusic = GetMusicEngine()) engineMusic->SaveMainData(mainData);
    if (Ambience* engineAmbience = GetAmbienceEngine()) engineAmbience->SaveMainData(mainData);
}

void StateHandler::LoadMainData(const MainData& mainData) {
    // The locks are assigned directly and not through the setters, so loading interactionIsOff as
    // true does not deselect a hotspot the way SetInteractionSystem(false) does.
    cursorIsOff = mainData.cursorIsOff;
    inputIsOff = mainData.inputIsOff;
    interactionIsOff = mainData.interactionIsOff;
    menuIsOff = mainData.menuIsOff;
    movementIsOff = mainData.movementIsOff;
    cameraIsOff = mainData.cameraIsOff;
    triggerIsOff = mainData.triggerIsOff;
    playerIsOff = mainData.playerIsOff;
    // Creating the engines on demand gives the saved music and ambience something to be restored
    // into, even if nothing has played in this run.
    if (Music* engineMusic = GetMusicEngine()) engineMusic->LoadMainData(mainData);
    if (Ambience* engineAmbience = GetAmbienceEngine()) engineAmbience->LoadMainData(mainData);
}

// ---- the framework's frame ----

void StateHandler::Start() {
    // Without settings nothing of the framework can run.
    if (!ViriZeredoz::settingsManager()) hasGameEngine = false;
}

void StateHandler::Update() {
    // Returning here also skips the state comparison at the end. A change made while the framework
    // is disabled is reported by the first update that runs through.
    if (isKelvDisabled || !hasGameEngine) return;

    const SettingsManager* settings = ViriZeredoz::settingsManager();
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    PlayerInput* input = ViriZeredoz::playerInput();

    // 1. Loading: only the loading menus.
    SceneChanger* changer = ViriZeredoz::sceneChanger();
    // Either sign of loading ends the frame early, so locks, triggers and action lists are not
    // processed. A state change made meanwhile waits in _gameState until loading is over.
    if (LoadingSceneIsOpen() || (changer && changer->isLoading)) {
        if (!menuIsOff && menus) menus->UpdateLoadingMenus();
        return;
    }

    // 2.
    if (_gameState != GameState::Paused) lastNonPausedState = _gameState;

    // 3. Input.
    if (!inputIsOff && input) {
        if (_gameState == GameState::DialogOptions) input->DetectConversationInputs();
        input->UpdateInput();
        // The state is read again after UpdateInput, so a change made there counts at once: if it
        // paused the game, both direct input and the QTE are skipped in this frame.
        if (IsInGameplay()) input->UpdateDirectInput();
        if (_gameState != GameState::Paused) {
            if (PlayerQTE* qte = ViriZeredoz::playerQTE()) qte->UpdateQTE();
        }
    }

    // 4. Dialogue and the interaction label.
    if (Dialog* dialog = ViriZeredoz::dialog()) dialog->_Update();
    // The label is outside the interaction lock and is updated even when interactionIsOff is true.
    PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    if (interaction) interaction->UpdateInteractionLabel();

    // 5. Cursor and hotspots.
    if (!cursorIsOff) {
        if (PlayerCursor* cursor = ViriZeredoz::playerCursor()) cursor->UpdateCursor();
        if (settings) {
            const bool checkUnhandled =
                settings->interactionMethod == Kelv_InteractionMethod::ChooseInteractionThenHotspot &&
                settings->hideUnhandledHotspots;
            const bool icons = settings->hotspotIconDisplay != HotspotIconDisplay::Never;
            const bool worldIcons = settings->hotspotIconDrawing == HotspotIconDrawing::WorldSpace;
            // Stays null unless vicinity detection, the separate layer setting and a player are
            // all present. A null detector switches off the proximity part of the walk below.
            DetectHotspots* detector = nullptr;
            if (settings->hotspotDetection == HotspotDetection::PlayerVicinity &&
                settings->placeDistantHotspotsOnSeparateLayer) {
                if (Player* player = ViriZeredoz::player()) detector = player->hotspotDetector.Get();
            }
            // The hotspots are walked only if at least one of the three jobs is wanted.
            if (checkUnhandled || icons || detector) {
                hotspots.ForEach([&](Hotspot& hotspot) {
                    // A hotspot that reports false here gets neither an icon nor a proximity
                    // update in this frame. Without checkUnhandled the method is not even called.
                    if (checkUnhandled && !hotspot.UpdateUnhandledVisibility()) return;
                    if (icons) {
                        hotspot.UpdateIcon();
                        // World-space icons are drawn during the update; screen-space icons wait
                        // for OnGUI, which passes false.
                        if (worldIcons) hotspot.DrawHotspotIcon(true);
                    }
                    if (detector) hotspot.UpdateProximity(detector);
                });
            }
        }
    }

    // 6. Menu input (touch screens also update the menus while the pointer is busy).
    if (!menuIsOff && menus) {
        menus->CheckForInput();
        // This is in addition to step 9, so the menus update twice in such a frame. The early pass
        // lets the interaction step work with menus that are already up to date.
        if (settings && settings->inputMethod == InputMethod::TouchScreen && input &&
            input->GetMouseState() != MouseState::Normal) {
            menus->UpdateAllMenus();
        }
    }

    // 7. Interaction and highlights.
    if (!interactionIsOff) {
        // Highlights share the interaction lock and get no update while it is on.
        if (interaction) interaction->UpdateInteraction();
        highlights.ForEach([](Highlight& highlight) { highlight._Update(); });
        if (settings && settings->hotspotDetection == HotspotDetection::MouseOver &&
            settings->scaleHighlightWithMouseProximity) {
            // Read once after UpdateInteraction, so the hotspots all get the same answer and a
            // state change made there is included. This branch needs MouseOver and the one in step
            // 5 needs PlayerVicinity, so they do not both run in one frame.
            const bool gameplay = IsInGameplay();
            hotspots.ForEach([gameplay](Hotspot& hotspot) { hotspot.SetProximity(gameplay); });
        }
    }

    // 8. Triggers.
    if (!triggerIsOff) triggers.ForEach([](Kelv_Trigger& trigger) { trigger._Update(); });

    // 9. Menus.
    if (!menuIsOff && menus) menus->UpdateAllMenus();

    // 10. Action lists, always.
    if (ActionListManager* lists = ViriZeredoz::actionListManager()) lists->UpdateActionListManager();

    // 11. Movement.
    if (!movementIsOff) {
        // Coming after the action lists, this step already obeys a movement lock set by them in
        // the same frame.
        dragBases.ForEach([](DragBase& drag) { drag.UpdateMovement(); });
        if (PlayerMovement* movement = ViriZeredoz::playerMovement()) {
            // Only the player's own movement needs gameplay. In a cutscene, for example, drags and
            // the first-person camera are still updated while UpdatePlayerMovement is skipped.
            if (IsInGameplay() && settings && settings->movementMethod != MovementMethod::None) {
                movement->UpdatePlayerMovement();
            }
            movement->UpdateFPCamera();
        }
    }

    // 12. Inventory interaction.
    if (!interactionIsOff && interaction) interaction->UpdateInventory();

    // 13. Scene objects.
    limitVisibilitys.ForEach([](LimitVisibility& limit) { limit._Update(); });
    sounds.ForEach([](Sound& sound) { sound._Update(); });
    // The player lock leaves out player characters only; the others keep updating.
    characters.ForEach([this](Char& character) {
        if (playerIsOff && IsPlayerCharacter(character)) return;
        character._Update();
    });

    // 14. Game cameras.
    if (!cameraIsOff) cameras.ForEach([](_Camera& camera) { camera._Update(); });

    // 15. A state change of this frame (or of the last one, after this step ran) is seen once.
    if (_gameState != previousUpdateState) {
        // Both values are copied because event subscribers may change the state. If Normal became
        // Cutscene and a subscriber sets Paused, previousUpdateState still ends as Cutscene, and
        // the next update reports Cutscene to Paused.
        const GameState current = _gameState;
        const GameState previous = previousUpdateState;
        // Only the old state is passed; a subscriber can read the new one from this component.
        if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnChangeGameState(previous);
        // These tests read the live state and not the copy, so a change made by a subscriber just
        // above already decides whether first person is set.
        if (settings && settings->movementMethod == MovementMethod::FirstPerson &&
            (IsInGameplay() || (_gameState == GameState::DialogOptions && settings->useFPCamDuringConversations))) {
            if (MainCamera* mainCamera = ViriZeredoz::mainCamera()) mainCamera->SetFirstPerson();
        }
        // Audio resumes only if time is running too, so leaving Paused with the time scale still
        // at 0 keeps the sound as it is.
        if (engine::Time::timeScale() > 0 && current != GameState::Paused) engine::AudioSource::SetGlobalPause(false);
        if (menus) {
            // The interface is switched only on entering or leaving Cutscene. Pausing during a
            // cutscene counts as leaving, so the interface becomes interactive, and going back to
            // Cutscene turns that off again.
            if (current == GameState::Cutscene) {
                menus->MakeUINonInteractive();
            } else if (previous == GameState::Cutscene) {
                menus->MakeUIInteractive();
            }
        }
        if (SceneSettings* sceneSettings = ViriZeredoz::sceneSettings()) sceneSettings->OnStateChange();
        // A change made by a subscriber above is seen by the next update.
        previousUpdateState = current;
    }
}

void StateHandler::LateUpdate() {
    // Only an open loading scene stops this pass; SceneChanger's isLoading is not asked, unlike in
    // Update.
    if (isKelvDisabled || !hasGameEngine || LoadingSceneIsOpen()) return;
    // Characters go first, then the main camera, then the parallax layers, so the camera can use
    // final character positions and the layers the final camera position.
    characters.ForEach([this](Char& character) {
        if (playerIsOff && IsPlayerCharacter(character)) return;
        character._LateUpdate();
    });
    if (!cameraIsOff) {
        if (MainCamera* mainCamera = ViriZeredoz::mainCamera()) mainCamera->_LateUpdate();
    }
    parallax2Ds.ForEach([](Parallax2D& layer) { layer.UpdateOffset(); });
    sortingMaps.ForEach([](SortingMap& map) { map.UpdateSimilarFollowers(); });
    if (Dialog* dialog = ViriZeredoz::dialog()) dialog->_LateUpdate();
}

void StateHandler::FixedUpdate() {
    if (isKelvDisabled || !hasGameEngine || LoadingSceneIsOpen()) return;
    characters.ForEach([this](Char& character) {
        if (playerIsOff && IsPlayerCharacter(character)) return;
        character._FixedUpdate();
    });
    // Runs whatever inputIsOff says; that lock is applied in Update and OnGUI.
    if (PlayerInput* input = ViriZeredoz::playerInput()) input->_FixedUpdate();
}

void StateHandler::OnGUI() {
    // The order of the draw calls is the order of layers: icons, input aids, menus, software
    // cursor, then fade and borders.
    if (isKelvDisabled || !hasGameEngine) return;
    // The debug window comes first once the debug tools exist.

    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    const bool loadingScene = LoadingSceneIsOpen();
    SceneChanger* changer = ViriZeredoz::sceneChanger();
    if (loadingScene || (changer && changer->isLoading)) {
        // While loading, the fade is drawn before the menus so that it does not cover them. It is
        // left out once the loading scene itself is open, but the borders are drawn in both cases.
        if (!cameraIsOff && !loadingScene && mainCamera) mainCamera->DrawCameraFade();
        if (!menuIsOff && menus) menus->DrawLoadingMenus();
        if (!cameraIsOff && mainCamera) mainCamera->DrawBorders();
        return;
    }

    const SettingsManager* settings = ViriZeredoz::settingsManager();
    SaveSystem* saves = ViriZeredoz::saveSystem();
    // Hotspot and grab icons are held back while a save screenshot is taken, which keeps them out
    // of the picture.
    if (!cursorIsOff && !(saves && saves->isTakingSaveScreenshot)) {
        if (settings && settings->hotspotIconDisplay != HotspotIconDisplay::Never &&
            settings->hotspotIconDrawing == HotspotIconDrawing::ScreenSpace) {
            hotspots.ForEach([](Hotspot& hotspot) { hotspot.DrawHotspotIcon(false); });
        }
        if (IsInGameplay()) dragBases.ForEach([](DragBase& drag) { drag.DrawGrabIcon(); });
    }
    // The input lock also hides the visual aids for input. Arrow prompts stand outside the inner
    // test because they do not need PlayerInput.
    if (!inputIsOff) {
        if (PlayerInput* input = ViriZeredoz::playerInput()) {
            if (_gameState == GameState::DialogOptions) input->DrawConversationKeys();
            input->DrawDragLine();
        }
        arrowPrompts.ForEach([](ArrowPrompt& prompt) { prompt.DrawArrows(); });
    }
    if (!menuIsOff && menus) menus->DrawMenus();
    if (!cursorIsOff) {
        const CursorManager* cursors = ViriZeredoz::cursorManager();
        // Drawn after the menus so that the cursor stays visible over them. With any other
        // rendering mode nothing is drawn here.
        if (cursors && cursors->cursorRendering == CursorManager::CursorRendering::Software) {
            if (PlayerCursor* cursor = ViriZeredoz::playerCursor()) cursor->DrawCursor();
        }
    }
    if (!cameraIsOff && mainCamera) {
        mainCamera->DrawCameraFade();
        mainCamera->DrawBorders();
    }
}

}  // namespace Kelv
