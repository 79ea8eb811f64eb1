/*
 * Writes the running game to a save slot and brings it back. A save collects the state of the live
 * services into one SaveData, joins its text to the room data with "||" and passes the result to
 * the save file handler. A load finds that join again, parses both halves before it changes
 * anything, and then applies the data, at once or after a scene change. Lookups go by
 * foundSaveFiles as last gathered, so GatherSaveFiles has to run before slots or IDs mean
 * anything. A load sets loadingGame, and ReturnToGameplay clears it as the last stage.
 */
#include "save/SaveSystem.h"

#include <algorithm>
#include <string_view>

#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "camera/MainCamera.h"
#include "core/EventManager.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/RuntimeVariables.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/media/ScreenCapture.h"
#include "engine/media/Texture.h"
#include "engine/NumberText.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"
#include "input/PlayerInput.h"
#include "inventory/RuntimeInventory.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"
#include "motion/Player.h"
#include "options/Options.h"
#include "save/FileFormatHandler_Binary.h"
#include "save/FileFormatHandler_Json.h"
#include "save/LevelStorage.h"
#include "save/SaveFileHandler_SystemFile.h"
#include "save/SaveScreenshot.h"
#include "save/SaveSettings.h"
#include "save/SaveText.h"
#include "save/Serializer.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneSettings.h"
#include "scenes/SubScene.h"
#include "sound/Dialog.h"

namespace Kelv {

namespace {

using engine::TextUtil;

// A null pointer means that no override is set and the built-in handler is used.
struct Overrides {
    std::shared_ptr<iFileFormatHandler> fileFormat;
    std::shared_ptr<iSaveFileHandler> saveFile;
};

// The function-local static is built on first use, so an override can be set before a SaveSystem
// exists, and all instances share it.
Overrides& HandlerOverrides() {
    static Overrides overrides;
    return overrides;
}

// Through the scene's EventManager when there is one; the events themselves are the
// framework's, so a request still ends for whoever waits on it when there is none.
void RaiseSave(FileAccessState state, int saveID, const SaveFile* saveFile = nullptr) {
    // The manager takes over the whole raise, so the switch below must not run as well or
    // listeners could hear the event twice.
    if (EventManager* events = ViriZeredoz::eventManager()) {
        events->Call_OnSave(state, saveID, saveFile);
        return;
    }
    switch (state) {
        case FileAccessState::Before: EventManager::OnBeforeSaving.Raise(saveID); break;
        case FileAccessState::After: EventManager::OnFinishSaving.Raise(saveFile); break;
        case FileAccessState::Fail: EventManager::OnFailSaving.Raise(saveID); break;
    }
}

// Before hands listeners the file itself, unlike RaiseSave, whose Before hands them the ID. A
// Before call without saveFile would therefore give them null.
void RaiseLoad(FileAccessState state, int saveID, const SaveFile* saveFile = nullptr) {
    if (EventManager* events = ViriZeredoz::eventManager()) {
        events->Call_OnLoad(state, saveID, saveFile);
        return;
    }
    switch (state) {
        case FileAccessState::Before: EventManager::OnBeforeLoading.Raise(saveFile); break;
        case FileAccessState::After: EventManager::OnFinishLoading.Raise(); break;
        case FileAccessState::Fail: EventManager::OnFailLoading.Raise(saveID); break;
    }
}

// The first service of a save or load that is missing, as its message names it; "" when all
// are there.
std::string MissingService() {
    // The order decides which service is named when several are missing. The player, menus, camera
    // and documents are not required here; the code that uses them tests each for null.
    if (!ViriZeredoz::playerInput()) return "PlayerInput";
    if (!ViriZeredoz::runtimeInventory()) return "RuntimeInventory";
    if (!ViriZeredoz::sceneChanger()) return "SceneChanger";
    if (!ViriZeredoz::settingsManager()) return "Settings Manager";
    if (!ViriZeredoz::stateHandler()) return "StateHandler";
    if (!ViriZeredoz::levelStorage()) return "LevelStorage";
    return {};
}

// The options profile keeps the save labels and the last save ID; without a loaded profile
// there is nothing to keep them in.
std::string StoredLabels() { return Options::optionsData ? Options::optionsData->saveFileNames : std::string(); }

// Acts only when the given save is the remembered one. -1 is the value ContinueGame takes as "no
// last save".
void ForgetLastSave(int saveID) {
    if (!Options::optionsData || Options::optionsData->lastSaveID != saveID) return;
    Options::optionsData->lastSaveID = -1;
    Options::SavePrefs(true);
}

// Changes the value in memory only; ApplyLoadedData calls SavePrefs itself afterwards.
void SetLastSave(int saveID) {
    if (Options::optionsData) Options::optionsData->lastSaveID = saveID;
}

// The first "||" outside a JSON string, so texts inside a JSON record cannot cut it. (Base64
// has neither quotes nor "|".)
std::size_t JsonRecordEnd(std::string_view text) {
    // In {"a":"x||y"}||rooms the bars at 7 and 8 lie inside a string and are passed over, so the
    // result is 12. Text without quotes is cut at its first "||".
    bool inString = false;
    // Written as i + 1 < size so that text[i + 1] can be read below and an empty text does not
    // wrap around to a huge bound.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '|' && text[i + 1] == '|') {
            return i;
        }
    }
    return std::string_view::npos;
}

