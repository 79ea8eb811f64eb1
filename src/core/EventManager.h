/*
 * Declares the events other code subscribes to and the component that raises them. The events are
 * static inline members, so there is one list of subscribers per event for the whole program, and
 * subscribing needs no EventManager instance. An event's template argument is its payload, and an
 * event with a return type also lets subscribers answer. Control runs from game code into a Call_
 * method, which selects the event, and from there to the subscribers. Adding an event takes a
 * member here, a way to raise it and an entry in ClearAllEvents.
 */
#pragma once
// The framework's events. Each event is a static KelvEvent (see KelvEvent.h for ordering,
// repetition, removal during a raise and owner-bound subscriptions); the lists belong to no
// scene and are emptied at every Engine reset. Subscribers must unsubscribe when disabled or
// destroyed, or subscribe with themselves as owner.
//
// The raisers are instance operations of the EventManager scene service: code that raises asks
// ViriZeredoz::eventManager() first and raises nothing when it is missing. Raisers marked
// "nothing for no X" return without raising when that argument is null.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/GameState.h"
#include "core/KelvEvent.h"
#include "core/LoadingGame.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
// Forward declarations are enough here and below because the signatures use these types only
// through pointers and references. Code that looks inside one of them must include its own header.
class GameObject;
class Transform;
class Texture;
}  // namespace engine

namespace Kelv {

class ActionList;
class ActionListAsset;
struct Button;
class Char;
class Container;
class ContainerItem;
class Conversation;
class DetectHotspots;
class Document;
class DragBase;
class GVar;
class Hotspot;
class InvItem;
class Kelv_Trigger;
class Menu;
class MenuElement;
class MenuJournal;
class Paths;
class Player;
class PlayerStart;
class Recipe;
class SaveFile;
class Speech;
class _Camera;
struct JournalPage;
struct SceneInfo;

// Selects the event in Call_OnChangeInventory. Add and Remove go with an amount, Select and
// Deselect don't.
enum class InventoryEventType : int { Add = 0, Remove = 1, Select = 2, Deselect = 3 };
// The phase of a save, load or import. One raiser per operation takes it and maps each value to a
// separate event, so a complete operation means at least two calls: Before, then either After or
// Fail.
enum class FileAccessState : int { Before = 0, After = 1, Fail = 2 };
// Tells subscribers of OnChangeVolume which volume the new value belongs to. The soundtrack
// raisers don't use it; they separate music from ambience with a bool.
enum class SoundType : int { SFX = 0, Music = 1, Other = 2, Speech = 3 };
// The direction reported with OnMenuElementShift; unlike the show and hide pair, both directions
// share one event.
enum class Kelv_ShiftInventory : int { ShiftPrevious = 0, ShiftNext = 1 };

// Has no data of its own per instance: the raisers reach only static events. Losing the component
// stops code that raises through the service, but the subscriptions stay in place until they are
// removed or ClearAllEvents runs.
class EventManager : public engine::Component {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    // ---- speech ----
    static inline KelvEvent<void(Char* speaker, const std::string& text, int lineID)> OnStartSpeech;
    // The _Alt events report the same moments as their plain namesakes but hand over the Speech.
    // Subscribing to both forms means being told twice of each line.
    static inline KelvEvent<void(Speech* speech)> OnStartSpeech_Alt;
    static inline KelvEvent<void(Char* speaker)> OnStopSpeech;
    static inline KelvEvent<void(Speech* speech)> OnStopSpeech_Alt;
    static inline KelvEvent<void(Char* speaker, const std::string& text, int lineID)> OnStartSpeechScroll;
    static inline KelvEvent<void(Speech* speech)> OnStartSpeechScroll_Alt;
    static inline KelvEvent<void(Char* speaker, const std::string& text, int lineID)> OnEndSpeechScroll;
    static inline KelvEvent<void(Speech* speech)> OnEndSpeechScroll_Alt;
    static inline KelvEvent<void(Char* speaker, const std::string& text, int lineID)> OnCompleteSpeechScroll;
    static inline KelvEvent<void(Speech* speech)> OnCompleteSpeechScroll_Alt;
    // Key and value arrive as references into the raiser's arguments; a subscriber that keeps them
    // must copy the strings.
    static inline KelvEvent<void(Char* speaker, int lineID, const std::string& tokenKey, const std::string& tokenValue)>
        OnSpeechToken;
    static inline KelvEvent<void(Speech* speech, const std::string& tokenKey, const std::string& tokenValue)>
        OnSpeechToken_Alt;
    // One of the two events here that expect an answer: the returned string is the replacement
    // handed back to whoever asked.
    static inline KelvEvent<std::string(Speech* speech, const std::string& tokenKey, const std::string& tokenValue)>
        OnRequestSpeechTokenReplacement;

