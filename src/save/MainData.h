/*
 * Holds the game-wide save state as one flat value record without behaviour. The serial formats
 * work from a record's description, so the member list and the description at the end have to be
 * changed together. The initial values are what a field carries when no service fills it.
 */
#pragma once
// The game-wide part of a save game, filled by the services that own each piece (the state
// owner's locks, the global variables and custom tokens, menus, music and ambience, the
// running list assets, the active inputs). Field order is the format's.

#include <string>

#include <boost/describe/class.hpp>

namespace Kelv {

struct MainData {
    int currentPlayerID = 0;
    // Starts at 1 so that an unfilled record carries normal speed, where 0 would mean stopped
    // time.
    float timeScale = 1;
    std::string runtimeVariablesData;
    std::string customTokenData;
    std::string menuLockData;
    std::string menuVisibilityData;
    std::string menuElementVisibilityData;
    std::string menuJournalData;
    int activeArrows = 0;
    int activeConversation = 0;
    // Starts at -1, unlike the other integers here, so that an unfilled record does not name item
    // 0.
    int selectedInventoryID = -1;
    bool isGivingItem = false;
    // The flags from here to playerIsOff state what is switched off, so a default record switches
    // nothing off.
    bool cursorIsOff = false;
    bool inputIsOff = false;
    bool interactionIsOff = false;
    bool menuIsOff = false;
    bool movementIsOff = false;
    bool cameraIsOff = false;
    bool triggerIsOff = false;
    bool playerIsOff = false;
    bool canKeyboardControlMenusDuringGameplay = false;
    int toggleCursorState = 0;
    std::string musicQueueData;
    std::string lastMusicQueueData;
    int musicTimeSamples = 0;
    int lastMusicTimeSamples = 0;
    std::string oldMusicTimeSamples;
    std::string ambienceQueueData;
    std::string lastAmbienceQueueData;
    int ambienceTimeSamples = 0;
    int lastAmbienceTimeSamples = 0;
    std::string oldAmbienceTimeSamples;
    int movementMethod = 0;
    std::string activeAssetLists;
    std::string activeInputsData;

    // Compares member by member, floats exactly, and takes in a new field by itself, which the
    // description below does not.
    bool operator==(const MainData&) const = default;
    // A field added to the struct but not to this list still compiles, yet the formats would not
    // see it. Inserting or moving a name changes the order in which fields are described.
    BOOST_DESCRIBE_CLASS(MainData, (),
                         (currentPlayerID, timeScale, runtimeVariablesData, customTokenData, menuLockData,
                          menuVisibilityData, menuElementVisibilityData, menuJournalData, activeArrows,
                          activeConversation, selectedInventoryID, isGivingItem, cursorIsOff, inputIsOff,
                          interactionIsOff, menuIsOff, movementIsOff, cameraIsOff, triggerIsOff, playerIsOff,
                          canKeyboardControlMenusDuringGameplay, toggleCursorState, musicQueueData, lastMusicQueueData,
                          musicTimeSamples, lastMusicTimeSamples, oldMusicTimeSamples, ambienceQueueData,
                          lastAmbienceQueueData, ambienceTimeSamples, lastAmbienceTimeSamples, oldAmbienceTimeSamples,
                          movementMethod, activeAssetLists, activeInputsData),
                         (), ())
};

}  // namespace Kelv
