/*
 * Gives the puzzles shared helpers for running lists, reading flags, warning once and matching an
 * answer. They hold no state: the caller passes in its own warned flag.
 */
#include "game/puzzles/PuzzleSupport.h"

#include <algorithm>
#include <string>

#include "actions/ActionListAsset.h"
#include "core/DodEduz.h"
#include "core/GlobalVariables.h"
#include "engine/Component.h"
#include "engine/Log.h"

void PuzzleSupport::Run(Kelv::ActionListAsset* asset) {
    if (asset) Kelv::DodEduz::RunActionListAsset(asset, -1, 0);
}

bool PuzzleSupport::GetBool(int variableID) { return Kelv::GlobalVariables::GetBooleanValue(variableID, true); }

bool PuzzleSupport::Refuse(const engine::Component& puzzle, bool& warned, std::string_view what) {
    // A puzzle that passes one flag for several problems logs just the first of them, whichever it
    // is.
    if (!warned) {
        warned = true;
        std::string text(puzzle.TypeName());
        if (text.empty()) text = "Puzzle";
        text += " on '" + puzzle.GetName() + "': ";
        text += what;
        engine::Log::Warning(text, &puzzle);
    }
    return false;
}

bool PuzzleSupport::AnswerEntered(const engine::Component& puzzle, bool& warned, const std::vector<int>& answer,
                                  const std::vector<int>& nums) {
    // Must come before std::equal, which takes no end for nums and would read past it if the
    // answer were longer.
    if (answer.size() > nums.size()) {
        return Refuse(puzzle, warned, "_answer is longer than _nums; the puzzle cannot be solved");
    }
    return std::equal(answer.begin(), answer.end(), nums.begin());
}

void PuzzleSupport::Write(std::string_view line) { engine::Log::Info(line); }