// The first "||" after the root element of an XML record has closed. XML text may hold bare
// quotes and pipes, so only markup counts: tags (with quoted attribute values), declarations,
// comments and CDATA sections.
std::size_t XmlRecordEnd(std::string_view text) {
    // Depth is 0 both before the root opens and after it closes; rootSeen tells the two apart. In
    // <a>x||y</a>||rooms the first bars are met at depth 1 and ignored, and the pair at 11 is the
    // end.
    int depth = 0;
    bool rootSeen = false;
    std::size_t i = 0;
    // The search starts at the opening of the markup, where i still stands. Markup that is not
    // terminated moves i to the end of the text, which ends the loop with npos.
    const auto skipPast = [&](std::string_view end) {
        const std::size_t at = text.find(end, i);
        i = at == std::string_view::npos ? text.size() : at + end.size();
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            if (rootSeen && depth == 0 && text.substr(i).starts_with("||")) return i;
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        // Comments and CDATA have to be tested before the plain "<!" case: they begin the same way
        // but may contain a ">" that does not end them.
        if (rest.starts_with("<!--")) {
            skipPast("-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
        } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
            skipPast(">");
        } else {
            const bool closing = rest.starts_with("</");
            // Holds the quote character that opened an attribute value, or 0 outside one. Until
            // the same character returns, a ">" or the other kind of quote is plain text.
            char quote = 0;
            std::size_t j = i + 1;
            for (; j < text.size(); ++j) {
                const char c = text[j];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            // A tag that is cut off means the record is incomplete, so there is no end to report.
            if (j >= text.size()) return std::string_view::npos;
            // j is at least i + 1, so j - 1 stays inside the text. A self-closing tag such as <a/>
            // leaves the depth as it is; as the root, it completes the record by itself.
            const bool empty = text[j - 1] == '/';
            if (closing) {
                --depth;
            } else if (!empty) {
                ++depth;
            }
            rootSeen = true;
            i = j + 1;
        }
    }
    return std::string_view::npos;
}

// The end of the record part of a save file, found by the record's own format.
std::size_t RecordEnd(std::string_view text) {
    // The XML view lies within text, so the pointer difference is the number of characters ahead
    // of it. With 3 characters ahead and an end at 11 in the view, the result is 14 in text.
    if (const std::optional<std::string_view> xml = Serializer::XmlDocumentIn(text)) {
        const std::size_t end = XmlRecordEnd(*xml);
        return end == std::string_view::npos ? end : static_cast<std::size_t>(xml->data() - text.data()) + end;
    }
    return JsonRecordEnd(text);
}

// The scene a save game was made in: its number when it is in the build list, else its name.
std::optional<SceneInfo> SavedScene(const PlayerData& playerData) {
    // A number within the build list wins without comparing the name. A saved number 12 in a game
    // with 10 scenes falls through to the lookup by name.
    if (playerData.currentScene >= 0 && playerData.currentScene < engine::SceneManager::sceneCountInBuildSettings()) {
        return SceneInfo(playerData.currentSceneName, playerData.currentScene);
    }
    if (!playerData.currentSceneName.empty() && engine::SceneManager::GetBuildIndex(playerData.currentSceneName) >= 0) {
        return SceneInfo(playerData.currentSceneName, engine::SceneManager::GetBuildIndex(playerData.currentSceneName));
    }
    // ReceiveDataToLoad turns this into a failed load before anything has been changed.
    return std::nullopt;
}

// Falls back to the first record when no ID matches; BuildSaveData puts the current player there.
// The result is null only when there are no player records, and it points into data, so it lasts
// no longer than that vector stays unchanged.
const PlayerData* PlayerDataFor(const SaveData& data) {
    for (const PlayerData& player : data.playerData) {
        if (player.playerID == data.mainData.currentPlayerID) return &player;
    }
    return data.playerData.empty() ? nullptr : &data.playerData.front();
}

}  // namespace

namespace detail {
// The overrides are static and would otherwise outlive the SaveSystem that was in use when they
// were set.
void ResetSaveSystemStatics() { HandlerOverrides() = Overrides{}; }
}  // namespace detail

// ---- start ----

SaveSystem::SaveSystem() = default;
// Copies the settings and hooks only. The found files, loaded record, player cache and pictures
// belong to the running instance, so the copy starts without them.
SaveSystem::SaveSystem(const SaveSystem& other)
    : engine::Component(other),
      gameplayInvokeTime(other.gameplayInvokeTime),
      customSaveHook(other.customSaveHook),
      customLoadHook(other.customLoadHook),
      autosaveOnRoomChange(other.autosaveOnRoomChange) {}
SaveSystem::~SaveSystem() = default;

void SaveSystem::Awake() {
    // Autosaves after an ordinary scene change only. ReturnToGameplay reports the kind of load
    // that has finished, so loading a game does not lead straight to an autosave.
    EventManager::OnAfterChangeScene.Add(this, [this](LoadingGame how) {
        if (autosaveOnRoomChange && how == LoadingGame::No) SaveAutoSave();
    });
    EventManager::OnEnterGameState.Add(this, [this](GameState state) { OnGameStateEntered(state); });
}

// ---- screenshots ----

void SaveSystem::OnGameStateEntered(GameState state) {
    // The picture belongs to one pause. Any other state drops it, so the next pause takes a new
    // one.
    if (state != GameState::Paused) {
        pausePicture.reset();
        return;
    }
    // A picture already held is kept if Paused is entered again without another state in between.
    if (SaveSettings::Current().takeSaveScreenshots && !pausePicture) StartRoutine(TakePausePicture());
}

// Waits for the end of the frame before the capture, then checks the state again. If the pause
// ended meanwhile, its picture has already been dropped, and storing one now would leave it lying
// around outside a pause.
engine::Routine SaveSystem::TakePausePicture() {
    co_await engine::EndOfFrame{};
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (!state || state->gameState() != GameState::Paused) co_return;
    const std::unique_ptr<engine::Texture> screen = engine::ScreenCapture::CaptureScreenshotAsTexture();
    pausePicture = SaveScreenshot::Thumbnail(*screen);
}

// During a pause this returns a copy of the picture taken when the pause began, so pausePicture
// stays available for further saves in the same pause. Without one, the screen is captured now.
std::unique_ptr<engine::Texture> SaveSystem::PictureForSave() {
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (pausePicture && state && state->gameState() == GameState::Paused) {
        return engine::Texture::FromPixels("SaveScreenshot", pausePicture->width(), pausePicture->height(),
                                           pausePicture->pixels());
    }
    // The flag is raised around the capture alone and is down again before the picture is shrunk.
    isTakingSaveScreenshot = true;
    const std::unique_ptr<engine::Texture> screen = engine::ScreenCapture::CaptureScreenshotAsTexture();
    isTakingSaveScreenshot = false;
    return SaveScreenshot::Thumbnail(*screen);
}

// Runs after the save has been written, so a picture that cannot be written costs a warning and
// not the save. Does nothing without a picture or a file name.
void SaveSystem::KeepScreenshot(const SaveFile& saved, const engine::Texture* picture) {
    if (!picture || saved.fileName.empty()) return;
    const std::filesystem::path path = SaveScreenshot::PathFor(saved.fileName);
    std::string error;
    if (!SaveScreenshot::Write(path, *picture, &error)) {
        KelvDebug::LogWarning("Could not keep the screenshot of save " + engine::FormatInt(saved.saveID) + ": " + error);
        return;
    }
    // The new picture can have the same path as the old one, and GetSaveSlotScreenshot compares
    // paths only. Without dropping the entry it would go on returning the old texture.
    if (auto it = screenshots.find(saved.saveID); it != screenshots.end()) {
        // Retired instead of destroyed, because GetSaveSlotScreenshot has handed out raw pointers
        // to it that a caller may still hold.
        if (it->second.texture) retiredScreenshots.push_back(std::move(it->second.texture));
        screenshots.erase(it);
    }
}

