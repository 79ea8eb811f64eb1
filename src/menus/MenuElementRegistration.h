#pragma once
// Registers an element kind so that a menu's "elements" list can hold {"type": name, ...}.
// See MenuElement.h for what a kind must provide.

#include <string>

#include "engine/loader/LoaderRegistry.h"
#include "menus/MenuElement.h"

namespace Kelv {

template <class T>
engine::loader::RecordRegistration<MenuElement, T> RegisterMenuElement(std::string name) {
    return engine::loader::RegisterRecord<MenuElement, T>(std::move(name));
}

}  // namespace Kelv