    // ---- game state ----
    static inline KelvEvent<void(GameState gameState)> OnEnterGameState;
    // Carries the state being left and is raised before OnEnterGameState.
    static inline KelvEvent<void(GameState gameState)> OnExitGameState;

    // ---- conversations ----
    static inline KelvEvent<void(Conversation* conversation)> OnStartConversation;
    // optionID is passed on from the raiser unchanged, without a range check.
    static inline KelvEvent<void(Conversation* conversation, int optionID)> OnClickConversation;

    // ---- hotspots ----
    static inline KelvEvent<void(Hotspot* hotspot)> OnHotspotSelect;
    // Raised for the hotspot losing the selection; it doesn't say which one, if any, is selected
    // next.
    static inline KelvEvent<void(Hotspot* hotspot)> OnHotspotDeselect;
    static inline KelvEvent<void(Hotspot* hotspot)> OnDoubleClickHotspot;
    static inline KelvEvent<void(Hotspot* hotspot)> OnHotspotTurnOn;
    static inline KelvEvent<void(Hotspot* hotspot)> OnHotspotTurnOff;
    static inline KelvEvent<void(Hotspot* hotspot)> OnHotspotStopMovingTo;
    // The button can be null, as only the hotspot is checked before the raise.
    static inline KelvEvent<void(Hotspot* hotspot, Button* button)> OnHotspotInteract;
    // Expects a full replacement list, not a set of changes. A subscriber that wants to drop one
    // hotspot returns all the others, and one that wants no change has to return the list it was
    // given.
    static inline KelvEvent<std::vector<Hotspot*>(DetectHotspots* detector, const std::vector<Hotspot*>& hotspots)>
        OnModifyHotspotDetectorCollection;

    // ---- triggers ----
    static inline KelvEvent<void(Kelv_Trigger* trigger, engine::GameObject* collidingObject)> OnRunTrigger;

    // ---- variables ----
    static inline KelvEvent<void(GVar* variable)> OnVariableChange;
    // The upload and download events take the same GVar* as OnVariableChange but are raised on
    // their own; raising one doesn't raise the others.
    static inline KelvEvent<void(GVar* variable)> OnUploadVariable;
    static inline KelvEvent<void(GVar* variable)> OnDownloadVariable;

    // ---- menus ----
    static inline KelvEvent<void(Menu* menu, MenuElement* element, int slot, int buttonPressed)> OnMenuElementClick;
    // Has no button argument, unlike OnMenuElementClick, as nothing has been pressed.
    static inline KelvEvent<void(Menu* menu, MenuElement* element, int slot)> OnMouseOverMenu;
    static inline KelvEvent<void(MenuElement* element)> OnMenuElementShow;
    static inline KelvEvent<void(MenuElement* element)> OnMenuElementHide;
    static inline KelvEvent<void(MenuElement* element, Kelv_ShiftInventory shiftType)> OnMenuElementShift;
    // Carries no menus, so a subscriber has to find those it cares about by itself.
    static inline KelvEvent<void()> OnGenerateMenus;
    // isInstant lets a subscriber tell an immediate change from a gradual one.
    static inline KelvEvent<void(Menu* menu, bool isInstant)> OnMenuTurnOn;
    static inline KelvEvent<void(Menu* menu, bool isInstant)> OnMenuTurnOff;
    static inline KelvEvent<void(Hotspot* hotspot, InvItem* invItem)> OnEnableInteractionMenus;
    // The page is lent by reference for the raise; copy it to keep it.
    static inline KelvEvent<void(MenuJournal* journal, const JournalPage& page, int index)> OnJournalPageAdd;
    static inline KelvEvent<void(MenuJournal* journal, const JournalPage& page, int index)> OnJournalPageRemove;

    // ---- input and cursor ----
    static inline KelvEvent<void(Vector2 startPosition, Vector2 endPosition)> OnUpdateDragLine;
    static inline KelvEvent<void(int cursorID)> OnChangeCursorMode;
    static inline KelvEvent<void(engine::Texture* cursorTexture, Vector2 clickOffset)> OnSetHardwareCursor;
    // The points are lent by reference as well, so a subscriber that follows the path later needs
    // its own copy of the vector.
    static inline KelvEvent<void(const std::vector<Vector3>& pointArray, bool run)> OnPointAndClick;

