/*
 * Turns things that happen in the game into raises of the class's static events. A Call_ method
 * receives the facts from its caller, picks the matching event (or plain and _Alt pair), often by
 * a flag or an enum, and hands the arguments on. The methods keep nothing between calls; what they
 * share is the subscriber lists, which ClearAllEvents empties together. Where one method raises
 * two events, the order of its statements is the order in which the two groups of subscribers hear
 * of it. A few raisers also shape the data: they floor fade times at 0, supply a result when
 * nobody answers, or read the new game state themselves.
 */
#include "core/EventManager.h"

#include <algorithm>

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

// Nothing enumerates the events, so each one declared in the class has to be named here; one left
// out would carry its subscribers over an Engine reset. The loops group events of identical
// KelvEvent type, because a braced list in a range-for must deduce a single pointer type. An event
// with a signature of its own gets its own statement.
void EventManager::ClearAllEvents() {
    // These four share the signature (Char*, const std::string&, int). Parameter names play no
    // part in the type.
    for (auto* e : {&OnStartSpeech, &OnStartSpeechScroll, &OnEndSpeechScroll, &OnCompleteSpeechScroll}) e->Clear();
    for (auto* e : {&OnStartSpeech_Alt, &OnStopSpeech_Alt, &OnStartSpeechScroll_Alt, &OnEndSpeechScroll_Alt,
                    &OnCompleteSpeechScroll_Alt}) {
        e->Clear();
    }
    // OnStopSpeech carries the speaker alone, without text or line ID, so its type fits neither
    // loop above.
    OnStopSpeech.Clear();
    OnSpeechToken.Clear();
    OnSpeechToken_Alt.Clear();
    OnRequestSpeechTokenReplacement.Clear();
    OnEnterGameState.Clear();
    OnExitGameState.Clear();
    OnStartConversation.Clear();
    OnClickConversation.Clear();
    for (auto* e : {&OnHotspotSelect, &OnHotspotDeselect, &OnDoubleClickHotspot, &OnHotspotTurnOn, &OnHotspotTurnOff,
                    &OnHotspotStopMovingTo}) {
        e->Clear();
    }
    // The extra Button* argument gives this event a different type from the six hotspot events in
    // the loop above.
    OnHotspotInteract.Clear();
    OnModifyHotspotDetectorCollection.Clear();
    OnRunTrigger.Clear();
    for (auto* e : {&OnVariableChange, &OnUploadVariable, &OnDownloadVariable}) e->Clear();
    OnMenuElementClick.Clear();
    OnMouseOverMenu.Clear();
    OnMenuElementShow.Clear();
    OnMenuElementHide.Clear();
    OnMenuElementShift.Clear();
    OnGenerateMenus.Clear();
    OnMenuTurnOn.Clear();
    OnMenuTurnOff.Clear();
    OnEnableInteractionMenus.Clear();
    OnJournalPageAdd.Clear();
    OnJournalPageRemove.Clear();
    OnUpdateDragLine.Clear();
    OnChangeCursorMode.Clear();
    OnSetHardwareCursor.Clear();
    OnPointAndClick.Clear();
    // saveID and profileID are both plain ints, which is why OnSwitchProfile can share a loop with
    // the save and load events.
    for (auto* e : {&OnBeforeSaving, &OnFailSaving, &OnFailLoading, &OnSwitchProfile}) e->Clear();
    OnFinishSaving.Clear();
    OnBeforeLoading.Clear();
    // What joins these events is the empty argument list, not their subject, so the loop runs
    // across the loading, importing, menu and scene groups.
    for (auto* e : {&OnFinishLoading, &OnBeforeImporting, &OnFinishImporting, &OnFailImporting, &OnRestartGame,
                    &OnGenerateMenus, &OnBeforeChangeScene, &OnStartScene}) {
        e->Clear();
    }
    OnSetPlayer.Clear();
    OnCharacterEnterTimeline.Clear();
    OnCharacterExitTimeline.Clear();
    OnCharacterEndPath.Clear();
    OnCharacterSetPath.Clear();
    OnCharacterReachNode.Clear();
    OnSetHeadTurnTarget.Clear();
    OnClearHeadTurnTarget.Clear();
    OnOccupyPlayerStart.Clear();
    OnInventoryAdd.Clear();
    OnInventoryRemove.Clear();
    OnInventorySelect.Clear();
    OnInventoryDeselect.Clear();
    OnInventoryInteract.Clear();
    OnInventoryCombine.Clear();
    for (auto* e : {&OnContainerAdd, &OnContainerRemove, &OnContainerRemoveFail}) e->Clear();
    OnCraftingSucceed.Clear();
    OnGrabMoveable.Clear();
    OnDropMoveable.Clear();
    OnSwitchCamera.Clear();
    OnShakeCamera.Clear();
    OnChangeLanguage.Clear();
    OnChangeVoiceLanguage.Clear();
    OnChangeVolume.Clear();
    OnChangeSubtitles.Clear();
    OnAfterChangeScene.Clear();
    OnCompleteScenePreload.Clear();
    OnOpenDocument.Clear();
    OnCloseDocument.Clear();
    OnPlayMusic.Clear();
    OnPlayAmbience.Clear();
    OnStopMusic.Clear();
    OnStopAmbience.Clear();
    OnBeginActionList.Clear();
    OnEndActionList.Clear();
    OnPauseActionList.Clear();
    OnResumeActionList.Clear();
}