// The returned texture stays owned by this SaveSystem. Null means no such save, no picture
// recorded for it, or a picture that is missing or cannot be loaded.
engine::Texture* SaveSystem::GetSaveSlotScreenshot(int elementSlot, int saveID, bool useSaveID) {
    const SaveFile* file = MeantSave(elementSlot, saveID, useSaveID);
    if (!file || file->screenshotFilename.empty()) return nullptr;
    // Creates an empty entry on the first request for a save. While its texture is null each later
    // call tries the file again, so a picture that appears afterwards is found.
    Screenshot& kept = screenshots[file->saveID];
    if (kept.texture && kept.path == file->screenshotFilename) return kept.texture.get();
    if (kept.texture) retiredScreenshots.push_back(std::move(kept.texture));
    kept.path = file->screenshotFilename;
    if (!engine::Files::FileExists(kept.path)) return nullptr;
    std::string error;
    kept.texture = engine::Texture::LoadFromFile(kept.path, error);
    return kept.texture.get();
}

// ---- handlers ----

const iFileFormatHandler& SaveSystem::FileFormatHandler() {
    // An override wins over the setting. The setting is read at each call, so switching it takes
    // effect with the next request for a handler.
    static const FileFormatHandler_Binary binary;
    static const FileFormatHandler_Json json;
    if (const std::shared_ptr<iFileFormatHandler>& chosen = HandlerOverrides().fileFormat) return *chosen;
    return SaveSettings::Current().useJsonSerialization ? static_cast<const iFileFormatHandler&>(json) : binary;
}

// Passing null goes back to the handler chosen by the setting. References obtained from
// FileFormatHandler earlier must not be used after a change, since this may release the object.
void SaveSystem::SetFileFormatHandlerOverride(std::shared_ptr<iFileFormatHandler> handler) {
    HandlerOverrides().fileFormat = std::move(handler);
}

// Same rule as for the format: the override if there is one, else one file handler shared by all
// instances.
iSaveFileHandler& SaveSystem::SaveFileHandler() {
    static SaveFileHandler_SystemFile files;
    if (const std::shared_ptr<iSaveFileHandler>& chosen = HandlerOverrides().saveFile) return *chosen;
    return files;
}

// Null restores the built-in file handler. A reference from SaveFileHandler must not be held
// across this call, as the old override may be destroyed.
void SaveSystem::SetSaveFileHandlerOverride(std::shared_ptr<iSaveFileHandler> handler) {
    HandlerOverrides().saveFile = std::move(handler);
}

std::string SaveSystem::GetSaveExtension() const { return FileFormatHandler().GetSaveExtension(); }

// Save 3 gives "_3" without profiles and "_3_2" for profile 2 with them. A negative profileID
// stands for the active profile.
std::string SaveSystem::GenerateSaveSuffix(int saveID, int profileID) {
    if (!SaveSettings::Current().useProfiles) return "_" + engine::FormatInt(saveID);
    if (profileID < 0) profileID = GetActiveProfileID();
    return "_" + engine::FormatInt(saveID) + "_" + engine::FormatInt(profileID);
}

// Without an options object everything belongs to profile 0.
int SaveSystem::GetActiveProfileID() { return ViriZeredoz::options() ? Options::GetActiveProfileID() : 0; }

// ---- listing ----

void SaveSystem::GatherSaveFiles() {
    // Set even if nothing is found, so that GetSaveSlotLabel can tell an empty list from one that
    // has not been read yet.
    gathered = true;
    // Replaces the whole list: pointers from GetSaveFile and MeantSave become invalid, and a slot
    // number may now mean another save.
    foundSaveFiles = SaveFileHandler().GatherSaveFiles(GetActiveProfileID());
    if (SaveSettings::Current().orderSavesByUpdateTime) OrderByUpdateTime(foundSaveFiles);
    UpdateSaveFileLabels();
}

// Oldest first. The sort is stable, so files with equal times keep the order the handler gave
// them.
void SaveSystem::OrderByUpdateTime(std::vector<SaveFile>& saveFiles) {
    std::stable_sort(saveFiles.begin(), saveFiles.end(),
                     [](const SaveFile& a, const SaveFile& b) { return a.updatedTime < b.updatedTime; });
}

// Lays the labels kept in the options profile over those the handler supplied. "2:Cave|3:Tower"
// labels the files with IDs 2 and 3; files not named there keep the label they came with.
void SaveSystem::UpdateSaveFileLabels() {
    const std::string labels = ViriZeredoz::options() ? StoredLabels() : std::string();
    if (labels.empty()) return;
    for (const std::string& piece : TextUtil::Split(labels, '|')) {
        const std::vector<std::string> parts = TextUtil::Split(piece, ':');
        // A piece without a colon ends the whole pass, so the pieces after it are not applied
        // either.
        if (parts.size() < 2) return;
        const int id = engine::ParseInt(parts[0]).value_or(0);
        // Limits labelling to the first kMaxListedID + 1 entries of the list; files beyond that
        // keep the handler's label.
        const std::size_t count =
            std::min<std::size_t>(foundSaveFiles.size(), SaveFileHandler_SystemFile::kMaxListedID + 1);
        for (std::size_t i = 0; i < count; ++i) {
            if (foundSaveFiles[i].saveID == id) foundSaveFiles[i].SetLabel(SaveText::PrepareStringForLoading(parts[1]));
        }
    }
}

// Passes on the whole list, so it has to be up to date when this is called. Without an options
// object the labels last only until the next gather.
void SaveSystem::WriteSaveLabels() {
    if (ViriZeredoz::options()) Options::UpdateSaveLabels(foundSaveFiles);
}

// Reads the files again instead of trusting the list, with the effect on pointers and slots that
// every gather has.
bool SaveSystem::DoesSaveExist(int saveID) {
    GatherSaveFiles();
    return GetSaveFile(saveID) != nullptr;
}

// Searches the list as last gathered and returns the first match. The pointer is good until the
// list is next changed.
const SaveFile* SaveSystem::GetSaveFile(int saveID) const {
    for (const SaveFile& file : foundSaveFiles) {
        if (file.saveID == saveID) return &file;
    }
    return nullptr;
}

// A slot is a position in foundSaveFiles, so its meaning depends on the current order; an ID stays
// with its save. Positions outside the list give null.
const SaveFile* SaveSystem::MeantSave(int elementSlot, int saveID, bool useSaveID) const {
    if (useSaveID) return GetSaveFile(saveID);
    if (elementSlot < 0 || static_cast<std::size_t>(elementSlot) >= foundSaveFiles.size()) return nullptr;
    return &foundSaveFiles[static_cast<std::size_t>(elementSlot)];
}

