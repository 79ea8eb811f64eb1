#pragma once
// Registering an action class for design data: {"type": name, ...fields...} in a list's
// "actions" makes a T. Every concrete action class is registered once, from the Register...Types()
// function of its library.

#include <memory>
#include <string>
#include <type_traits>

#include "actions/Action.h"
#include "actions/ActionListAsset.h"
#include "actions/Cutscene.h"
#include "engine/loader/LoaderRegistry.h"

namespace Kelv {

template <class T>
engine::loader::RecordRegistration<Action, T> RegisterAction(std::string name) {
    static_assert(std::is_base_of_v<Action, T>, "RegisterAction needs an Action class");
    static_assert(std::is_same_v<decltype(&T::Clone), std::unique_ptr<Action> (T::*)() const>,
                  "an action class declares KELV_ACTION_CLONE(Class), so copies of assets keep their class");
    return engine::loader::RegisterRecord<Action, T>(std::move(name));
}

}  // namespace Kelv
