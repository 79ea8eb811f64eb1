#pragma once
// The mistakes in the value, journal and dialogue-list elements' data that `kelvarium check` can
// see without running: enum values out of range, a variable binding to a variable that does not
// exist or is of another type, a slider whose range has no width, a cycle without choices, a
// text box that can hold no character, a list that can show no slot, a facing-page journal that
// names no journal. Registered with the element kinds in MenusTypes.cpp.

namespace engine::loader {
class Checker;
}

namespace Kelv {

class MenuToggle;
class MenuSlider;
class MenuCycle;
class MenuInput;
class MenuJournal;
class MenuDialogList;

namespace MenuElementRules {

void Toggle(const MenuToggle& e, engine::loader::Checker& check);
void Slider(const MenuSlider& e, engine::loader::Checker& check);
void Cycle(const MenuCycle& e, engine::loader::Checker& check);
void Input(const MenuInput& e, engine::loader::Checker& check);
void Journal(const MenuJournal& e, engine::loader::Checker& check);
void DialogList(const MenuDialogList& e, engine::loader::Checker& check);

}  // namespace MenuElementRules
}  // namespace Kelv
