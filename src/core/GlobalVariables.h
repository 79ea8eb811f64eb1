#pragma once
// Static operations on the running global variables (RuntimeVariables::globalVars).
//
// With `synchronise`, getters download the linked value first and setters upload afterwards.
// Setters write the field directly: no clamping, no change event, nothing for an unknown ID.
// Typed getters that find no variable log "Variable with ID=<id> not found!" and return the
// type's default.

#include <string>

#include "engine/Math.h"

namespace Kelv {

class GVar;
class GVarList;
struct VarPreset;

class GlobalVariables {
public:
    static GVar* GetVariable(int _id, bool synchronise = false);

    static bool GetBooleanValue(int _id, bool synchronise = true);
    static int GetIntegerValue(int _id, bool synchronise = true);
    static float GetFloatValue(int _id, bool synchronise = true);
    static engine::Vector3 GetVector3Value(int _id, bool synchronise = true);
    static std::string GetStringValue(int _id, bool synchronise = true, int languageNumber = 0);
    static std::string GetPopupValue(int _id, bool synchronise = true, int languageNumber = 0);

    static void SetBooleanValue(int _id, bool _value, bool synchronise = true);
    static void SetIntegerValue(int _id, int _value, bool synchronise = true);
    static void SetPopupValue(int _id, int _value, bool synchronise = true);
    static void SetFloatValue(int _id, float _value, bool synchronise = true);
    static void SetStringValue(int _id, const std::string& _value, bool synchronise = true);
    static void SetVector3Value(int _id, const engine::Vector3& _value, bool synchronise = true);

    // Null without the runtime-variables service.
    static GVarList* GetAllVars();
    static void BackupAll();
    static void UploadAll();
    static void DownloadAll();

    // Copies the preset's values into every matching global variable and uploads it; with
    // ignoreOptionLinked, OptionsData-linked variables are left alone.
    static void AssignFromPreset(const VarPreset& preset, bool ignoreOptionLinked = false);
};

}  // namespace Kelv
