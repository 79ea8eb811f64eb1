#pragma once
// Action: one step of an action list, and its contract with the runner (ActionList).
//
// The run contract: the runner calls Run() with isRunning false. An action that is done at once
// returns 0 and leaves isRunning false. One that needs time sets isRunning and returns how long
// to wait before Run() is called again: seconds (> 0; game time, or real time when the runner
// says so) or a negative number for "until the end of this frame" (defaultPauseTime). It clears
// isRunning to finish. A list being skipped calls Skip() instead, once, and the action must
// leave the world as if it had run to its end. End() then says where the list goes.
//
// Actions of a scene list belong to that list; the actions of an asset are shared by every copy
// of the asset that runs, unless the asset makes private copies (Clone) for each run.
//
// Every concrete action class:
// - declares KELV_ACTION_CLONE(Class) (the deep copy used for assets that run several copies);
// - lists its fields with BOOST_DESCRIBE_CLASS(Class, (Base), (fields...), (), ()), so design
//   data names them ({"type": "ActionX", "field": ...});
// - is registered once with RegisterAction<Class>("ActionX") (actions/ActionRegistration.h);
// - overrides RemapActions when it holds Action pointers of its own.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/ActionEnd.h"
#include "actions/ActionParameter.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/media/Rect.h"
#include "engine/serial/Describe.h"

namespace engine {
class Transform;
}

namespace Kelv {

class ActionList;
class ActionListAsset;
class Cutscene;
class GVar;
class Variables;

// Stored as an integer.
enum class ActionCategory : int {
    ActionList = 0,
    Camera = 1,
    Character = 2,
    Container = 3,
    Dialogue = 4,
    Document = 5,
    Engine = 6,
    Hotspot = 7,
    Input = 8,
    Inventory = 9,
    Menu = 10,
    Moveable = 11,
    Object = 12,
    Player = 13,
    Save = 14,
    Scene = 15,
    Sound = 16,
    ThirdParty = 17,
    Variable = 18,
    Custom = 19,
};
BOOST_DESCRIBE_ENUM(ActionCategory, ActionList, Camera, Character, Container, Dialogue, Document, Engine, Hotspot,
                    Input, Inventory, Menu, Moveable, Object, Player, Save, Scene, Sound, ThirdParty, Variable, Custom)

// "ActionList", "Camera", ... ("Custom" for values outside the table).
std::string_view ActionCategoryName(ActionCategory category);

// Maps the actions of a list to their copies, for RemapActions after a deep copy.
class ActionMap {
public:
    ActionMap(const std::vector<Action*>& originals, const std::vector<Action*>& copies)
        : from(originals), to(copies) {}
    // The copy of `action`, or `action` itself when it is not one of the originals.
    Action* Map(Action* action) const;

private:
    const std::vector<Action*>& from;
    const std::vector<Action*>& to;
};

#define KELV_ACTION_CLONE(Class) \
    std::unique_ptr<::Kelv::Action> Clone() const override { return std::make_unique<Class>(*this); }

class Action {
public:
    // ---- fields (described in this order; the run state is not) ----
    int id = 0;
    ActionCategory category = ActionCategory::Custom;
    std::string title;
    std::string description;
    bool isDisplayed = true;
    bool showComment = false;
    std::string comment;
    bool showOutputSockets = true;
    int numSockets = 1;
    bool willWait = false;
    bool isRunning = false;
    ActionEnd lastResult = ActionEnd(ActionEnd::kRunMarker);
    ResultAction endAction = ResultAction::Continue;
    int skipAction = -1;
    Action* skipActionActual = nullptr;
    engine::Ref<Cutscene> linkedCutscene;
    ActionListAsset* linkedAsset = nullptr;
    bool isEnabled = true;
    bool isAssetFile = false;
    bool isMarked = false;
    bool isBreakPoint = false;
    engine::Rect nodeRect{0, 0, 300, 60};
    float nodeHeight = 0;

    // Until the end of this frame.
    static constexpr float defaultPauseTime = -1;

    Action() = default;
    Action(const Action&) = default;
    Action& operator=(const Action&) = default;
    virtual ~Action() = default;

    // ---- the operations the runner calls ----
    virtual float Run();
    // Base: Run() once.
    virtual void Skip();
    // Base: the action's own ending (endAction and its targets).
    virtual ActionEnd End(const std::vector<Action*>& actions);
    virtual void AssignParentList(ActionList* actionList);
    // Null when the list uses no parameters. Base: AssignValues().
    virtual void AssignValues(ParameterList* parameters);
    virtual void AssignValues();
    // Base: isRunning = false.
    virtual void Reset(ActionList* actionList);
    virtual void SetLastResult(const ActionEnd& actionEnd);

    // A copy of the same class with every setting (see KELV_ACTION_CLONE).
    virtual std::unique_ptr<Action> Clone() const { return std::make_unique<Action>(*this); }
    // Points the action references held by this action at their copies.
    virtual void RemapActions(const ActionMap& map);

