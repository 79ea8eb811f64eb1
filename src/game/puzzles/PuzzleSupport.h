#pragma once
// What every puzzle of the room does the same way: run an action-list asset (its clear or sound
// list), read a progress variable, and refuse a tap whose index lies outside its lists.
//
// The lists of a puzzle are scene data and the tap's number comes from a button binding, so
// nothing guarantees that they agree. A tap (or check) that would index past a list is ignored
// as a whole, before it changes anything, and the puzzle warns once (the first time only, so a
// broken button does not flood the log).

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

namespace Kelv {
class ActionListAsset;
}

class PuzzleSupport {
public:
    // Runs the asset from its first action with no parameter set; nothing for a null asset.
    static void Run(Kelv::ActionListAsset* asset);
    // The global boolean variable with that ID, downloaded from its link first.
    static bool GetBool(int variableID);

    // A piece's next value: one up, and past `bound` back to 0 (never overflows).
    static int Cycle(int value, int bound) { return value >= bound ? 0 : value + 1; }

    // `index` is a position of a list of `size` entries.
    static bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }
    template <class T>
    static bool InRange(int index, const std::vector<T>& list) {
        return InRange(index, list.size());
    }

    // Logs "<Type> on '<object>': <what>" as a warning (the puzzle as context) while `warned`
    // is false, then sets it: one warning per puzzle. Returns false, so a check can end with
    // `return Refuse(...)`.
    static bool Refuse(const engine::Component& puzzle, bool& warned, std::string_view what);

    // The value a cycling tap on piece `n` gives its piece (one up, back to 0 past `bound`), or
    // -1 when the tap is refused: `n` is no position of both `nums` and `pieces` (warned with
    // `badPiece`), or the new value has no entry in `table` (warned with `badValue`).
    template <class Pieces, class Table>
    static int CycledValue(const engine::Component& puzzle, bool& warned, int n, const std::vector<int>& nums,
                           const Pieces& pieces, int bound, const Table& table, std::string_view badPiece,
                           std::string_view badValue) {
        if (!InRange(n, nums) || !InRange(n, pieces)) {
            Refuse(puzzle, warned, badPiece);
            return -1;
        }
        const int v = Cycle(nums[static_cast<std::size_t>(n)], bound);
        if (!InRange(v, table)) {
            Refuse(puzzle, warned, badValue);
            return -1;
        }
        return v;
    }

    // The answer is entered: `nums` begins with every entry of `answer` (an empty answer always
    // is). An answer longer than `nums` is refused through Refuse: such a puzzle never clears.
    static bool AnswerEntered(const engine::Component& puzzle, bool& warned, const std::vector<int>& answer,
                              const std::vector<int>& nums);

    // The lines that the puzzles write to the debug log.
    static void Write(std::string_view line);
};