// ---- speech ----

void EventManager::Call_OnStartSpeech(Speech* speech, Char* speaker, const std::string& text, int lineID) {
    // Plain subscribers hear first, then the _Alt ones; the other paired speech raisers keep this
    // order too. Both groups are told of the same line, one through its speaker, text and line ID,
    // the other through the Speech object.
    OnStartSpeech.Raise(speaker, text, lineID);
    OnStartSpeech_Alt.Raise(speech);
}

// Takes no text or line ID, unlike the start and scroll raisers, since neither stop event has a
// place for them.
void EventManager::Call_OnStopSpeech(Speech* speech, Char* speaker) {
    OnStopSpeech.Raise(speaker);
    OnStopSpeech_Alt.Raise(speech);
}

void EventManager::Call_OnStartSpeechScroll(Speech* speech, Char* speaker, const std::string& text, int lineID) {
    OnStartSpeechScroll.Raise(speaker, text, lineID);
    OnStartSpeechScroll_Alt.Raise(speech);
}

void EventManager::Call_OnEndSpeechScroll(Speech* speech, Char* speaker, const std::string& text, int lineID) {
    // The text and lineID go to the plain subscribers only; an _Alt subscriber has to take what it
    // needs from the Speech.
    OnEndSpeechScroll.Raise(speaker, text, lineID);
    OnEndSpeechScroll_Alt.Raise(speech);
}

void EventManager::Call_OnCompleteSpeechScroll(Speech* speech, Char* speaker, const std::string& text, int lineID) {
    OnCompleteSpeechScroll.Raise(speaker, text, lineID);
    OnCompleteSpeechScroll_Alt.Raise(speech);
}

void EventManager::Call_OnSpeechToken(Speech* speech, Char* speaker, int lineID, const std::string& tokenKey,
                                      const std::string& tokenValue) {
    OnSpeechToken.Raise(speaker, lineID, tokenKey, tokenValue);
    OnSpeechToken_Alt.Raise(speech, tokenKey, tokenValue);
}

std::string EventManager::Call_OnRequestSpeechTokenReplacement(Speech* speech, const std::string& tokenKey,
                                                               const std::string& tokenValue) {
    // Raise gives an optional that is empty when nobody answered, and value_or turns that into an
    // empty string. The caller therefore can't tell a missing subscriber from one that answered
    // with an empty string.
    return OnRequestSpeechTokenReplacement.Raise(speech, tokenKey, tokenValue).value_or(std::string());
}

// ---- game state ----