    // ---- endings ----
    // Skip: the position of skipActionActual when it is in `actions`, else skipAction with -1
    // read as 0. RunCutscene: linkedCutscene, and linkedAsset for an asset's action; the list
    // that runs the action picks one (ActionEnd::LinkedAssetIn).
    ActionEnd GenerateActionEnd(ResultAction resultAction, ActionListAsset* linkedAsset,
                                const engine::Ref<Cutscene>& linkedCutscene, int skipAction, Action* skipActionActual,
                                const std::vector<Action*>& actions) const;
    static ActionEnd GenerateStopActionEnd();
    // The skip index rule of GenerateActionEnd on its own.
    static int SkipIndex(int skipAction, const Action* skipActionActual, const std::vector<Action*>& actions);

    // ---- parameters ----
    // The first parameter with that ID; null without a list or for a negative ID.
    static ActionParameter* GetParameterWithID(ParameterList* parameters, int id);

    // The parameter's value when it exists and has the matching type, otherwise the field.
    static std::string AssignString(ParameterList* parameters, int id, const std::string& field);
    static BoolValue AssignBoolean(ParameterList* parameters, int id, BoolValue field);
    static int AssignInteger(ParameterList* parameters, int id, int field);
    static float AssignFloat(ParameterList* parameters, int id, float field);
    static engine::Vector3 AssignVector3(ParameterList* parameters, int id, const engine::Vector3& field);
    // GlobalVariable or LocalVariable.
    static int AssignVariableID(ParameterList* parameters, int id, int field);
    // Any type: the parameter's GetVariable() (null for non-variable types).
    static GVar* AssignVariable(ParameterList* parameters, int id, GVar* field);
    static Variables* AssignVariablesComponent(ParameterList* parameters, int id, Variables* field);
    static int AssignInvItemID(ParameterList* parameters, int id, int field);
    static int AssignDocumentID(ParameterList* parameters, int id, int field);
    // An AssetObject parameter's asset when it is a T; null when empty; a warning and null when
    // it is of another kind.
    template <class T>
    static T* AssignObject(ParameterList* parameters, int id, T* field);

    // A scene object: with a ComponentVariable parameter, the object carrying its Variables
    // (else the field); with another parameter, the object with the parameter's constant ID
    // (intValue, when not 0), else its gameObject, else none; without a parameter, the object
    // with `constantID` (when not 0 and found), else the field.
    static engine::GameObject* AssignFile(ParameterList* parameters, int id, int constantID, engine::GameObject* field);
    static engine::GameObject* AssignFile(int constantID, engine::GameObject* field);
    static engine::Transform* AssignFile(ParameterList* parameters, int id, int constantID, engine::Transform* field);
    static engine::Transform* AssignFile(int constantID, engine::Transform* field);
    // A component of kind T on the object found as above; warns when the object has none.
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* AssignFile(ParameterList* parameters, int id, int constantID, T* field);
    template <class T>
    requires std::is_base_of_v<engine::Component, T>
    static T* AssignFile(int constantID, T* field) { return AssignFile<T>(nullptr, -1, constantID, field); }

    // Logs the comment (when shown and not empty) with the action's place in `actionList`.
    void PrintComment(ActionList* actionList) const;

    BOOST_DESCRIBE_CLASS(Action, (),
                         (id, category, title, description, isDisplayed, showComment, comment, showOutputSockets,
                          numSockets, willWait, endAction, skipAction, linkedCutscene, linkedAsset, isEnabled,
                          isAssetFile, isMarked, isBreakPoint, nodeRect, nodeHeight),
                         (), ())

private:
    static engine::GameObject* ObjectForParameter(ParameterList* parameters, int id, int constantID,
                                                  engine::GameObject* field, bool& fromField);
    static void WarnWrongKind(const engine::Asset& asset, std::string_view kind);
    static void WarnNoComponent(const engine::GameObject& object, std::string_view kind);
    static std::string KindName(const std::string& qualified);
};

// ---- templates ----

template <class T>
T* Action::AssignObject(ParameterList* parameters, int id, T* field) {
    ActionParameter* parameter = GetParameterWithID(parameters, id);
    if (!parameter || parameter->parameterType != ParameterType::AssetObject) return field;
    engine::Asset* asset = parameter->objectValue;
    if (!asset) return nullptr;
    if (T* typed = dynamic_cast<T*>(asset)) return typed;
    WarnWrongKind(*asset, KindName(engine::serial::RecordName<T>()));
    return nullptr;
}

template <class T>
requires std::is_base_of_v<engine::Component, T> T* Action::AssignFile(ParameterList* parameters, int id,
                                                                       int constantID, T* field) {
    bool fromField = false;
    engine::GameObject* fieldObject = field ? &field->gameObject() : nullptr;
    engine::GameObject* object = ObjectForParameter(parameters, id, constantID, fieldObject, fromField);
    if (fromField) return field;
    if (!object) return nullptr;
    if (T* found = object->GetComponent<T>()) return found;
    WarnNoComponent(*object, KindName(engine::serial::RecordName<T>()));
    return nullptr;
}

}  // namespace Kelv
