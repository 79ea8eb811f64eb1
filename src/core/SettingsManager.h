#pragma once
// The settings manager asset ("SettingsManager" kind): game-wide settings read by every
// subsystem. Fields are added by the subsystems that read them; the ones here are those the
// core services, the start-up and the per-frame order read.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "camera/CameraSettings.h"
#include "core/ChooseSceneBy.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "input/InputSettings.h"
#include "inventory/InventorySettings.h"
#include "sound/MusicStorage.h"

namespace engine {
class Template;
}

namespace Kelv {

class ActionListAsset;

enum class ShowDebugLogs : int { Always = 0, OnlyWarningsOrErrors = 1, Never = 2 };
BOOST_DESCRIBE_ENUM(ShowDebugLogs, Always, OnlyWarningsOrErrors, Never)
enum class MovementMethod : int {
    PointAndClick = 0,
    Direct = 1,
    FirstPerson = 2,
    Drag = 3,
    None = 4,
    StraightToCursor = 5
};
BOOST_DESCRIBE_ENUM(MovementMethod, PointAndClick, Direct, FirstPerson, Drag, None, StraightToCursor)
enum class InputMethod : int { MouseAndKeyboard = 0, KeyboardOrController = 1, TouchScreen = 2 };
BOOST_DESCRIBE_ENUM(InputMethod, MouseAndKeyboard, KeyboardOrController, TouchScreen)
enum class Kelv_InteractionMethod : int {
    ContextSensitive = 0,
    ChooseInteractionThenHotspot = 1,
    ChooseHotspotThenInteraction = 2,
    CustomScript = 3
};
BOOST_DESCRIBE_ENUM(Kelv_InteractionMethod, ContextSensitive, ChooseInteractionThenHotspot,
                    ChooseHotspotThenInteraction, CustomScript)
enum class HotspotDetection : int { MouseOver = 0, PlayerVicinity = 1, CustomScript = 2 };
BOOST_DESCRIBE_ENUM(HotspotDetection, MouseOver, PlayerVicinity, CustomScript)
enum class HotspotIconDisplay : int { Never = 0, Always = 1, OnlyWhenHighlighting = 2, OnlyWhenFlashing = 3 };
BOOST_DESCRIBE_ENUM(HotspotIconDisplay, Never, Always, OnlyWhenHighlighting, OnlyWhenFlashing)
enum class HotspotIconDrawing : int { ScreenSpace = 0, WorldSpace = 1 };
BOOST_DESCRIBE_ENUM(HotspotIconDrawing, ScreenSpace, WorldSpace)
enum class PlayerSwitching : int { Allow = 0, DoNotAllow = 1 };
BOOST_DESCRIBE_ENUM(PlayerSwitching, Allow, DoNotAllow)
enum class SaveTimeDisplay : int { DateOnly = 0, TimeAndDate = 1, None = 2, CustomFormat = 3 };
BOOST_DESCRIBE_ENUM(SaveTimeDisplay, DateOnly, TimeAndDate, None, CustomFormat)
enum class VolumeControl : int { AudioSources = 0, AudioMixerGroups = 1 };
BOOST_DESCRIBE_ENUM(VolumeControl, AudioSources, AudioMixerGroups)

class SettingsManager : public engine::Asset, public InputSettings, public InventorySettings, public CameraSettings {
public:
    explicit SettingsManager(std::string name = "SettingsManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "SettingsManager"; }

    // Logging.
    ShowDebugLogs showDebugLogs = ShowDebugLogs::Always;

    // Interface and interaction.
    InputMethod inputMethod = InputMethod::TouchScreen;
    Kelv_InteractionMethod interactionMethod = Kelv_InteractionMethod::ContextSensitive;
    HotspotDetection hotspotDetection = HotspotDetection::MouseOver;
    HotspotIconDisplay hotspotIconDisplay = HotspotIconDisplay::Never;
    HotspotIconDrawing hotspotIconDrawing = HotspotIconDrawing::ScreenSpace;
    bool hideUnhandledHotspots = false;
    bool placeDistantHotspotsOnSeparateLayer = false;
    bool scaleHighlightWithMouseProximity = false;
    bool allowGameplayDuringConversations = false;

    // Movement and player.
    MovementMethod movementMethod = MovementMethod::None;
    bool useFPCamDuringConversations = false;
    PlayerSwitching playerSwitching = PlayerSwitching::DoNotAllow;
    bool shareInventory = false;
    // The default player's template; none for a game without a player character.
    engine::Template* player = nullptr;

    // Scenes and loading.
    bool useLoadingScreen = false;
    ChooseSceneBy loadingSceneIs = ChooseSceneBy::Number;
    std::string loadingSceneName;
    int loadingScene = 0;
    bool useAsyncLoading = false;
    float loadingDelay = 0;
    bool reloadSceneWhenLoading = false;

    // Sound: the music and ambience players' tracks; whether music plays on while paused.
    std::vector<MusicStorage> musicStorages;
    std::vector<MusicStorage> ambienceStorages;
    bool playMusicWhilePaused = false;

    // The global on-start list, run once per run of the game.
    ActionListAsset* actionListOnStart = nullptr;
    // Action lists: print each action's comment as it runs; black the screen out while a
    // cutscene is skipped.
    bool printActionCommentsInConsole = false;
    bool blackOutWhenSkipping = false;

    // Saving. An empty saveFileName means the data folder's name.
    bool useJsonSerialization = false;
    std::string saveFileName;
    SaveTimeDisplay saveTimeDisplay = SaveTimeDisplay::DateOnly;
    std::string customSaveFormat = "MMMM dd, yyyy";
    bool takeSaveScreenshots = false;
    bool useProfiles = false;
    int maxSaves = 5;
    bool orderSavesByUpdateTime = false;

    // Layers by name: where clickable objects live and where switched-off objects go.
    std::string hotspotLayer = "Default";
    std::string deactivatedLayer = "Ignore Raycast";

    // Options: a new profile's values, and how volumes reach the sound (mixer groups by name,
    // each with the exposed parameter that takes its level in dB).
    int defaultLanguage = 0;
    int defaultVoiceLanguage = 0;
    bool defaultShowSubtitles = false;
    float defaultSfxVolume = 0.9f;
    float defaultMusicVolume = 0.6f;
    float defaultSpeechVolume = 1.0f;
    VolumeControl volumeControl = VolumeControl::AudioSources;
    std::string musicMixerGroup;
    std::string sfxMixerGroup;
    std::string speechMixerGroup;
    std::string musicAttentuationParameter = "musicVolume";
    std::string sfxAttentuationParameter = "sfxVolume";
    std::string speechAttentuationParameter = "speechVolume";

    // The picture keeps one aspect ratio (width / height, above 0) with black bars beside it;
    // landscapeModeOnly reads a portrait screen as landscape. Set in code: the description of
    // this class is at its length limit.
    bool forceAspectRatio = false;
    float wantedAspectRatio = 1.5f;
    bool landscapeModeOnly = true;

    // The active scene is the loading scene (only when a loading screen is used).
    bool IsInLoadingScene() const;

    BOOST_DESCRIBE_CLASS(SettingsManager, (InputSettings, InventorySettings, CameraSettings),
                         (showDebugLogs, inputMethod, interactionMethod, hotspotDetection, hotspotIconDisplay,
                          hotspotIconDrawing, hideUnhandledHotspots, placeDistantHotspotsOnSeparateLayer,
                          scaleHighlightWithMouseProximity, allowGameplayDuringConversations, movementMethod,
                          useFPCamDuringConversations, playerSwitching, shareInventory, player, useLoadingScreen,
                          loadingSceneIs, loadingSceneName, loadingScene, useAsyncLoading, loadingDelay,
                          reloadSceneWhenLoading, actionListOnStart, printActionCommentsInConsole, blackOutWhenSkipping,
                          musicStorages, ambienceStorages, playMusicWhilePaused, useJsonSerialization, saveFileName,
                          saveTimeDisplay, customSaveFormat, takeSaveScreenshots, useProfiles, maxSaves,
                          orderSavesByUpdateTime, hotspotLayer, deactivatedLayer, defaultLanguage, defaultVoiceLanguage,
                          defaultShowSubtitles, defaultSfxVolume, defaultMusicVolume, defaultSpeechVolume,
                          volumeControl, musicMixerGroup, sfxMixerGroup, speechMixerGroup, musicAttentuationParameter,
                          sfxAttentuationParameter, speechAttentuationParameter),
                         (), ())
};

// Null-safe questions about the game's settings (false without a settings asset).
bool TouchScreenInput();
bool LoadingSceneIsOpen();

}  // namespace Kelv