void EventManager::Call_OnChangeGameState(GameState oldGameState) {
    // The old state comes in as an argument while the new one is read from the handler below, so
    // the handler must have switched before this method is called. Called too early, it would
    // announce the old state as the one entered.
    OnExitGameState.Raise(oldGameState);
    // Fetched after the exit raise, so if an exit subscriber changes the state again, the enter
    // subscribers are told the state that holds at that point.
    StateHandler* handler = ViriZeredoz::stateHandler();
    // With no state handler the old state is reported as entered, so both events then carry the
    // same value.
    OnEnterGameState.Raise(handler ? handler->gameState() : oldGameState);
}

// ---- conversations ----

void EventManager::Call_OnStartConversation(Conversation* conversation) { OnStartConversation.Raise(conversation); }

void EventManager::Call_OnClickConversation(Conversation* conversation, int optionID) {
    OnClickConversation.Raise(conversation, optionID);
}

// ---- hotspots ----

void EventManager::Call_OnChangeHotspot(Hotspot* hotspot, bool wasSelected) {
    // One call reports one hotspot. Moving the selection from one hotspot to another takes two
    // calls, and the guard lets a caller pass null for either side without testing it first.
    if (!hotspot) return;
    // Despite its tense, wasSelected tells what has just happened to the hotspot: true means it
    // became selected, false that it lost the selection.
    if (wasSelected) {
        OnHotspotSelect.Raise(hotspot);
    } else {
        OnHotspotDeselect.Raise(hotspot);
    }
}

void EventManager::Call_OnTurnHotspot(Hotspot* hotspot, bool isOn) {
    if (!hotspot) return;
    if (isOn) {
        OnHotspotTurnOn.Raise(hotspot);
    } else {
        OnHotspotTurnOff.Raise(hotspot);
    }
}

void EventManager::Call_OnInteractHotspot(Hotspot* hotspot, Button* button) {
    // Only the hotspot is checked. A null button is passed on, so subscribers have to allow for
    // it.
    if (hotspot) OnHotspotInteract.Raise(hotspot, button);
}

void EventManager::Call_OnDoubleClickHotspot(Hotspot* hotspot) {
    if (hotspot) OnDoubleClickHotspot.Raise(hotspot);
}

void EventManager::Call_OnHotspotStopMovingTo(Hotspot* hotspot) {
    if (hotspot) OnHotspotStopMovingTo.Raise(hotspot);
}

std::vector<Hotspot*> EventManager::Call_OnModifyHotspotDetectorCollection(DetectHotspots* detector,
                                                                           const std::vector<Hotspot*>* hotspots) {
    // Without a list the subscribers aren't asked at all, and the caller gets an empty vector.
    if (!hotspots) return {};
    // The list goes out as const, so a subscriber changes the outcome by returning a list of its
    // own, and the caller's vector stays as it was.
    std::optional<std::vector<Hotspot*>> modified = OnModifyHotspotDetectorCollection.Raise(detector, *hotspots);
    // An empty list from a subscriber counts as an answer and is returned as such; the original is
    // used only when there was no answer. With {a, b, c} coming in and {b} returned, the result is
    // {b}, and without subscribers it is a copy of {a, b, c}. The move spares copying the answer.
    return modified ? std::move(*modified) : *hotspots;
}

// ---- triggers ----

void EventManager::Call_OnRunTrigger(Kelv_Trigger* trigger, engine::GameObject* collidingObject) {
    // The colliding object isn't checked and may reach subscribers as null.
    if (trigger) OnRunTrigger.Raise(trigger, collidingObject);
}

// ---- variables ----

void EventManager::Call_OnVariableChange(GVar* variable) { OnVariableChange.Raise(variable); }
void EventManager::Call_OnUploadVariable(GVar* variable) { OnUploadVariable.Raise(variable); }
void EventManager::Call_OnDownloadVariable(GVar* variable) { OnDownloadVariable.Raise(variable); }

// ---- menus ----