bool SaveSystem::DoesSaveExist(int elementSlot, int saveID, bool useSaveID) {
    GatherSaveFiles();
    return MeantSave(elementSlot, saveID, useSaveID) != nullptr;
}

// Does not gather by itself: before the first gather it returns a placeholder, and for an unknown
// save an empty text.
std::string SaveSystem::GetSaveSlotLabel(int elementSlot, int saveID, bool useSaveID) const {
    if (!gathered) return "Save game file";
    const SaveFile* file = MeantSave(elementSlot, saveID, useSaveID);
    return file ? file->label : std::string();
}

// saveIndex is a position in the list, not a save ID. The save file is not touched; the label goes
// to the options. An empty label or a position outside the list is ignored.
void SaveSystem::RenameSave(const std::string& newLabel, int saveIndex) {
    if (newLabel.empty() || saveIndex < 0 || static_cast<std::size_t>(saveIndex) >= foundSaveFiles.size()) return;
    foundSaveFiles[static_cast<std::size_t>(saveIndex)].SetLabel(newLabel);
    WriteSaveLabels();
}

int SaveSystem::GetNumSaves(bool includeAutoSaves) const {
    int count = 0;
    for (const SaveFile& file : foundSaveFiles) count += (includeAutoSaves || !file.isAutoSave) ? 1 : 0;
    return count;
}

// Returns the first gap above the lowest ID. For 0, 1, 3 the loop expects 1, then 2, meets 3 and
// returns 2; for 2, 3 it returns 4, since numbers below the lowest are not used. With no files the
// answer is 1, which leaves 0 to the autosave.
int SaveSystem::NewSaveID() const {
    std::vector<int> ids;
    for (const SaveFile& file : foundSaveFiles) ids.push_back(file.saveID);
    if (ids.empty()) return 1;
    std::sort(ids.begin(), ids.end());
    int expected = ids.front() + 1;
    for (std::size_t i = 1; i < ids.size(); ++i) {
        if (ids[i] != expected) return expected;
        expected = ids[i] + 1;
    }
    return expected;
}

void SaveSystem::DeleteSave(int saveID) {
    GatherSaveFiles();
    // Copies, so that the deletion does not depend on foundSaveFiles staying unchanged while the
    // handler works.
    std::vector<SaveFile> doomed;
    for (const SaveFile& file : foundSaveFiles) {
        if (file.saveID == saveID) doomed.push_back(file);
    }
    for (const SaveFile& file : doomed) SaveFileHandler().Delete(file);
    GatherSaveFiles();
    const std::size_t before = foundSaveFiles.size();
    std::erase_if(foundSaveFiles, [saveID](const SaveFile& file) { return file.saveID == saveID; });
    if (foundSaveFiles.size() != before) WriteSaveLabels();
    // Otherwise ContinueGame would go on looking for a save that has been deleted.
    if (ViriZeredoz::options()) ForgetLastSave(saveID);
}

// The slot is resolved against the list as the caller last saw it. Gathering first could reorder
// the list and delete a different save.
void SaveSystem::DeleteSave(int elementSlot, int saveID, bool useSaveID) {
    if (!useSaveID) {
        if (elementSlot < 0 || static_cast<std::size_t>(elementSlot) >= foundSaveFiles.size()) return;
        saveID = foundSaveFiles[static_cast<std::size_t>(elementSlot)].saveID;
    }
    DeleteSave(saveID);
}

// ---- saving ----

void SaveSystem::SaveGame(int saveID, bool overwriteLabel, const std::string& newLabel) {
    // -1 asks for a new slot; any other value is used as the ID, whether or not that save exists
    // yet.
    if (saveID == -1) {
        SaveNewGame(overwriteLabel, newLabel);
        return;
    }
    SaveSaveGame(saveID, overwriteLabel, newLabel);
}

// A slot outside the list makes a new save, so with 3 files slot 3 creates a fourth. A slot inside
// it is turned into an ID, because the later gather may move positions.
void SaveSystem::SaveGame(int elementSlot, int saveID, bool useSaveID, bool overwriteLabel,
                          const std::string& newLabel) {
    if (!useSaveID) {
        GatherSaveFiles();
        if (elementSlot < 0 || static_cast<std::size_t>(elementSlot) >= foundSaveFiles.size()) {
            SaveNewGame(overwriteLabel, newLabel);
            return;
        }
        saveID = foundSaveFiles[static_cast<std::size_t>(elementSlot)].saveID;
    }
    SaveGame(saveID, overwriteLabel, newLabel);
}

// The gather has to come first: NewSaveID chooses from the list alone and could otherwise pick the
// ID of an existing file.
void SaveSystem::SaveNewGame(bool overwriteLabel, const std::string& newLabel) {
    GatherSaveFiles();
    SaveSaveGame(NewSaveID(), overwriteLabel, newLabel);
}

// Makes the checks that need no waiting and leaves the rest to FinishSave. newLabel is taken by
// value because the routine may still need it after the caller's text is gone.
void SaveSystem::SaveSaveGame(int saveID, bool overwriteLabel, std::string newLabel) {
    GatherSaveFiles();
    const SaveSettings settings = SaveSettings::Current();
    // The limit stops new saves, not overwriting. With maxSaves 5 and five files, saving to an
    // existing ID goes on and a sixth ID fails. Autosaves count towards the limit.
    if (GetNumSaves(true) >= settings.maxSaves && !GetSaveFile(saveID)) {
        KelvDebug::LogWarning("Cannot save - maximum number of save files has already been reached.");
        // This failure comes without a Before event, unlike the ones further down, so a listener
        // must not expect the two in pairs.
        RaiseSave(FileAccessState::Fail, saveID);
        return;
    }

    RaiseSave(FileAccessState::Before, saveID);
    // Runs before any state is collected, so what the hook changes in the game's state goes into
    // this save.
    if (customSaveHook) customSaveHook();

    if (const std::string missing = MissingService(); !missing.empty()) {
        KelvDebug::LogWarning("Save failed - no " + missing + " found.");
        RaiseSave(FileAccessState::Fail, saveID);
        return;
    }
    StartRoutine(FinishSave(saveID, overwriteLabel, std::move(newLabel)));
}

