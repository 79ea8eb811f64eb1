#include "game/puzzles/PuzzleSupport.h"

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

void PuzzleSupport::Write(std::string_view line) { engine::Log::Info(line); }
