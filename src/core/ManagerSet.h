#pragma once
// The eight manager assets, in their stored order. "References" holds the game's set;
// a "ManagerPackage" holds a set to switch in at once.

#include <boost/describe/class.hpp>

namespace Kelv {

class ActionsManager;
class SceneManager;
class SettingsManager;
class InventoryManager;
class VariablesManager;
class SpeechManager;
class CursorManager;
class MenuManager;

struct ManagerSet {
    ActionsManager* actionsManager = nullptr;
    SceneManager* sceneManager = nullptr;
    SettingsManager* settingsManager = nullptr;
    InventoryManager* inventoryManager = nullptr;
    VariablesManager* variablesManager = nullptr;
    SpeechManager* speechManager = nullptr;
    CursorManager* cursorManager = nullptr;
    MenuManager* menuManager = nullptr;
};

BOOST_DESCRIBE_STRUCT(ManagerSet, (),
                      (actionsManager, sceneManager, settingsManager, inventoryManager, variablesManager, speechManager,
                       cursorManager, menuManager))

}  // namespace Kelv