engine::Routine SaveSystem::FinishSave(int saveID, bool overwriteLabel, std::string newLabel) {
    // Keeps the message to one per request, although the loop checks again every frame.
    bool told = false;
    // Waits for both a running load and a scene change. Saving in the middle of either would
    // record a half-replaced state.
    while (true) {
        const SceneChanger* changer = ViriZeredoz::sceneChanger();
        if (!IsLoadingSaveGame() && !(changer && changer->isLoading)) break;
        if (!told) KelvDebug::Log("Delaying request to save due to the game currently loading.");
        told = true;
        co_await engine::NextFrame{};
    }
    // Services may have gone while waiting.
    if (const std::string missing = MissingService(); !missing.empty()) {
        KelvDebug::LogWarning("Save failed - no " + missing + " found.");
        RaiseSave(FileAccessState::Fail, saveID);
        co_return;
    }
    // The rooms are stored in the same step as the main data, so both describe one moment.
    LevelStorage* storage = ViriZeredoz::levelStorage();
    // storage needs no null test: MissingService has just checked it and nothing is awaited in
    // between.
    storage->StoreAllOpenLevelData();
    const SaveData data = BuildSaveData();
    const iFileFormatHandler& format = FileFormatHandler();
    // The form that RecordEnd takes apart on loading: the main record, "||", then the room data.
    // The main record comes from Serializer whichever format is chosen; the format handler writes
    // only the rooms.
    const std::string text =
        Serializer::SerializeObject(data, true) + "||" + format.SerializeAllRoomData(storage->allLevelData);

    iSaveFileHandler& files = SaveFileHandler();
    // The given label needs both the flag and a text. With overwriteLabel set but newLabel empty,
    // the default label is used.
    const std::string label = overwriteLabel && !newLabel.empty() ? newLabel : files.GetDefaultSaveLabel(saveID);
    const std::unique_ptr<engine::Texture> picture =
        SaveSettings::Current().takeSaveScreenshots ? PictureForSave() : nullptr;
    // ID 0 is the autosave slot, which is what the last argument marks.
    requestedSave =
        SaveFile(saveID, GetActiveProfileID(), label,
                 SaveFileHandler_SystemFile::SaveFilePath(saveID, GetActiveProfileID()).string(), saveID == 0);
    const bool written = files.Save(requestedSave, text);
    // The picture is taken before the write but stored only if the write succeeded, so a failed
    // save does not replace the picture of the one it was meant to overwrite.
    if (written) KeepScreenshot(requestedSave, picture.get());
    OnFinishSaveRequest(requestedSave, written);
}

// Ends a save request with either Fail or After. After is raised last, when the list, the labels
// and the last save ID already include the new save.
void SaveSystem::OnFinishSaveRequest(const SaveFile& saveFile, bool wasSuccesful) {
    if (!wasSuccesful) {
        RaiseSave(FileAccessState::Fail, saveFile.saveID);
        return;
    }
    // FinishSave passes the member requestedSave by reference. The copy keeps this save's details
    // even if that member is given a new value while this method is still at work.
    const SaveFile saved = saveFile;
    GatherSaveFiles();
    // The gather has just applied the labels stored earlier, so the label of this save has to be
    // set again before WriteSaveLabels stores it.
    for (SaveFile& file : foundSaveFiles) {
        if (file.saveID == saved.saveID) file.SetLabel(saved.label);
    }
    if (ViriZeredoz::options()) SetLastSave(saved.saveID);
    WriteSaveLabels();
    RaiseSave(FileAccessState::After, saved.saveID, &saved);
}

// Describes the player, scene, camera, inventory and documents as they are now. Without a player
// the ID is -1 and the position and rotation keep their defaults.
PlayerData SaveSystem::CurrentPlayerData() const {
    PlayerData data;
    const Player* player = ViriZeredoz::player();
    data.playerID = player ? player->ID : -1;
    const engine::Scene& active = engine::SceneManager::GetActiveScene();
    data.currentScene = active.buildIndex();
    data.currentSceneName = active.name();
    if (const SceneChanger* changer = ViriZeredoz::sceneChanger()) {
        const SceneInfo previous = changer->previousSceneInfo.Resolved();
        data.previousScene = previous.number;
        data.previousSceneName = previous.name;
        std::string open;
        // Open sub-scenes become "name:number" pairs joined by "|", such as "Hall:3|Cellar:4".
        for (const SubScene* subScene : changer->GetSubScenes()) {
            const SceneInfo info = subScene->GetSceneInfo().Resolved();
            if (!open.empty()) open += '|';
            open += info.name + ":" + engine::FormatInt(info.number);
        }
        data.openSubScenes = open;
    }
    if (player) {
        const engine::Vector3 position = player->transform().position();
        data.playerLocX = position.x;
        data.playerLocY = position.y;
        data.playerLocZ = position.z;
        data.playerRotY = player->transform().eulerAngles().y;
    }
    if (MainCamera* camera = ViriZeredoz::mainCamera()) camera->SaveData(data);
    if (const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory())
        data.inventoryData = inventory->CreateInventoryData();
    if (const RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments()) documents->SavePlayerDocuments(data);
    return data;
}

// Finds the record of a player or adds one that has only its ID set. Adding may move the vector's
// contents, so references and pointers from earlier calls must not be kept.
PlayerData& SaveSystem::OtherPlayerData(int playerID) {
    for (PlayerData& data : playerDataCache) {
        if (data.playerID == playerID) return data;
    }
    PlayerData& made = playerDataCache.emplace_back();
    made.playerID = playerID;
    return made;
}

// Does not add a record, unlike OtherPlayerData; an unknown ID gives null.
const PlayerData* SaveSystem::FindPlayerData(int playerID) const {
    for (const PlayerData& data : playerDataCache) {
        if (data.playerID == playerID) return &data;
    }
    return nullptr;
}

// Replaces the old record of the current player instead of adding to it, so the cache does not
// collect several records for this ID.
void SaveSystem::SaveCurrentPlayerData() {
    PlayerData current = CurrentPlayerData();
    std::erase_if(playerDataCache, [&current](const PlayerData& p) { return p.playerID == current.playerID; });
    playerDataCache.push_back(std::move(current));
}

