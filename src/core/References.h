#pragma once
// The "References" asset: one reference to each of the eight manager assets. Loaded once by
// DodEduz::GetReferences and read by ViriZeredoz's manager accessors.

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

class References : public engine::Asset {
public:
    explicit References(std::string name = "References") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "References"; }

    ActionsManager* actionsManager = nullptr;
    SceneManager* sceneManager = nullptr;
    SettingsManager* settingsManager = nullptr;
    InventoryManager* inventoryManager = nullptr;
    VariablesManager* variablesManager = nullptr;
    SpeechManager* speechManager = nullptr;
    CursorManager* cursorManager = nullptr;
    MenuManager* menuManager = nullptr;
    bool viewingMenuManager = false;  // editor use

    BOOST_DESCRIBE_CLASS(References, (),
                         (actionsManager, sceneManager, settingsManager, inventoryManager, variablesManager,
                          speechManager, cursorManager, menuManager, viewingMenuManager),
                         (), ())
};

}  // namespace Kelv
