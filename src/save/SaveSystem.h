#pragma once
// SaveSystem: writes the game into a save file and reads it back. A persistent service.
//
// A save file is the SaveData record (method word first), "||", then the room data of every
// visited scene, both in the format of the file-format handler in use.
//
// Saving (SaveGame): refused (OnSave failed) when maxSaves is reached for a new ID or a service
// is missing; otherwise OnSave(before), then, once no load is under way, the open scenes' room
// data is stored and the SaveData built in the same step, the text written through the
// save-file handler, and OnSave(after) or OnSave(failed) raised.
//
// Loading (LoadGame -> ReceiveDataToLoad): both parts of the file are read first; a file that
// is empty, has no "||", or whose record, room data or scene cannot be read raises
// OnLoad(failed) and leaves the game exactly as it was. Only then are the room data and record
// taken, the running lists stopped, and the saved scene opened (loadingGame InNewScene, without
// storing the scene being left and without changing the previous scene) or the open scene kept
// (InSameScene). Once the scene is there (for a new scene: its first frame, through
// SceneSettings::OnStart) the main data and the scene's room data are restored and
// OnLoad(after) raised; after gameplayInvokeTime seconds of real time gameplay resumes, the
// scene's on-load list runs, OnAfterChangeScene(InSameScene|InNewScene) is raised and
// loadingGame returns to No.
//
// Every load request ends with OnFinishLoading or OnFailLoading, and every save request with
// OnFinishSaving or OnFailSaving, whatever refuses it (no such slot, ID or file, nothing to
// continue, an unreadable file, a missing service), also without an EventManager in the scene:
// the events are the framework's own. A caller that waits for the end never waits for ever.
//
// Room changes: with autosaveOnRoomChange, every finished change of room (not a load) saves the
// autosave, so quitting the game at any time loses at most the current room's progress.
//
// Screenshots (the settings' takeSaveScreenshots): a save keeps a thumbnail of the game as it
// was, written beside the save file. A save made while the game is paused (from a menu) keeps
// the picture taken at the end of the frame the pause began, before the menus covered the
// game; any other save takes the screen of its own frame.
//
// Listing: IDs 0 (the autosave) to 49, in ID order, or newest first (autosave first) when the
// settings order saves by update time. A new save takes the first ID missing after the first
// file of the list sorted by ID (so a list sorted by time never makes it reuse an ID).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/GVarList.h"
#include "core/GameState.h"
#include "core/LoadingGame.h"
#include "engine/Component.h"
#include "save/PlayerData.h"
#include "save/SaveData.h"
#include "save/SaveFile.h"
#include "save/SelectiveLoad.h"

namespace Kelv {

class Player;
}  // namespace Kelv

namespace engine {
class Texture;
}  // namespace engine

namespace Kelv {

class iFileFormatHandler;
class iSaveFileHandler;

class SaveSystem : public engine::Component {
public:
    LoadingGame loadingGame = LoadingGame::No;
    std::vector<SaveFile> foundSaveFiles;
    std::vector<SaveFile> foundImportFiles;
    // Real seconds between the end of a load and the return to gameplay.
    float gameplayInvokeTime = 0.01f;
    // The save game being loaded.
    std::optional<SaveData> saveData;
    // The parts the current load request named; cleared when that load ends.
    std::optional<SelectiveLoad> activeSelectiveLoad;
    SaveFile requestedLoad;
    SaveFile requestedSave;
    bool isTakingSaveScreenshot = false;
    bool loadedInitialScene = false;
    // Run before every save and after every load (a game's own data).
    std::function<void()> customSaveHook;
    std::function<void()> customLoadHook;
    // Save the autosave after every finished room change.
    bool autosaveOnRoomChange = false;

    SaveSystem();
    // A copy (of a template) takes the settings; its run-time state starts fresh.
    SaveSystem(const SaveSystem& other);
    SaveSystem& operator=(const SaveSystem&) = delete;
    ~SaveSystem() override;
    void Awake() override;

    // ---- handlers ----
    // The override when set, else Json when the settings ask for it, else Binary.
    static const iFileFormatHandler& FileFormatHandler();
    // Null goes back to the settings' choice. Cleared with every Engine.
    static void SetFileFormatHandlerOverride(std::shared_ptr<iFileFormatHandler> handler);
    static iSaveFileHandler& SaveFileHandler();
    static void SetSaveFileHandlerOverride(std::shared_ptr<iSaveFileHandler> handler);

    // ---- saving ----
    // ID -1 saves a new game.
    void SaveGame(int saveID, bool overwriteLabel = true, const std::string& newLabel = {});
    // Without useSaveID: the save listed at elementSlot, or a new game past the end.
    void SaveGame(int elementSlot, int saveID, bool useSaveID, bool overwriteLabel, const std::string& newLabel);
    void SaveNewGame(bool overwriteLabel = true, const std::string& newLabel = {});
    // A new, empty save record in place of the current one (a restarted game carries nothing
    // of the last load).
    void ClearAllData();
    void SaveAutoSave() { SaveGame(0); }
    // The ID SaveNewGame takes, from foundSaveFiles.
    int NewSaveID() const;
    // Reports a finished write: labels into the options profile, OnSave(after) or failed.
    void OnFinishSaveRequest(const SaveFile& saveFile, bool wasSuccesful);
    // Keeps the current player's data for the next save (on scene changes).
    void SaveCurrentPlayerData();