// Builds the record from the live services; absent optional ones leave their fields at the
// defaults. The current player comes first, and the cached record with the same ID is left out
// because the live one is newer.
SaveData SaveSystem::BuildSaveData() {
    SaveData data;
    MainData& main = data.mainData;
    const PlayerData current = CurrentPlayerData();
    main.currentPlayerID = current.playerID;
    data.playerData.push_back(current);
    for (const PlayerData& other : playerDataCache) {
        if (other.playerID != current.playerID) data.playerData.push_back(other);
    }

    if (StateHandler* handler = ViriZeredoz::stateHandler()) handler->SaveMainData(main);
    if (const PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->SaveMainData(main);
    if (const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory()) inventory->SaveMainData(main);
    if (const PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->SaveMainData(main);
    if (const PlayerInput* input = ViriZeredoz::playerInput()) {
        input->SaveMainData(main);
        // front() is the current player because its record was pushed first above; that order has
        // to stay.
        input->SavePlayerData(data.playerData.front());
    }
    if (RuntimeVariables* variables = ViriZeredoz::runtimeVariables()) {
        // Has to run before CreateVariablesData, which writes globalVars as they stand at that
        // moment.
        GlobalVariables::DownloadAll();
        // false leaves out the variables linked to the options data, so loading a save does not
        // overwrite them.
        main.runtimeVariablesData = CreateVariablesData(variables->globalVars, false, VariableLocation::Global);
    }
    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager())
        main.activeAssetLists = assets->GetSaveData();
    if (const SettingsManager* settings = ViriZeredoz::settingsManager()) {
        main.movementMethod = static_cast<int>(settings->movementMethod);
        main.activeInputsData = ActiveInput::CreateSaveData(settings->activeInputs);
    }
    return data;
}

// ---- loading ----

void SaveSystem::LoadGame(int saveID) {
    GatherSaveFiles();
    const SaveFile* file = GetSaveFile(saveID);
    if (!file) {
        KelvDebug::LogWarning("Could not load game: file with ID " + engine::FormatInt(saveID) + " does not exist.");
        // A selective load applies to one request. Each failing path clears it so that it cannot
        // leak into the next load.
        activeSelectiveLoad.reset();
        RaiseLoad(FileAccessState::Fail, saveID);
        return;
    }
    // A copy, since the pointer into the list ends with the next gather, while these details are
    // needed until the load has finished, possibly in another scene.
    requestedLoad = *file;
    const engine::Result<std::string> text = SaveFileHandler().Load(requestedLoad, true);
    if (!text) {
        FailLoad(requestedLoad,
                 "save " + engine::FormatInt(saveID) + " cannot be loaded: " + text.error().Text() + ".");
        return;
    }
    ReceiveDataToLoad(requestedLoad, *text);
}

void SaveSystem::LoadGame(int elementSlot, int saveID, bool useSaveID) {
    if (!useSaveID) {
        GatherSaveFiles();
        if (elementSlot < 0 || static_cast<std::size_t>(elementSlot) >= foundSaveFiles.size()) {
            // A position past the list may still name a save by its ID (or fails as unknown).
            KelvDebug::LogWarning("Can't select save slot " + engine::FormatInt(elementSlot) + " because only " +
                                  engine::FormatInt(static_cast<std::int64_t>(foundSaveFiles.size())) +
                                  " have been found!");
        } else {
            // Turned into an ID at once: LoadGame gathers again, and the position might then
            // belong to another save.
            saveID = foundSaveFiles[static_cast<std::size_t>(elementSlot)].saveID;
        }
    }
    LoadGame(saveID);
}

// The autosave is the save with ID 0. The check up front gives its absence a message of its own.
void SaveSystem::LoadAutoSave() {
    if (!DoesSaveExist(0)) {
        KelvDebug::LogWarning("Could not load autosave - file does not exist.");
        activeSelectiveLoad.reset();
        RaiseLoad(FileAccessState::Fail, 0);
        return;
    }
    LoadGame(0);
}

void SaveSystem::ContinueGame() {
    // Without an options profile this is -1, the same as having no last save, and listeners
    // receive that value with the Fail event.
    const int last = Options::optionsData ? Options::optionsData->lastSaveID : -1;
    // The remembered save may have been removed since, so its presence is checked against the
    // files.
    if (last < 0 || !DoesSaveExist(last)) {
        KelvDebug::LogWarning("Could not continue - there is no last save game to load.");
        activeSelectiveLoad.reset();
        RaiseLoad(FileAccessState::Fail, last);
        return;
    }
    LoadGame(last);
}

// The common end of a load that is refused: it logs the reason, drops the selective load and
// raises Fail. It changes no game state, because its callers use it before any data is taken over.
void SaveSystem::FailLoad(const SaveFile& saveFile, const std::string& reason) {
    KelvDebug::LogWarning("Load failed - " + reason);
    activeSelectiveLoad.reset();
    RaiseLoad(FileAccessState::Fail, saveFile.saveID);
}

// Checks and parses in full, then commits. Up to the line that replaces allLevelData each failure
// leaves the game as it was; after it there is no way back.
void SaveSystem::ReceiveDataToLoad(const SaveFile& saveFile, const std::string& saveFileContents) {
    const std::string where =
        saveFile.fileName.empty() ? "save " + engine::FormatInt(saveFile.saveID) : "'" + saveFile.fileName + "'";
    // Refused before the Before event. The failures further down come after it, so their listeners
    // hear Before and then Fail.
    if (saveFileContents.empty()) {
        FailLoad(saveFile, "the save file " + where + " is empty or missing.");
        return;
    }
    RaiseLoad(FileAccessState::Before, saveFile.saveID, &saveFile);

    // A second load would replace the record that the first one has yet to apply.
    if (IsLoadingSaveGame()) {
        FailLoad(saveFile, "another save game is being loaded.");
        return;
    }
    if (const SceneChanger* changer = ViriZeredoz::sceneChanger(); changer && changer->isLoading) {
        FailLoad(saveFile, "a scene change is under way.");
        return;
    }
    // Read everything first: a file that is broken anywhere changes nothing.
    const std::string_view contents(saveFileContents);
    const std::size_t split = RecordEnd(contents);
    if (split == std::string_view::npos) {
        FailLoad(saveFile, "the save file " + where + " has no room data.");
        return;
    }
    // Takes the text up to the separator; the room data begins two characters later, after "||".
    // Any error in either half rejects the whole file.
    engine::Result<SaveData> record = Serializer::ReadObject<SaveData>(contents.substr(0, split));
    if (!record) {
        FailLoad(saveFile, "the save file " + where + " holds no readable save record: " + record.error().Text() + ".");
        return;
    }
    std::optional<std::vector<SingleLevelData>> rooms =
        FileFormatHandler().DeserializeAllRoomData(contents.substr(split + 2));
    if (!rooms) {
        FailLoad(saveFile, "the room data of the save file " + where + " cannot be read.");
        return;
    }
    // Points into record, which is moved from further down, so it must not be used after that.
    // scene is a value of its own and stays valid.
    const PlayerData* playerData = PlayerDataFor(*record);
    const std::optional<SceneInfo> scene = playerData ? SavedScene(*playerData) : std::nullopt;
    if (!scene) {
        FailLoad(saveFile, "the save file " + where + " names no scene of this game.");
        return;
    }
    // Checked ahead of the commit because the level storage and scene changer are used below
    // without a null test.
    if (const std::string missing = MissingService(); !missing.empty()) {
        FailLoad(saveFile, "no " + missing + " found.");
        return;
    }

    ViriZeredoz::levelStorage()->allLevelData = std::move(*rooms);
    saveData = std::move(record).value();
    // Takes over the records of all saved players and discards the cached ones from the game being
    // left.
    playerDataCache = saveData->playerData;
    // Action lists still running belong to the old state and would go on acting on the loaded one.
    ActionListManager::KillAll();

    if (!scene->IsCurrentActive()) {
        // Set before ChangeScene, because OnSceneStarted applies the record only while a load is
        // marked as running.
        loadingGame = LoadingGame::InNewScene;
        // The scene being left is not stored: the loaded room data stands.
        ViriZeredoz::sceneChanger()->ChangeScene(*scene, false, false, false);
    } else {
        // No scene will start in this case, so OnSceneStarted is not relied on and the data is
        // applied right here.
        loadingGame = LoadingGame::InSameScene;
        ApplyLoadedData();
    }
}

// saveData becomes an empty record, not an absent one, so a test for its presence still succeeds
// afterwards.
void SaveSystem::ClearAllData() {
    saveData = SaveData{};
    playerDataCache.clear();
}

// The second half of a load into another scene. An ordinary scene start passes through without
// effect.
void SaveSystem::OnSceneStarted() {
    if (IsLoadingSaveGame()) ApplyLoadedData();
}

// Puts the loaded record into the services of the scene that is now active. Services that are
// absent are skipped. The load is not over when this returns; ReturnToGameplay ends it.
void SaveSystem::ApplyLoadedData() {
    if (!saveData) return;
    // Speech from before the load is ended first, so it does not run on into the loaded state.
    if (Dialog* dialog = ViriZeredoz::dialog()) dialog->KillDialog(true, true);

    const MainData& main = saveData->mainData;
    if (StateHandler* handler = ViriZeredoz::stateHandler()) handler->LoadMainData(main);
    if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->LoadMainData(main);
    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) assets->LoadData(main.activeAssetLists);
    if (const PlayerData* playerData = PlayerDataFor(*saveData)) {
        if (Player* player = ViriZeredoz::player()) {
            player->transform().SetPosition(
                engine::Vector3(playerData->playerLocX, playerData->playerLocY, playerData->playerLocZ));
        }
        // Replaces whatever previous scene the changer holds with the one from the save, so the
        // scene left by loading does not count as the previous one.
        if (SceneChanger* changer = ViriZeredoz::sceneChanger()) {
            changer->previousSceneInfo = SceneInfo(playerData->previousSceneName, playerData->previousScene);
        }
        if (MainCamera* camera = ViriZeredoz::mainCamera()) camera->LoadData(*playerData, true);
    }
    if (PlayerInput* input = ViriZeredoz::playerInput()) {
        input->LoadMainData(main);
        if (const PlayerData* playerData = PlayerDataFor(*saveData)) input->LoadPlayerData(*playerData);
    }
    if (RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments()) {
        if (const PlayerData* playerData = PlayerDataFor(*saveData)) documents->AssignPlayerDocuments(*playerData);
    }
    if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->LoadMainData(main);
    if (SettingsManager* settings = ViriZeredoz::settingsManager()) {
        ActiveInput::LoadSaveData(settings->activeInputs, main.activeInputsData);
    }
    // The global variables are set before the room data and the hook below, which may therefore
    // rely on the loaded values.
    AssignVariables(main.runtimeVariablesData);
    if (RuntimeInventory* inventory = ViriZeredoz::runtimeInventory()) {
        const PlayerData* playerData = PlayerDataFor(*saveData);
        // Without a player record the inventory is given an empty text.
        inventory->LoadSaveData(main, playerData ? playerData->inventoryData : std::string());
    }
    if (SceneSettings* settings = ViriZeredoz::sceneSettings()) settings->UnpauseGame(main.timeScale);

    if (LevelStorage* storage = ViriZeredoz::levelStorage()) storage->ReturnCurrentLevelData(true);
    // Called once the services and the room have their loaded values, and before listeners hear of
    // the finished load.
    if (customLoadHook) customLoadHook();
    // Continuing picks up from the save last loaded as well as the one last made.
    if (ViriZeredoz::options() && Options::optionsData && Options::optionsData->lastSaveID != requestedLoad.saveID) {
        // The test above avoids writing the options again when the same save is loaded repeatedly.
        SetLastSave(requestedLoad.saveID);
        Options::SavePrefs(false);
    }
    // loadingGame is still set here, so a save requested by a listener waits in FinishSave until
    // ReturnToGameplay has cleared it.
    RaiseLoad(FileAccessState::After, requestedLoad.saveID, &requestedLoad);
    StartRoutine(ReturnToGameplay());
}

