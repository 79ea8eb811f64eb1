#pragma once
// The part of a save game that belongs to one player: where the player is (scene, previous
// scene, open sub-scenes), the player's place, input locks and camera, inventory and documents.
// A game without a player character still writes one, for the scene the game was saved in.

#include <string>

#include <boost/describe/class.hpp>

namespace Kelv {

struct PlayerData {
    int playerID = 0;
    int currentScene = -1;
    int previousScene = -1;
    std::string currentSceneName;
    std::string previousSceneName;
    // Each open sub-scene as name ":" number, joined by "|".
    std::string openSubScenes;

    float playerLocX = 0;
    float playerLocY = 0;
    float playerLocZ = 0;
    float playerRotY = 0;

    bool playerUpLock = false;
    bool playerDownLock = false;
    bool playerLeftlock = false;
    bool playerRightLock = false;
    int playerRunLock = 0;
    bool playerFreeAimLock = false;

    // Constant IDs of the attached game camera and of the last two cameras the player navigated
    // with; the shake in progress and the main camera's placement (world position, Euler angles).
    int gameCamera = 0;
    int lastNavCamera = 0;
    int lastNavCamera2 = 0;
    float shakeIntensity = 0;
    float shakeDuration = 0;
    int shakeEffect = 0;
    float mainCameraLocX = 0;
    float mainCameraLocY = 0;
    float mainCameraLocZ = 0;
    float mainCameraRotX = 0;
    float mainCameraRotY = 0;
    float mainCameraRotZ = 0;

    std::string inventoryData;

    int activeDocumentID = -1;
    std::string collectedDocumentData;
    std::string lastOpenDocumentPagesData;

    bool operator==(const PlayerData&) const = default;
    BOOST_DESCRIBE_CLASS(PlayerData, (),
                         (playerID, currentScene, previousScene, currentSceneName, previousSceneName, openSubScenes,
                          playerLocX, playerLocY, playerLocZ, playerRotY, playerUpLock, playerDownLock, playerLeftlock,
                          playerRightLock, playerRunLock, playerFreeAimLock, gameCamera, lastNavCamera, lastNavCamera2,
                          shakeIntensity, shakeDuration, shakeEffect, mainCameraLocX, mainCameraLocY, mainCameraLocZ,
                          mainCameraRotX, mainCameraRotY, mainCameraRotZ, inventoryData, activeDocumentID,
                          collectedDocumentData, lastOpenDocumentPagesData),
                         (), ())
};

}  // namespace Kelv
