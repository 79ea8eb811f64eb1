#pragma once
// Static helpers of the framework. Later subsystems add their helpers here (the action-list
// run and skip helpers among them).

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Kelv {

class ActionListAsset;
class LocalVariables;
class ActionParameter;
class References;
class RuntimeActionList;

class DodEduz {
public:
    // The "References" asset, loaded from the resources on first use and cached (the cache is
    // dropped at every Engine reset). Null when there is none; never logs.
    static References* GetReferences();
    // The name to give a copy made from the resource `resourceName`: the resource's own name,
    // without a "(Clone)" suffix.
    static std::string GetName(std::string_view resourceName);

    // ---- running action-list assets ----
    // Each makes a running copy of the asset (a RuntimeActionList, named after the asset, with
    // " " + the number of copies already running when there are any) and returns it; null for an
    // asset that is missing or has no actions. The two forms that take two integers have distinct
    // names, as integer literals would pick either.
    //
    // Sets the asset's parameter `parameterID` to `parameterValue` when parameterID >= 0 and that
    // parameter is integer-based (it stays set on the asset), then runs the asset from action 0,
    // eligible for the skip queue. (asset, -1, 0) runs it without touching its parameters.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, int parameterID, int parameterValue);
    // Runs from action `index`.
    static RuntimeActionList* RunActionListAssetFromIndex(ActionListAsset* asset, int index, bool addToSkipQueue);
    // Puts the scene object into the asset's first parameter (when it is a SceneObject one), then
    // runs it.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, engine::GameObject* parameterValue);
    // Runs it and shows the conversation (a dialogue component) when it ends.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, engine::Component* endConversation);
    // The common form the others call.
    static RuntimeActionList* RunActionListAsset(ActionListAsset* asset, engine::Component* endConversation, int index,
                                                 bool doSkip, bool addToSkipQueue);
    // Runs it from action 0 in skip mode, outside the skip queue.
    static RuntimeActionList* SkipActionListAsset(ActionListAsset* asset);
    static RuntimeActionList* SkipActionListAsset(ActionListAsset* asset, int index, engine::Component* endConversation);

    // Text tokens and formulas, as the variable actions evaluate them (see VariableText).
    static std::string ConvertTokens(const std::string& text, int languageNumber, const LocalVariables* localVariables,
                                     std::vector<ActionParameter>* parameters);
    static std::string ConvertTokens(const std::string& text);
    static double CalculateFormula(const std::string& formula);
};

}  // namespace Kelv
