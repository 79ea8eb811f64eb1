#pragma once
// A set of the eight managers that can be switched into "References" at once.

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace Kelv {

class ActionsManager;
class SceneManager;
class SettingsManager;
class InventoryManager;
class VariablesManager;
class SpeechManager;
class CursorManager;
class MenuManager;

class ManagerPackage : public engine::Asset {
public:
    explicit ManagerPackage(std::string name = "ManagerPackage") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "ManagerPackage"; }

    ActionsManager* actionsManager = nullptr;
    SceneManager* sceneManager = nullptr;
    SettingsManager* settingsManager = nullptr;
    InventoryManager* inventoryManager = nullptr;
    VariablesManager* variablesManager = nullptr;
    SpeechManager* speechManager = nullptr;
    CursorManager* cursorManager = nullptr;
    MenuManager* menuManager = nullptr;

    // Copies every manager that is set into "References" and logs how many (the message for
    // none keeps its historic spelling, "No Mangers assigned."). Errors without "References".
    void AssignManagers();

    BOOST_DESCRIBE_CLASS(ManagerPackage, (),
                         (actionsManager, sceneManager, settingsManager, inventoryManager, variablesManager,
                          speechManager, cursorManager, menuManager),
                         (), ())
};

}  // namespace Kelv