    // ---- loading ----
    void LoadGame(int saveID);
    void LoadGame(int elementSlot, int saveID, bool useSaveID);
    void LoadAutoSave();
    // Loads the profile's last save (made or loaded); fails when there is none any more.
    void ContinueGame();
    void ReceiveDataToLoad(const SaveFile& saveFile, const std::string& saveFileContents);
    // The first frame of a scene opened by a load (SceneSettings::OnStart).
    void OnSceneStarted();
    bool IsLoadingSaveGame() const {
        return loadingGame == LoadingGame::InSameScene || loadingGame == LoadingGame::InNewScene;
    }

    // ---- listing and deleting ----
    void GatherSaveFiles();
    // Newest first, the autosave before all; equal keys keep their order.
    static void OrderByUpdateTime(std::vector<SaveFile>& saveFiles);
    bool DoesSaveExist(int saveID);
    // ---- by position in foundSaveFiles (useSaveID false), or by ID ----
    int GetNumSlots() const { return static_cast<int>(foundSaveFiles.size()); }
    bool DoesSaveExist(int elementSlot, int saveID, bool useSaveID);
    // "" when there is no such save; "Save game file" before any listing.
    std::string GetSaveSlotLabel(int elementSlot, int saveID, bool useSaveID) const;
    // The save's screenshot, or null (none taken, or not kept by the settings). Valid until the
    // save system goes.
    engine::Texture* GetSaveSlotScreenshot(int elementSlot, int saveID, bool useSaveID);
    // A non-empty label for the save at that position; the labels are kept in the profile.
    void RenameSave(const std::string& newLabel, int saveIndex);
    int GetNumSaves(bool includeAutoSaves = true) const;
    // The listed save with that ID, or null.
    const SaveFile* GetSaveFile(int saveID) const;
    void DeleteSave(int saveID);
    void DeleteSave(int elementSlot, int saveID, bool useSaveID);
    std::string GetSaveExtension() const;
    // "_" + ID, with profiles "_" + ID + "_" + profile (-1: the active profile).
    static std::string GenerateSaveSuffix(int saveID, int profileID = -1);
    static int GetActiveProfileID();

    // Player data applied when a player is made (player switching comes with the players).
    void AssignPlayerAllData(Player* /*player*/) {}
    void AssignPlayerAnimData(Player* /*player*/) {}

    // ---- compact strings ----
    // The variable string of `vars`: for Global only the OptionsData-linked variables (with
    // isOptionsData) or all others (without); Local and Component keep all.
    static std::string CreateVariablesData(const GVarList& vars, bool isOptionsData, VariableLocation location);
    // Reads a variable string into existing variables through their typed setters (so values
    // are clamped and change events raised); with fromOptions only OptionsData-linked ones.
    // Entries that find no variable, lack a piece or have a bad ID are skipped; bad numbers
    // read as 0.
    static GVarList& UnloadVariablesData(const std::string& data, GVarList& existingVars, bool fromOptions);
    // Reads a variable string into the global variables, then uploads them all.
    static void AssignVariables(const std::string& runtimeVariablesData, bool fromOptions = false);
    // Items as ID ":" count, joined by "|".
    static std::string CreateInventoryData(const std::vector<std::pair<int, int>>& itemIDsAndCounts);
    // (ID, count) in order; pieces without ":" are skipped, bad numbers read as 0.
    static std::vector<std::pair<int, int>> ParseInventoryData(std::string_view inventoryData);
    // Custom tokens as ID ":" escaped text, joined by "|".
    static std::string CreateCustomTokenData(const std::vector<std::pair<int, std::string>>& tokens);
    static std::vector<std::pair<int, std::string>> ParseCustomTokenData(std::string_view tokenData);

    // Another character's stored player data (saved with the game), made when missing.
    PlayerData& OtherPlayerData(int playerID);
    const PlayerData* FindPlayerData(int playerID) const;

    BOOST_DESCRIBE_CLASS(SaveSystem, (), (gameplayInvokeTime, autosaveOnRoomChange), (), ())

private:
    void SaveSaveGame(int saveID, bool overwriteLabel, std::string newLabel);
    engine::Routine FinishSave(int saveID, bool overwriteLabel, std::string newLabel);
    SaveData BuildSaveData();
    PlayerData CurrentPlayerData() const;
    void FailLoad(const SaveFile& saveFile, const std::string& reason);
    void ApplyLoadedData();
    engine::Routine ReturnToGameplay();
    void UpdateSaveFileLabels();
    void WriteSaveLabels();

    // The save meant by a position or an ID, among the listed ones.
    const SaveFile* MeantSave(int elementSlot, int saveID, bool useSaveID) const;

    void OnGameStateEntered(GameState state);
    engine::Routine TakePausePicture();
    // The picture a save made now keeps: the pause's when paused, else this frame's.
    std::unique_ptr<engine::Texture> PictureForSave();
    void KeepScreenshot(const SaveFile& saved, const engine::Texture* picture);

    std::vector<PlayerData> playerDataCache;
    bool gathered = false;
    std::unique_ptr<engine::Texture> pausePicture;
    struct Screenshot {
        std::string path;
        std::unique_ptr<engine::Texture> texture;
    };
    std::map<int, Screenshot> screenshots;
    // Pictures replaced while the game runs stay alive, so a drawing cache keyed by picture
    // never mistakes a new one for an old one at the same address.
    std::vector<std::unique_ptr<engine::Texture>> retiredScreenshots;
};

}  // namespace Kelv