    // ---- saving and loading ----
    static inline KelvEvent<void(int saveID)> OnBeforeSaving;
    // Takes the file where OnBeforeSaving and OnFailSaving take the number. It is null if the
    // caller of Call_OnSave left out that argument.
    static inline KelvEvent<void(const SaveFile* saveFile)> OnFinishSaving;
    static inline KelvEvent<void(int saveID)> OnFailSaving;
    // Null under the same condition, when Call_OnLoad is called without a file.
    static inline KelvEvent<void(const SaveFile* saveFile)> OnBeforeLoading;
    static inline KelvEvent<void()> OnFinishLoading;
    static inline KelvEvent<void(int saveID)> OnFailLoading;
    static inline KelvEvent<void()> OnBeforeImporting;
    static inline KelvEvent<void()> OnFinishImporting;
    static inline KelvEvent<void()> OnFailImporting;
    // Carries only the profile's ID and not the one that was active before.
    static inline KelvEvent<void(int profileID)> OnSwitchProfile;
    static inline KelvEvent<void()> OnRestartGame;

    // ---- characters and players ----
    static inline KelvEvent<void(Player* player)> OnSetPlayer;
    // The director is the timeline component (media layer).
    static inline KelvEvent<void(Char* character, engine::Component* director, int trackIndex)>
        OnCharacterEnterTimeline;
    static inline KelvEvent<void(Char* character, engine::Component* director, int trackIndex)> OnCharacterExitTimeline;
    static inline KelvEvent<void(Char* character, Paths* path)> OnCharacterEndPath;
    static inline KelvEvent<void(Char* character, Paths* path)> OnCharacterSetPath;
    // The one path event with a node index; the end and set events name just the character and the
    // path.
    static inline KelvEvent<void(Char* character, Paths* path, int nodeIndex)> OnCharacterReachNode;
    static inline KelvEvent<void(Char* character, engine::Transform* target, Vector3 offset, bool isInstant)>
        OnSetHeadTurnTarget;
    // Takes no target, so a subscriber that must know what was looked at has to remember it from
    // OnSetHeadTurnTarget.
    static inline KelvEvent<void(Char* character, bool isInstant)> OnClearHeadTurnTarget;
    static inline KelvEvent<void(Player* player, PlayerStart* playerStart)> OnOccupyPlayerStart;

    // ---- inventory and containers ----
    static inline KelvEvent<void(InvItem* invItem, int amount)> OnInventoryAdd;
    static inline KelvEvent<void(InvItem* invItem, int amount)> OnInventoryRemove;
    static inline KelvEvent<void(InvItem* invItem)> OnInventorySelect;
    static inline KelvEvent<void(InvItem* invItem)> OnInventoryDeselect;
    static inline KelvEvent<void(InvItem* invItem, int iconID)> OnInventoryInteract;
    // invItem is the item the raiser was called for and invItem2 the one it is combined with. The
    // pair isn't sorted, so a subscriber looking for a certain combination should test both
    // orders.
    static inline KelvEvent<void(InvItem* invItem, InvItem* invItem2)> OnInventoryCombine;
    static inline KelvEvent<void(Container* container, ContainerItem* containerItem)> OnContainerAdd;
    static inline KelvEvent<void(Container* container, ContainerItem* containerItem)> OnContainerRemove;
    // Reports a removal that didn't go through; there is no matching event for a failed add.
    static inline KelvEvent<void(Container* container, ContainerItem* containerItem)> OnContainerRemoveFail;
    static inline KelvEvent<void(Recipe* recipe)> OnCraftingSucceed;

    // ---- dragging ----
    static inline KelvEvent<void(DragBase* dragBase)> OnGrabMoveable;
    static inline KelvEvent<void(DragBase* dragBase)> OnDropMoveable;

    // ---- camera ----
    static inline KelvEvent<void(_Camera* fromCamera, _Camera* toCamera, float transitionTime)> OnSwitchCamera;
    static inline KelvEvent<void(float intensity, float duration)> OnShakeCamera;

    // ---- options ----
    static inline KelvEvent<void(int language)> OnChangeLanguage;
    static inline KelvEvent<void(int voiceLanguage)> OnChangeVoiceLanguage;
    // Sends the new volume without limiting its range.
    static inline KelvEvent<void(SoundType soundType, float newVolume)> OnChangeVolume;
    static inline KelvEvent<void(bool showSubtitles)> OnChangeSubtitles;

