/*
 * Runs a list of authored calls by name. Both Invoke overloads end in Run, which takes the entries
 * in order, resolves the target, settles the argument, finds a receiver and hands the method name
 * to TypeRegistry. An entry that fails at one of these steps is passed over without being counted,
 * so the result can be smaller than the list.
 */
#include "engine/CallbackList.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {

int CallbackList::Invoke() const { return Run(std::nullopt); }
int CallbackList::Invoke(int dynamicArgument) const { return Run(dynamicArgument); }

int CallbackList::Run(std::optional<int> dynamicArgument) const {
    // A snapshot: callees may edit this list.
    const std::vector<Entry> snapshot = entries;
    int calls = 0;
    for (const Entry& e : snapshot) {
        // Resolved at the entry's own turn, so a target destroyed by an earlier callee is skipped.
        GameObject* target = e.target.Get();
        if (!target) continue;
        // The entry's own argument wins: with 3 stored, Invoke(7) passes 3; with none stored, it
        // passes 7.
        const std::optional<int> arg = e.argument ? e.argument : dynamicArgument;
        const MethodArgument value = arg ? MethodArgument(*arg) : MethodArgument{};
        if (e.componentType == "GameObject") {
            if (e.method == "SetActive") {
                // Without an argument this counts as 0 and deactivates the target.
                target->SetActive(arg.value_or(0) != 0);
                ++calls;
            } else {
                KernelWarning("Callback: GameObject has no method '" + e.method + "'", target);
            }
            continue;
        }
        Component* receiver = nullptr;
        if (e.componentType.empty()) {
            for (Component* c : target->GetAllComponents()) {
                if (TypeRegistry::HasMethod(*c, e.method)) {
                    receiver = c;
                    break;
                }
            }
        } else {
            receiver = target->GetComponentByTypeName(e.componentType);
        }
        if (!receiver) {
            KernelWarning("Callback: no component '" + e.componentType + "' with method '" + e.method + "'", target);
            continue;
        }
        if (TypeRegistry::Call(*receiver, e.method, value)) {
            ++calls;
        } else {
            KernelWarning("Callback: '" + e.componentType + "' has no method '" + e.method + "'", target);
        }
    }
    return calls;
}

void CallbackList::Remap(const CloneMap& map) {
    for (Entry& e : entries) map.Remap(e.target);
}

}  // namespace engine
