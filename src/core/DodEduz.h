#pragma once
// Static helpers of the framework. Later subsystems add their helpers here (the action-list
// run and skip helpers among them).

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "motion/MoveMethod.h"

namespace engine {
struct AnimationCurve;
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
    static RuntimeActionList* SkipActionListAsset(ActionListAsset* asset, int index,
                                                  engine::Component* endConversation);

    // Text tokens and formulas, as the variable actions evaluate them (see VariableText).
    static std::string ConvertTokens(const std::string& text, int languageNumber, const LocalVariables* localVariables,
                                     std::vector<ActionParameter>* parameters);
    static std::string ConvertTokens(const std::string& text);
    static double CalculateFormula(const std::string& formula);

    // ---- timed changes ----
    // The progress of a change that began at game time startT and lasts deltaT, shaped by the
    // method; not clamped, so a curve may overshoot. u = elapsed / deltaT: Linear u, Smooth and
    // Curved (1 - cos(pi u)) / 2, EaseIn 1 - cos(u pi/2), EaseOut sin(u pi/2), CustomCurve the
    // curve read across its key span at u (1 without a curve or keys). deltaT <= 0 gives 1.
    static float Interpolate(float startT, float deltaT, MoveMethod moveMethod,
                             const engine::AnimationCurve* timeCurve);
    // The same shaping applied to a progress (weight) u directly.
    static float Interpolate(float weight, MoveMethod moveMethod, const engine::AnimationCurve* timeCurve);
    // Linear blends that extrapolate for t outside [0, 1] (an overshooting curve). Rotations
    // extrapolate through Euler angles taken the short way round.
    static float Lerp(float from, float to, float t);
    static engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float t);
    static engine::Quaternion Lerp(engine::Quaternion from, engine::Quaternion to, float t);
};

}  // namespace Kelv