void EventManager::Call_OnMenuElementClick(Menu* menu, MenuElement* element, int slot, int buttonPressed) {
    OnMenuElementClick.Raise(menu, element, slot, buttonPressed);
}

void EventManager::Call_OnMouseOverMenuElement(Menu* menu, MenuElement* element, int slot) {
    // The event's name mentions only the menu, but it carries the element and slot as well; this
    // is the one mouse-over event there is.
    OnMouseOverMenu.Raise(menu, element, slot);
}

void EventManager::Call_OnMenuElementChangeVisibility(MenuElement* element, bool isVisible) {
    if (isVisible) {
        OnMenuElementShow.Raise(element);
    } else {
        OnMenuElementHide.Raise(element);
    }
}

void EventManager::Call_OnMenuElementShift(MenuElement* element, Kelv_ShiftInventory shiftType) {
    OnMenuElementShift.Raise(element, shiftType);
}

void EventManager::Call_OnGenerateMenus() { OnGenerateMenus.Raise(); }
void EventManager::Call_OnMenuTurnOn(Menu* menu, bool isInstant) { OnMenuTurnOn.Raise(menu, isInstant); }
void EventManager::Call_OnMenuTurnOff(Menu* menu, bool isInstant) { OnMenuTurnOff.Raise(menu, isInstant); }

void EventManager::Call_OnEnableInteractionMenus(Hotspot* hotspot, InvItem* invItem) {
    // Neither argument is checked here, so a subscriber should test the hotspot and the item
    // before using them.
    OnEnableInteractionMenus.Raise(hotspot, invItem);
}

void EventManager::Call_OnModifyJournalPage(MenuJournal* journal, const JournalPage& page, int index, bool wasAdded) {
    // Page and index go out the same way in both cases; a subscriber learns whether the page came
    // or went only from which event it is attached to.
    if (wasAdded) {
        OnJournalPageAdd.Raise(journal, page, index);
    } else {
        OnJournalPageRemove.Raise(journal, page, index);
    }
}

// ---- input and cursor ----

void EventManager::Call_OnUpdateDragLine(Vector2 startPosition, Vector2 endPosition) {
    OnUpdateDragLine.Raise(startPosition, endPosition);
}

void EventManager::Call_OnChangeCursorMode(int cursorID) { OnChangeCursorMode.Raise(cursorID); }

void EventManager::Call_OnSetHardwareCursor(engine::Texture* cursorTexture, Vector2 clickOffset) {
    OnSetHardwareCursor.Raise(cursorTexture, clickOffset);
}

void EventManager::Call_OnPointAndClick(const std::vector<Vector3>& pointArray, bool run) {
    OnPointAndClick.Raise(pointArray, run);
}

// ---- saving and loading ----

void EventManager::Call_OnSave(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile) {
    // Only the After phase passes the file; Before and Fail identify the save by number.
    // Call_OnSave(Before, 3) raises OnBeforeSaving(3), while Call_OnSave(After, 3, file) raises
    // OnFinishSaving(file) and drops the 3.
    switch (fileAccessState) {
        case FileAccessState::Before: OnBeforeSaving.Raise(saveID); break;
        case FileAccessState::After: OnFinishSaving.Raise(saveFile); break;
        case FileAccessState::Fail: OnFailSaving.Raise(saveID); break;
    }
}

void EventManager::Call_OnLoad(FileAccessState fileAccessState, int saveID, const SaveFile* saveFile) {
    // The payloads differ from those of saving: the file goes out before the load, and
    // OnFinishLoading has no arguments. A subscriber that needs details of the file afterwards
    // must note them at OnBeforeLoading.
    switch (fileAccessState) {
        case FileAccessState::Before: OnBeforeLoading.Raise(saveFile); break;
        case FileAccessState::After: OnFinishLoading.Raise(); break;
        case FileAccessState::Fail: OnFailLoading.Raise(saveID); break;
    }
}