// Ends the load after a short delay: it sets the game state, clears the load's data and then
// announces the scene.
engine::Routine SaveSystem::ReturnToGameplay() {
    co_await engine::EndOfFrame{};
    // Measured in real time, so a loaded time scale of 0 cannot hold up the return to play.
    co_await engine::WaitRealtime{gameplayInvokeTime};
    if (ActionListManager* lists = ViriZeredoz::actionListManager()) {
        // Lets the action lists choose the state, since lists restored by the load may require one
        // other than Normal. Normal is the fallback without a manager.
        lists->SetCorrectGameState();
    } else if (StateHandler* handler = ViriZeredoz::stateHandler()) {
        handler->gameState(GameState::Normal);
    }
    if (SceneSettings* settings = ViriZeredoz::sceneSettings()) settings->OnLoad();
    // Kept for the event at the end. The load's fields are cleared before that event, so a
    // listener can start a new save or load without being taken for part of this one.
    const LoadingGame finished = loadingGame;
    loadingGame = LoadingGame::No;
    saveData.reset();
    activeSelectiveLoad.reset();
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnAfterChangeScene(finished);
}

// ---- compact strings ----

std::string SaveSystem::CreateVariablesData(const GVarList& vars, bool isOptionsData, VariableLocation location) {
    // Writes "id:value" entries joined by "|". Two integer variables with IDs 4 and 9 and values 7
    // and 1 give "4:7|9:1"; text variables add a third piece, the line ID.
    std::string out;
    for (const GVar& var : vars) {
        // The options filter applies to global variables only; for other locations every variable
        // in the list is written.
        if (location == VariableLocation::Global && (var.link == VarLink::OptionsData) != isOptionsData) continue;
        out += engine::FormatInt(var.id);
        out += ':';
        switch (var.type) {
            case VariableType::String:
                // The text goes through SaveText because a raw ":" or "|" in it would be taken for
                // a separator on loading.
                out += SaveText::PrepareStringForSaving(var.textVal) + ":" + engine::FormatInt(var.textValLineID);
                break;
            case VariableType::Float: out += engine::FormatFloat(var.floatVal); break;
            case VariableType::Vector3:
                // The three numbers are joined with commas first and prepared as one text, so
                // loading has to undo the preparation before it splits at the commas.
                out += SaveText::PrepareStringForSaving(engine::FormatFloat(var.vector3Val.x) + "," +
                                                        engine::FormatFloat(var.vector3Val.y) + "," +
                                                        engine::FormatFloat(var.vector3Val.z));
                break;
            default: out += engine::FormatInt(var.val); break;
        }
        out += '|';
    }
    // Drops the last "|", which would otherwise read as an extra, empty entry.
    if (!out.empty()) out.pop_back();
    return out;
}