    // ---- scenes ----
    static inline KelvEvent<void()> OnBeforeChangeScene;
    // Unlike OnBeforeChangeScene and OnStartScene, this one has an argument, which lets
    // subscribers tell apart the ways a scene was reached.
    static inline KelvEvent<void(LoadingGame loadingGame)> OnAfterChangeScene;
    static inline KelvEvent<void()> OnStartScene;
    static inline KelvEvent<void(const SceneInfo& sceneInfo)> OnCompleteScenePreload;

    // ---- documents ----
    static inline KelvEvent<void(Document* document)> OnOpenDocument;
    static inline KelvEvent<void(Document* document)> OnCloseDocument;

    // ---- soundtracks ----
    static inline KelvEvent<void(int trackID, bool loop, float fadeTime, int startingSample)> OnPlayMusic;
    static inline KelvEvent<void(int trackID, bool loop, float fadeTime, int startingSample)> OnPlayAmbience;
    // Names no track, so a subscriber knows that music stops but not which piece.
    static inline KelvEvent<void(float fadeTime)> OnStopMusic;
    static inline KelvEvent<void(float fadeTime)> OnStopAmbience;

    // ---- action lists ----
    static inline KelvEvent<void(ActionList* actionList, ActionListAsset* actionListAsset, int startingIndex,
                                 bool isSkipping)>
        OnBeginActionList;
    // Has no starting index, unlike OnBeginActionList; a subscriber that needs it at the end must
    // keep it from the beginning.
    static inline KelvEvent<void(ActionList* actionList, ActionListAsset* actionListAsset, bool isSkipping)>
        OnEndActionList;
    static inline KelvEvent<void(ActionList* actionList)> OnPauseActionList;
    static inline KelvEvent<void(ActionList* actionList)> OnResumeActionList;

    // Empties every subscriber list (run at every Engine reset).
    static void ClearAllEvents();

    // ---- raisers ----
    void Call_OnStartSpeech(Speech* speech, Char* speaker, const std::string& text, int lineID);
    void Call_OnStopSpeech(Speech* speech, Char* speaker);
    void Call_OnStartSpeechScroll(Speech* speech, Char* speaker, const std::string& text, int lineID);
    void Call_OnEndSpeechScroll(Speech* speech, Char* speaker, const std::string& text, int lineID);
    void Call_OnCompleteSpeechScroll(Speech* speech, Char* speaker, const std::string& text, int lineID);
    void Call_OnSpeechToken(Speech* speech, Char* speaker, int lineID, const std::string& tokenKey,
                            const std::string& tokenValue);
    // "" without subscribers.
    std::string Call_OnRequestSpeechTokenReplacement(Speech* speech, const std::string& tokenKey,
                                                     const std::string& tokenValue);

    // OnExitGameState(oldState), then OnEnterGameState(the state handler's current state).
    void Call_OnChangeGameState(GameState oldGameState);

    // The conversation raisers make no null check, so callers should pass a real conversation.
    void Call_OnStartConversation(Conversation* conversation);
    void Call_OnClickConversation(Conversation* conversation, int optionID);

    void Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected);  // nothing for no hotspot
    void Call_OnTurnHotspot(Hotspot* hotspot, bool isOn);           // nothing for no hotspot
    void Call_OnInteractHotspot(Hotspot* hotspot, Button* button);  // nothing for no hotspot
    void Call_OnDoubleClickHotspot(Hotspot* hotspot);               // nothing for no hotspot
    void Call_OnHotspotStopMovingTo(Hotspot* hotspot);              // nothing for no hotspot
    // The last subscriber's list; `hotspots` unchanged without subscribers or for no list.
    std::vector<Hotspot*> Call_OnModifyHotspotDetectorCollection(DetectHotspots* detector,
                                                                 const std::vector<Hotspot*>* hotspots);

    void Call_OnRunTrigger(Kelv_Trigger* trigger, engine::GameObject* collidingObject);  // nothing for no trigger

    void Call_OnVariableChange(GVar* variable);
    void Call_OnUploadVariable(GVar* variable);
    void Call_OnDownloadVariable(GVar* variable);

    // Menu and element are handed on unchecked, here and in the other menu raisers.
    void Call_OnMenuElementClick(Menu* menu, MenuElement* element, int slot, int buttonPressed);
    void Call_OnMouseOverMenuElement(Menu* menu, MenuElement* element, int slot);
    // OnMenuElementShow when visible, else OnMenuElementHide.
    void Call_OnMenuElementChangeVisibility(MenuElement* element, bool isVisible);
    void Call_OnMenuElementShift(MenuElement* element, Kelv_ShiftInventory shiftType);
    void Call_OnGenerateMenus();
    void Call_OnMenuTurnOn(Menu* menu, bool isInstant);
    void Call_OnMenuTurnOff(Menu* menu, bool isInstant);
    void Call_OnEnableInteractionMenus(Hotspot* hotspot, InvItem* invItem);
    // Raises OnJournalPageAdd when wasAdded is true, else OnJournalPageRemove.
    void Call_OnModifyJournalPage(MenuJournal* journal, const JournalPage& page, int index, bool wasAdded);