void EventManager::Call_OnImport(FileAccessState fileAccessState) {
    // There is no default case here or in the two switches above, so a new FileAccessState value
    // raises nothing until each of them gets a case for it.
    switch (fileAccessState) {
        case FileAccessState::Before: OnBeforeImporting.Raise(); break;
        case FileAccessState::After: OnFinishImporting.Raise(); break;
        case FileAccessState::Fail: OnFailImporting.Raise(); break;
    }
}

void EventManager::Call_OnSwitchProfile(int profileID) { OnSwitchProfile.Raise(profileID); }
void EventManager::Call_OnRestartGame() { OnRestartGame.Raise(); }

// ---- characters and players ----

void EventManager::Call_OnSetPlayer(Player* player) { OnSetPlayer.Raise(player); }

void EventManager::Call_OnCharacterTimeline(Char* character, engine::Component* director, int trackIndex,
                                            bool isEntering) {
    // The guard covers the character only; director and trackIndex are handed on as given.
    if (!character) return;
    if (isEntering) {
        OnCharacterEnterTimeline.Raise(character, director, trackIndex);
    } else {
        OnCharacterExitTimeline.Raise(character, director, trackIndex);
    }
}

void EventManager::Call_OnSetHeadTurnTarget(Char* character, engine::Transform* target, Vector3 offset,
                                            bool isInstant) {
    // Character and target go out unchecked, unlike the character in the timeline raiser above.
    OnSetHeadTurnTarget.Raise(character, target, offset, isInstant);
}

void EventManager::Call_OnClearHeadTurnTarget(Char* character, bool isInstant) {
    OnClearHeadTurnTarget.Raise(character, isInstant);
}

void EventManager::Call_OnCharacterEndPath(Char* character, Paths* path) { OnCharacterEndPath.Raise(character, path); }
void EventManager::Call_OnCharacterSetPath(Char* character, Paths* path) { OnCharacterSetPath.Raise(character, path); }

void EventManager::Call_OnCharacterReachNode(Char* character, Paths* path, int nodeIndex) {
    OnCharacterReachNode.Raise(character, path, nodeIndex);
}

void EventManager::Call_OnOccupyPlayerStart(Player* player, PlayerStart* playerStart) {
    OnOccupyPlayerStart.Raise(player, playerStart);
}

// ---- inventory and containers ----

void EventManager::Call_OnChangeInventory(InvItem* invItem, InventoryEventType eventType, int amount) {
    if (!invItem) return;
    // The amount matters for Add and Remove only. Add with 5 raises OnInventoryAdd(invItem, 5),
    // while Select with 5 raises OnInventorySelect(invItem) and the 5 is ignored.
    switch (eventType) {
        case InventoryEventType::Add: OnInventoryAdd.Raise(invItem, amount); break;
        case InventoryEventType::Remove: OnInventoryRemove.Raise(invItem, amount); break;
        case InventoryEventType::Select: OnInventorySelect.Raise(invItem); break;
        case InventoryEventType::Deselect: OnInventoryDeselect.Raise(invItem); break;
    }
}

void EventManager::Call_OnUseInventory(InvItem* invItem, int iconID, InvItem* combineItem) {
    if (!invItem) return;
    // A second item decides the case, whatever iconID holds. With iconID 2 and no combineItem,
    // OnInventoryInteract(invItem, 2) is raised; with a combineItem, the 2 is dropped and the two
    // items go out in the order given.
    if (combineItem) {
        OnInventoryCombine.Raise(invItem, combineItem);
    } else {
        OnInventoryInteract.Raise(invItem, iconID);
    }
}

void EventManager::Call_OnUseContainer(bool toContainer, Container* container, ContainerItem* containerItem) {
    // Both are needed, since an entry without its container, or the reverse, would leave
    // subscribers with half of the pair.
    if (!container || !containerItem) return;
    if (toContainer) {
        OnContainerAdd.Raise(container, containerItem);
    } else {
        OnContainerRemove.Raise(container, containerItem);
    }
}

