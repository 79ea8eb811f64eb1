#pragma once
// MenuDrop: the drop-down list of a MenuCycle whose cycleUIBasis is Dropdown, in a menu the
// framework draws. Closed it is one slot, the caption with the current choice; open, the
// choices follow it as slots 1..n. A tap on the caption opens or closes the list; a tap on a
// choice picks it (the cycle then writes it to its binding) and closes the list.
//
// - The shown choices are the cycle's choices, always as many: a list that shrank never keeps
//   a stale last entry, one that grew never misses one.
// - Refreshing with equal texts reuses the stored strings, so a steady frame allocates nothing.

#include <string>
#include <vector>

namespace Kelv {

class MenuDrop {
public:
    // The choices as shown, one per slot after the caption.
    std::vector<std::string> options;
    // The choice the list marks (the cycle's `selected`).
    int value = 0;
    bool isOpen = false;

    // Takes the cycle's choices and current choice.
    void SetOptions(const std::vector<std::string>& choices, int selected);
    // 1 closed; 1 + the number of choices open.
    int SlotCount() const { return isOpen ? 1 + static_cast<int>(options.size()) : 1; }
    // The choice that slot `slot` shows (slot 1 is choice 0), or -1 for the caption or a slot the
    // list does not have.
    int ChoiceAtSlot(int slot) const;
};

}  // namespace Kelv
