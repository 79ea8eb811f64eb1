#include "core/DodEduz.h"

#include "actions/RuntimeActionList.h"
#include "actions/VariableActions.h"
#include "core/KelvRegistration.h"
#include "core/References.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

namespace Kelv {

namespace {

engine::Ref<References>& ReferencesCache() {
    static engine::Ref<References> cache;
    return cache;
}

}  // namespace

References* DodEduz::GetReferences() {
    EnsureCoreResetHooks();
    engine::Ref<References>& cache = ReferencesCache();
    if (References* references = cache.Get()) return references;
    if (!engine::Engine::TryCurrent()) return nullptr;
    References* found = engine::Resources::Load<References>("References");
    cache = found;
    return found;
}

std::string DodEduz::GetName(std::string_view resourceName) {
    constexpr std::string_view kClone = "(Clone)";
    std::string name(resourceName);
    while (name.size() >= kClone.size() && name.compare(name.size() - kClone.size(), kClone.size(), kClone) == 0) {
        name.erase(name.size() - kClone.size());
    }
    return name;
}

// ---- running action-list assets (implemented by the action-list runner) ----

RuntimeActionList* DodEduz::RunActionListAsset(ActionListAsset* asset, int parameterID, int parameterValue) {
    return RuntimeActionList::RunAsset(asset, parameterID, parameterValue);
}

RuntimeActionList* DodEduz::RunActionListAssetFromIndex(ActionListAsset* asset, int index, bool addToSkipQueue) {
    return RuntimeActionList::RunAsset(asset, nullptr, index, false, addToSkipQueue);
}

RuntimeActionList* DodEduz::RunActionListAsset(ActionListAsset* asset, engine::GameObject* parameterValue) {
    return RuntimeActionList::RunAsset(asset, parameterValue);
}

RuntimeActionList* DodEduz::RunActionListAsset(ActionListAsset* asset, engine::Component* endConversation) {
    return RuntimeActionList::RunAsset(asset, endConversation, 0, false, true);
}

RuntimeActionList* DodEduz::RunActionListAsset(ActionListAsset* asset, engine::Component* endConversation, int index,
                                               bool doSkip, bool addToSkipQueue) {
    return RuntimeActionList::RunAsset(asset, endConversation, index, doSkip, addToSkipQueue);
}

RuntimeActionList* DodEduz::SkipActionListAsset(ActionListAsset* asset) {
    return RuntimeActionList::RunAsset(asset, nullptr, 0, true, false);
}

RuntimeActionList* DodEduz::SkipActionListAsset(ActionListAsset* asset, int index, engine::Component* endConversation) {
    return RuntimeActionList::RunAsset(asset, endConversation, index, true, false);
}

std::string DodEduz::ConvertTokens(const std::string& text, int languageNumber, const LocalVariables* localVariables,
                                   ParameterList* parameters) {
    return VariableText::ConvertTokens(text, languageNumber, localVariables, parameters);
}

std::string DodEduz::ConvertTokens(const std::string& text) { return VariableText::ConvertTokens(text); }

double DodEduz::CalculateFormula(const std::string& formula) { return VariableText::CalculateFormula(formula); }

namespace detail {
void ResetDodEduz() { ReferencesCache().Reset(); }
}  // namespace detail

}  // namespace Kelv
