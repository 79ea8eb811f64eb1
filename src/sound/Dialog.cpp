/*
 * Keeps the speech lines in progress, oldest first, and draws the newest live one as a subtitle.
 * StartDialog appends a Speech, _Update passes it input, _LateUpdate advances its display, and
 * lines leave the list through EndSpeech, which silences them and raises the stop event. An erase
 * shifts the later indices, so loops that call EndSpeech walk backwards or stop after the first
 * removal.
 */
#include "sound/Dialog.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Text.h"
#include "motion/Char.h"
#include "sound/SoundServices.h"
#include "sound/SpeechManager.h"

namespace Kelv {

namespace {

bool GameplayIsFree() {
    const StateHandler* handler = ViriZeredoz::stateHandler();
    // Without a state handler gameplay counts as free.
    return !handler || (handler->gameState() == GameState::Normal && !handler->IsInScriptedCutscene());
}

void UpdateVolumes() {
    if (StateHandler* handler = ViriZeredoz::stateHandler()) handler->UpdateAllMaxVolumes();
}

}  // namespace

void Dialog::OnDestroy() {
    // The canvas is a separate object with no parent, so it would outlive this component if it
    // were not destroyed here.
    if (engine::GameObject* canvas = subtitleCanvas.Get()) engine::GameObject::Destroy(canvas);
}

// ---- starting and ending lines ----

Speech* Dialog::StartDialog(Char* _speaker, const std::string& _text, bool isBackground, int lineID, bool noAnimation,
                            bool preventSkipping) {
    // A line can block only outside normal play or in a scripted cutscene; at other times the
    // caller's choice is overruled.
    if (GameplayIsFree()) isBackground = true;
    // A speaker has one line at a time, and narration, whose speaker is null, counts as one
    // speaker. Passing false leaves out StopTalking, as the same character goes on with the new
    // line.
    for (std::size_t i = speechList.size(); i-- > 0;) {
        if (speechList[i]->speaker == _speaker) EndSpeech(i, false);
    }
    speechList.push_back(
        std::make_unique<Speech>(*this, _speaker, _text, isBackground, lineID, noAnimation, preventSkipping));
    Speech* speech = speechList.back().get();
    SoundServices::AddToSpeechLog(speech->log);
    SoundServices::AssignSpeechToMenu(*speech);
    const SpeechManager* settings = ViriZeredoz::speechManager();
    // Only a line with audio silences the background ones, and these stay in the list with their
    // text.
    if (speech->hasAudio && settings && settings->relegateBackgroundSpeechAudio) {
        for (const auto& other : speechList) {
            if (other.get() != speech && other->isBackground) other->StopAudio();
        }
    }
    UpdateVolumes();
    return speech;
}

void Dialog::EndSpeech(std::size_t i, bool stopCharacter) {
    if (i >= speechList.size()) return;
    // The line leaves the list before anyone is told, so listeners that query the list no longer
    // find it. The local pointer keeps the Speech alive until the event has been raised; raw
    // pointers to it are invalid once this method returns.
    std::unique_ptr<Speech> speech = std::move(speechList[i]);
    speechList.erase(speechList.begin() + static_cast<std::ptrdiff_t>(i));
    if (stopCharacter) SoundServices::StopTalking(speech->speaker);
    speech->StopAudio();
    speech->isAlive = false;
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnStopSpeech(speech.get(), speech->speaker);
}

void Dialog::KillDialog(Speech* speech) {
    for (std::size_t i = 0; i < speechList.size(); ++i) {
        if (speechList[i].get() != speech) continue;
        EndSpeech(i, true);
        UpdateVolumes();
        return;
    }
    KelvDebug::Log("Cannot kill dialog '" + (speech ? speech->FullText() : std::string()) +
                   "' because it is not in the speech list.");
}

bool Dialog::MeetsConditions(const Speech& speech, SpeechMenuLimit limit, SpeechMenuType type,
                             const std::string& limitToCharacters) {
    if (limit == SpeechMenuLimit::BlockingOnly && speech.isBackground) return false;
    if (limit == SpeechMenuLimit::BackgroundOnly && !speech.isBackground) return false;
    // Walks names separated by semicolons. For "Guard;Player" the first part runs from 0 to 5, the
    // second from 6 to 12, and start 13 ends the loop. Empty parts match nothing, and "Player"
    // also matches a speaker flagged isPlayer.
    auto named = [&] {
        std::size_t start = 0;
        while (start <= limitToCharacters.size()) {
            const std::size_t end = std::min(limitToCharacters.find(';', start), limitToCharacters.size());
            const std::string name = limitToCharacters.substr(start, end - start);
            if (!name.empty() && speech.speaker &&
                (name == speech.SpeakerName() || (name == "Player" && speech.speaker->isPlayer))) {
                return true;
            }
            start = end + 1;
        }
        return false;
    };
    switch (type) {
        case SpeechMenuType::All: return true;
        case SpeechMenuType::CharactersOnly: return speech.speaker != nullptr;
        case SpeechMenuType::NarrationOnly: return speech.speaker == nullptr;
        case SpeechMenuType::SpecificCharactersOnly: return named();
        // Narration passes this test, since a line without a speaker is never among the named.
        case SpeechMenuType::AllExceptSpecificCharacters: return !named();
    }
    return true;
}

void Dialog::KillDialog(bool stopCharacter, bool forceMenusOff, SpeechMenuLimit speechMenuLimit,
                        SpeechMenuType speechMenuType, const std::string& limitToCharacters) {
    bool any = false;
    // Going backwards keeps an erase from moving lines still to be tested. The volumes are updated
    // once, after the last removal.
    for (std::size_t i = speechList.size(); i-- > 0;) {
        if (!MeetsConditions(*speechList[i], speechMenuLimit, speechMenuType, limitToCharacters)) continue;
        EndSpeech(i, stopCharacter);
        any = true;
    }
    if (any) UpdateVolumes();
    // Redraws now instead of at the next _LateUpdate, so the subtitle of a killed line is replaced
    // or hidden within this call.
    if (forceMenusOff) DrawSubtitle();
}

void Dialog::EndSpeechByCharacter(const Char* character) {
    for (std::size_t i = speechList.size(); i-- > 0;) {
        if (speechList[i]->speaker == character) EndSpeech(i, true);
    }
}

// ---- per frame ----

void Dialog::_Update() {
    const StateHandler* handler = ViriZeredoz::stateHandler();
    // Pausing holds back input only; _LateUpdate makes no such test.
    if (handler && handler->gameState() == GameState::Paused) return;
    // A skip may end lines; walk by index over the lines present now.
    for (std::size_t i = 0; i < speechList.size(); ++i) {
        if (speechList[i]->isAlive) speechList[i]->UpdateInput();
    }
}

void Dialog::_LateUpdate() {
    for (std::size_t i = 0; i < speechList.size(); ++i) {
        speechList[i]->UpdateDisplay();
        // At most one finished line is removed here per frame. The erase moves the later lines
        // down, so the walk stops and they get their display update next frame.
        if (!speechList[i]->isAlive) {
            EndSpeech(i, false);
            break;
        }
    }
    DrawSubtitle();
}

// ---- queries ----

Speech* Dialog::GetLatestSpeech() const {
    // Newest first, so a line started later takes the subtitle from one that is still running.
    for (std::size_t i = speechList.size(); i-- > 0;) {
        if (speechList[i]->isAlive) return speechList[i].get();
    }
    return nullptr;
}

Speech* Dialog::GetLiveSpeechWithID(int lineID) const {
    for (const auto& s : speechList) {
        if (s->isAlive && s->LineID() == lineID) return s.get();
    }
    return nullptr;
}

bool Dialog::IsAnySpeechPlaying(bool ignoreBackgroundSpeech) const {
    return std::any_of(speechList.begin(), speechList.end(),
                       [&](const auto& s) { return s->isAlive && !(ignoreBackgroundSpeech && s->isBackground); });
}

bool Dialog::CharacterIsSpeaking(const Char* _char) const {
    // A null character gives false, although narration lines have a null speaker and would
    // otherwise match.
    return std::any_of(speechList.begin(), speechList.end(),
                       [&](const auto& s) { return s->isAlive && s->speaker == _char && _char; });
}

Char* Dialog::GetSpeakingCharacter() const {
    // Narration is stepped over, so an older character's line can be the answer while newer
    // narration is showing.
    for (std::size_t i = speechList.size(); i-- > 0;) {
        if (speechList[i]->isAlive && speechList[i]->speaker) return speechList[i]->speaker;
    }
    return nullptr;
}

bool Dialog::AudioIsPlaying() const {
    return std::any_of(speechList.begin(), speechList.end(), [](const auto& s) { return s->AudioIsPlaying(); });
}

void Dialog::UpdateSpeechVolumes() {
    for (const std::unique_ptr<Speech>& speech : speechList) {
        if (speech && speech->hasAudio) speech->ApplyVolume();
    }
}

engine::AudioSource* Dialog::SourceFor(Char* speaker) {
    if (speaker) {
        if (auto* own = speaker->GetComponent<engine::AudioSource>()) return own;
    }
    // Narration and speakers without an AudioSource of their own share one source, added to this
    // component's object at first need and then reused.
    if (!narratorAudioSource) {
        narratorAudioSource = engine::Ref<engine::AudioSource>(gameObject().AddComponent<engine::AudioSource>());
    }
    return narratorAudioSource.Get();
}

// ---- the subtitle line ----

std::string Dialog::SubtitleText() const {
    const Speech* speech = GetLatestSpeech();
    if (!speech || speech->displayText.empty()) return {};
    return speech->SpeakerName() + ": " + speech->displayText;
}

void Dialog::DrawSubtitle() {
    // Rebuilt only when the line or its revealed length changes, so a steady frame makes no text.
    const Speech* speech = GetLatestSpeech();
    const std::size_t length = speech ? speech->displayText.size() : 0;
    // The last condition lets a visible line through when its text object does not exist, so that
    // it gets built below.
    if (speech == shownSpeech && length == shownLength && (length == 0 || subtitleText)) return;
    shownSpeech = speech;
    shownLength = length;
    const bool any = length > 0;
    if (!subtitleText) {
        // Nothing is built before there is text to show, so a scene without speech gets no canvas.
        if (!any) return;
        engine::GameObject* canvasObject = engine::GameObject::Create("Subtitles");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->sortingOrder = 100;  // above the room
        // A strip across the top of the screen, where rooms and close-ups keep their controls
        // clear: a dim backing, then the line.
        engine::GameObject* line = engine::GameObject::Create("Line");
        auto* rect = line->AddComponent<engine::RectTransform>();
        line->transform().SetParent(&canvasObject->transform(), false);
        // Anchors are fractions of the parent, so 0.9 to 1 in height is the top tenth. A zero
        // sizeDelta makes the rect exactly the area its anchors span.
        rect->anchorMin = {0.0f, 0.9f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->sizeDelta = {0, 0};
        auto* backing = line->AddComponent<engine::Image>();
        backing->color = engine::Color(0, 0, 0, 0.6f);
        // Neither the backing nor the words may catch clicks meant for what lies beneath them.
        backing->raycastTarget = false;
        engine::GameObject* words = engine::GameObject::Create("Words");
        auto* wordsRect = words->AddComponent<engine::RectTransform>();
        words->transform().SetParent(&line->transform(), false);
        // A margin of 3 percent at each side leaves the words 94 percent of the strip's width.
        wordsRect->anchorMin = {0.03f, 0.0f};
        wordsRect->anchorMax = {0.97f, 1.0f};
        wordsRect->sizeDelta = {0, 0};
        auto* text = words->AddComponent<engine::Text>();
        text->fontSize = 28;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        subtitleCanvas = engine::Ref<engine::GameObject>(canvasObject);
        subtitleText = engine::Ref<engine::Text>(text);
    }
    // Written in place, so the text's buffer is reused as a line reveals.
    std::string& shown = subtitleText->text;
    shown.clear();
    if (any) {
        // Reserves for the whole line, not just the revealed part: a name of 5 and a text of 20
        // need 5 + 2 + 20 = 27, so the string need not grow while the line reveals.
        shown.reserve(speech->SpeakerName().size() + 2 + speech->FullText().size());
        shown += speech->SpeakerName();
        shown += ": ";
        shown += speech->displayText;
    }
    // The strip shows only while there is a line.
    if (engine::GameObject* canvas = subtitleCanvas.Get()) canvas->SetActive(any);
}

}  // namespace Kelv
