#pragma once
// The scene's local variables, a scene service on the GameEngine object. Never linked.
// Getters and setters for an unknown ID, or without a LocalVariables, do nothing and return
// the type's default.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/GVarList.h"
#include "core/VarPreset.h"
#include "engine/Component.h"

namespace Kelv {

class LocalVariables : public engine::Component {
public:
    GVarList localVars;
    std::vector<VarPreset> varPresets;

    // Builds the runtime translations (run once per run of the game from the persistent
    // start-up, and by each scene's own start).
    void OnStart();

    static int GetIntegerValue(int _id);
    static bool GetBooleanValue(int _id);
    static std::string GetStringValue(int _id, int languageNumber = 0);
    static float GetFloatValue(int _id);
    static engine::Vector3 GetVector3Value(int _id);
    static std::string GetPopupValue(int _id, int languageNumber = 0);
    static void SetIntegerValue(int _id, int _value);
    static void SetBooleanValue(int _id, bool _value);
    static void SetStringValue(int _id, const std::string& _value);
    static void SetFloatValue(int _id, float _value);
    static void SetVector3Value(int _id, const engine::Vector3& _value);
    static void SetPopupValue(int _id, int _value);

    // Searches `localVariables`, or the scene's when none is given.
    static GVar* GetVariable(int _id, const LocalVariables* localVariables = nullptr);
    // Null without a scene LocalVariables.
    static GVarList* GetAllVars();
    static void BackupAllValues();
    void AssignFromPreset(const VarPreset& varPreset);
    void AssignFromPreset(int varPresetID);
    const VarPreset* GetPreset(int varPresetID) const;

    BOOST_DESCRIBE_CLASS(LocalVariables, (), (localVars, varPresets), (), ())
};

}  // namespace Kelv