// Changes existingVars in place and returns the same list. Variables that the data does not
// mention keep their values, and entries whose ID is unreadable or unknown are skipped, so saves
// still load after variables were added or removed.
GVarList& SaveSystem::UnloadVariablesData(const std::string& data, GVarList& existingVars, bool fromOptions) {
    if (data.empty()) return existingVars;
    for (const std::string& entry : TextUtil::Split(data, '|')) {
        const std::vector<std::string> pieces = TextUtil::Split(entry, ':');
        if (pieces.size() < 2) continue;
        const std::optional<int> id = engine::ParseInt(pieces[0]);
        if (!id) continue;
        GVar* var = nullptr;
        for (GVar& candidate : existingVars) {
            if (candidate.id != *id) continue;
            // Data from the options may change only the variables linked to them, the counterpart
            // of the filter in CreateVariablesData.
            if (fromOptions && candidate.link != VarLink::OptionsData) continue;
            var = &candidate;
            break;
        }
        if (!var) continue;
        // The type is that of the existing variable; the text does not record one. A value that
        // cannot be read as that type becomes 0.
        switch (var->type) {
            case VariableType::String: {
                // An entry with no third piece, or an unreadable one, gets the line ID -1.
                const int lineID = pieces.size() > 2 ? engine::ParseInt(pieces[2]).value_or(-1) : -1;
                var->SetStringValue(SaveText::PrepareStringForLoading(pieces[1]), lineID);
                break;
            }
            case VariableType::Vector3: {
                const std::vector<std::string> xyz = TextUtil::Split(SaveText::PrepareStringForLoading(pieces[1]), ',');
                engine::Vector3 value{};
                // Anything but exactly three parts leaves the value-initialized vector.
                if (xyz.size() == 3) {
                    value =
                        engine::Vector3(engine::ParseFloat(xyz[0]).value_or(0), engine::ParseFloat(xyz[1]).value_or(0),
                                        engine::ParseFloat(xyz[2]).value_or(0));
                }
                var->SetVector3Value(value);
                break;
            }
            case VariableType::Float:
                var->SetFloatValue(engine::ParseFloatLenient(pieces[1]).value_or(0), SetVarMethod::SetValue);
                break;
            default: var->SetValue(engine::ParseInt(pieces[1]).value_or(0), SetVarMethod::SetValue); break;
        }
    }
    return existingVars;
}

void SaveSystem::AssignVariables(const std::string& runtimeVariablesData, bool fromOptions) {
    // Empty data leaves everything alone, including the speech log.
    if (runtimeVariablesData.empty()) return;
    RuntimeVariables* runtimeVariables = ViriZeredoz::runtimeVariables();
    if (!runtimeVariables) return;
    runtimeVariables->ClearSpeechLog();
    UnloadVariablesData(runtimeVariablesData, runtimeVariables->globalVars, fromOptions);
    // Has to follow UnloadVariablesData so that the loaded values are the ones passed on; it is
    // the reverse of the DownloadAll made before saving.
    GlobalVariables::UploadAll();
}

// Items 2 and 7 with counts 1 and 3 give "2:1|7:3"; an empty list gives an empty text.
std::string SaveSystem::CreateInventoryData(const std::vector<std::pair<int, int>>& itemIDsAndCounts) {
    std::string out;
    for (const auto& [id, count] : itemIDsAndCounts)
        out += engine::FormatInt(id) + ":" + engine::FormatInt(count) + "|";
    if (!out.empty()) out.pop_back();
    return out;
}

// Reverses CreateInventoryData: "2:1|7:3" gives (2, 1) and (7, 3). Entries without a colon are
// skipped, and a number that cannot be read becomes 0.
std::vector<std::pair<int, int>> SaveSystem::ParseInventoryData(std::string_view inventoryData) {
    std::vector<std::pair<int, int>> out;
    if (inventoryData.empty()) return out;
    for (const std::string& entry : TextUtil::Split(inventoryData, '|')) {
        const std::vector<std::string> pieces = TextUtil::Split(entry, ':');
        if (pieces.size() < 2) continue;
        out.emplace_back(engine::ParseInt(pieces[0]).value_or(0), engine::ParseInt(pieces[1]).value_or(0));
    }
    return out;
}

// Same layout as the inventory text, but the second piece is free text and has to be prepared so
// that its own separators do not split the entry.
std::string SaveSystem::CreateCustomTokenData(const std::vector<std::pair<int, std::string>>& tokens) {
    std::string out;
    for (const auto& [id, text] : tokens)
        out += engine::FormatInt(id) + ":" + SaveText::PrepareStringForSaving(text) + "|";
    if (!out.empty()) out.pop_back();
    return out;
}

// Splits first and restores each text afterwards. In the other order a ":" or "|" inside a token
// would cut it.
std::vector<std::pair<int, std::string>> SaveSystem::ParseCustomTokenData(std::string_view tokenData) {
    std::vector<std::pair<int, std::string>> out;
    if (tokenData.empty()) return out;
    for (const std::string& entry : TextUtil::Split(tokenData, '|')) {
        const std::vector<std::string> pieces = TextUtil::Split(entry, ':');
        if (pieces.size() < 2) continue;
        out.emplace_back(engine::ParseInt(pieces[0]).value_or(0), SaveText::PrepareStringForLoading(pieces[1]));
    }
    return out;
}

}  // namespace Kelv