void EventManager::Call_OnUseContainerFail(Container* container, ContainerItem* containerItem) {
    if (container && containerItem) OnContainerRemoveFail.Raise(container, containerItem);
}

void EventManager::Call_OnCraftingSucceed(Recipe* recipe) { OnCraftingSucceed.Raise(recipe); }

// ---- dragging ----

void EventManager::Call_OnGrabMoveable(DragBase* dragBase) { OnGrabMoveable.Raise(dragBase); }
void EventManager::Call_OnDropMoveable(DragBase* dragBase) { OnDropMoveable.Raise(dragBase); }

// ---- camera ----

void EventManager::Call_OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime) {
    OnSwitchCamera.Raise(fromCamera, toCamera, transitionTime);
}

void EventManager::Call_OnShakeCamera(float intensity, float duration) { OnShakeCamera.Raise(intensity, duration); }

// ---- options ----

void EventManager::Call_OnChangeLanguage(int language) { OnChangeLanguage.Raise(language); }
void EventManager::Call_OnChangeVoiceLanguage(int voiceLanguage) { OnChangeVoiceLanguage.Raise(voiceLanguage); }
void EventManager::Call_OnChangeVolume(SoundType soundType, float newVolume) {
    OnChangeVolume.Raise(soundType, newVolume);
}
void EventManager::Call_OnChangeSubtitles(bool showSubtitles) { OnChangeSubtitles.Raise(showSubtitles); }

// ---- scenes ----

void EventManager::Call_OnBeforeChangeScene() { OnBeforeChangeScene.Raise(); }
void EventManager::Call_OnAfterChangeScene(LoadingGame loadingGame) { OnAfterChangeScene.Raise(loadingGame); }
void EventManager::Call_OnStartScene() { OnStartScene.Raise(); }
void EventManager::Call_OnCompleteScenePreload(const SceneInfo& sceneInfo) { OnCompleteScenePreload.Raise(sceneInfo); }

// ---- documents ----

void EventManager::Call_OnHandleDocument(Document* document, bool isOpening) {
    // The document is passed on as given in both directions, null included.
    if (isOpening) {
        OnOpenDocument.Raise(document);
    } else {
        OnCloseDocument.Raise(document);
    }
}

// ---- soundtracks ----

void EventManager::Call_OnPlaySoundtrack(int trackID, bool isMusic, bool loop, float fadeTime, int startingSample) {
    // Clamped once ahead of the branch so that music and ambience follow the same rule: -0.5 goes
    // out as 0, and 1.5 stays 1.5. The track ID and starting sample are not adjusted.
    const float fade = std::max(fadeTime, 0.0f);
    if (isMusic) {
        OnPlayMusic.Raise(trackID, loop, fade, startingSample);
    } else {
        OnPlayAmbience.Raise(trackID, loop, fade, startingSample);
    }
}

void EventManager::Call_OnStopSoundtrack(bool isMusic, float fadeTime) {
    // The same floor as for playing, so subscribers of the stop events needn't handle negative
    // times either.
    const float fade = std::max(fadeTime, 0.0f);
    if (isMusic) {
        OnStopMusic.Raise(fade);
    } else {
        OnStopAmbience.Raise(fade);
    }
}

// ---- action lists ----

void EventManager::Call_OnBeginActionList(ActionList* actionList, ActionListAsset* actionListAsset, int startingIndex,
                                          bool isSkipping) {
    // Both the list and the asset are passed without a check, so a subscriber has to test
    // whichever it uses.
    OnBeginActionList.Raise(actionList, actionListAsset, startingIndex, isSkipping);
}

void EventManager::Call_OnEndActionList(ActionList* actionList, ActionListAsset* actionListAsset, bool isSkipping) {
    OnEndActionList.Raise(actionList, actionListAsset, isSkipping);
}

void EventManager::Call_OnPauseActionList(ActionList* actionList) { OnPauseActionList.Raise(actionList); }
void EventManager::Call_OnResumeActionList(ActionList* actionList) { OnResumeActionList.Raise(actionList); }

}  // namespace Kelv