    void Call_OnUpdateDragLine(Vector2 startPosition, Vector2 endPosition);
    void Call_OnChangeCursorMode(int cursorID);
    void Call_OnSetHardwareCursor(engine::Texture* cursorTexture, Vector2 clickOffset);
    void Call_OnPointAndClick(const std::vector<Vector3>& pointArray, bool run);

    // saveID is used for Before and Fail, saveFile for After; the argument that doesn't fit the
    // phase is ignored.
    void Call_OnSave(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile = nullptr);
    // saveFile is used for Before and saveID for Fail; After ignores both.
    void Call_OnLoad(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile = nullptr);
    void Call_OnImport(FileAccessState fileAccessState);
    void Call_OnSwitchProfile(int profileID);
    void Call_OnRestartGame();

    void Call_OnSetPlayer(Player* player);
    void Call_OnCharacterTimeline(Char* character, engine::Component* director, int trackIndex,
                                  bool isEntering);  // nothing for no character
    void Call_OnSetHeadTurnTarget(Char* character, engine::Transform* target, Vector3 offset, bool isInstant);
    void Call_OnClearHeadTurnTarget(Char* character, bool isInstant);
    void Call_OnCharacterEndPath(Char* character, Paths* path);
    void Call_OnCharacterSetPath(Char* character, Paths* path);
    void Call_OnCharacterReachNode(Char* character, Paths* path, int nodeIndex);
    void Call_OnOccupyPlayerStart(Player* player, PlayerStart* playerStart);

    // The default amount of 1 suits a single item, and also calls for Select and Deselect, which
    // ignore it.
    void Call_OnChangeInventory(InvItem* invItem, InventoryEventType eventType, int amount = 1);  // nothing for no item
    // Raises OnInventoryCombine when combineItem is given, else OnInventoryInteract with iconID.
    void Call_OnUseInventory(InvItem* invItem, int iconID, InvItem* combineItem = nullptr);       // nothing for no item
    // OnContainerAdd when moving into the container, else OnContainerRemove; nothing for no
    // container or entry.
    void Call_OnUseContainer(bool toContainer, Container* container, ContainerItem* containerItem);
    // Raises nothing unless both the container and the entry are given.
    void Call_OnUseContainerFail(Container* container, ContainerItem* containerItem);
    void Call_OnCraftingSucceed(Recipe* recipe);

    void Call_OnGrabMoveable(DragBase* dragBase);
    void Call_OnDropMoveable(DragBase* dragBase);

    void Call_OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
    void Call_OnShakeCamera(float intensity, float duration);

    void Call_OnChangeLanguage(int language);
    void Call_OnChangeVoiceLanguage(int voiceLanguage);
    void Call_OnChangeVolume(SoundType soundType, float newVolume);
    void Call_OnChangeSubtitles(bool showSubtitles);

    void Call_OnBeforeChangeScene();
    void Call_OnAfterChangeScene(LoadingGame loadingGame);
    void Call_OnStartScene();
    void Call_OnCompleteScenePreload(const SceneInfo& sceneInfo);

    // Raises OnOpenDocument when isOpening is true, else OnCloseDocument.
    void Call_OnHandleDocument(Document* document, bool isOpening);

    // Fade times below 0 are passed as 0.
    void Call_OnPlaySoundtrack(int trackID, bool isMusic, bool loop, float fadeTime, int startingSample);
    // isMusic picks OnStopMusic or OnStopAmbience; stopping both takes two calls.
    void Call_OnStopSoundtrack(bool isMusic, float fadeTime);

    void Call_OnBeginActionList(ActionList* actionList, ActionListAsset* actionListAsset, int startingIndex,
                                bool isSkipping);
    void Call_OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset, bool isSkipping);
    void Call_OnPauseActionList(ActionList* actionList);
    void Call_OnResumeActionList(ActionList* actionList);

    // The base and member lists are all empty, so Boost.Describe learns that the class is
    // described but sees no bases, events or methods in it.
    BOOST_DESCRIBE_CLASS(EventManager, (), (), (), ())
};

}  // namespace Kelv
