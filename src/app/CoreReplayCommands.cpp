/*
 * Registers three replay commands: one compares the state handler's game state, one compares a
 * global variable's displayed value, and one writes a variable from text. Each entry gives the
 * table a name, its argument forms, a usage text, a check and an action. The check receives only
 * the call, so it judges the words and not the scene. The action fetches the live objects through
 * static accessors when it runs, and a failed comparison carries the value that was found instead.
 */
#include "app/CoreReplayCommands.h"

#include <string>

#include "core/GVar.h"
#include "core/GameState.h"
#include "core/GlobalVariables.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/backend/headless/ReplayScript.h"

namespace app {

using namespace Kelv;

namespace {

using engine::ReplayArg;
using engine::ReplayCall;
using engine::ReplayCommand;
using engine::ReplayContext;
using engine::ReplayOutcome;

// Shared by both variable commands. Their actions cast the 64-bit argument to int, and this range
// test keeps that cast from changing the number: 4294967297 would otherwise turn into 1 and
// address a different variable. An empty string means the call is accepted.
std::string CheckVariableID(const ReplayCall& call) {
    const std::int64_t id = call.args[0].integer;
    if (id < INT32_MIN || id > INT32_MAX) return "the variable ID is out of range";
    return {};
}

// Sets a variable from replay text through its typed setter.
std::string SetFromText(GVar& var, const std::string& text) {
    // The variable's own type decides how the text is read, not the look of the text: "1" is true
    // for a Boolean, a number for an integer and a plain character for a string. Text that doesn't
    // fit returns a message before any setter runs, so the variable keeps its value.
    switch (var.type) {
        case VariableType::Boolean:
            if (text == "true" || text == "True" || text == "1") {
                var.SetValue(1);
            } else if (text == "false" || text == "False" || text == "0") {
                var.SetValue(0);
            } else {
                return "'" + text + "' for a Boolean (true or false)";
            }
            return {};
        case VariableType::Integer:
        case VariableType::PopUp:
            // A pop-up is set by its number, as an integer is; a label would fail to parse and be
            // refused.
            if (auto value = engine::ParseInt(text)) {
                var.SetValue(*value);
                return {};
            }
            return "'" + text + "' for an integer";
        case VariableType::Float:
            if (auto value = engine::ParseFloat(text)) {
                var.SetFloatValue(*value);
                return {};
            }
            return "'" + text + "' for a number";
        case VariableType::String: var.SetStringValue(text); return {};
        case VariableType::Vector3: return "a Vector3 variable cannot be set from a replay";
    }
    // Reached only when the type matches none of the cases above, since the switch has no default.
    return "an unknown variable type";
}

}  // namespace

void RegisterCoreReplayCommands() {
    engine::RegisterReplayCommand(ReplayCommand{"expect state",
                                                {{ReplayArg::Word}},
                                                "expect state Normal|Cutscene|DialogOptions|Paused",
                                                [](const ReplayCall& call) -> std::string {
                                                    if (!ParseGameState(call.args[0].text))
                                                        return "unknown game state '" + call.args[0].text + "'";
                                                    return {};
                                                },
                                                [](ReplayContext&, const ReplayCall& call) {
                                                    StateHandler* handler = ViriZeredoz::stateHandler();
                                                    if (!handler) return ReplayOutcome::Failed("no StateHandler");
                                                    // Dereferenced without a test because the check
                                                    // above refuses any word that ParseGameState doesn't
                                                    // know.
                                                    const GameState expected = *ParseGameState(call.args[0].text);
                                                    if (handler->gameState() == expected) return ReplayOutcome::Ok();
                                                    return ReplayOutcome::Failed(
                                                        std::string(GameStateName(handler->gameState())));
                                                }});

    engine::RegisterReplayCommand(
        ReplayCommand{"expect var",
                      {{ReplayArg::Int, ReplayArg::AnyText}},
                      "expect var ID VALUE",
                      CheckVariableID,
                      [](ReplayContext&, const ReplayCall& call) {
                          GVar* var = GlobalVariables::GetVariable(static_cast<int>(call.args[0].integer), true);
                          if (!var) return ReplayOutcome::Failed("no global variable with ID " + call.args[0].text);
                          const std::string shown = var->GetValue();
                          // Compares text with text, without parsing or tolerance: a variable that
                          // shows 1 doesn't match an expected 1.0.
                          if (shown == call.args[1].text) return ReplayOutcome::Ok();
                          return ReplayOutcome::Failed("\"" + shown + "\"");
                      }});

    engine::RegisterReplayCommand(
        ReplayCommand{"set var",
                      {{ReplayArg::Int, ReplayArg::AnyText}},
                      "set var ID VALUE",
                      CheckVariableID,
                      [](ReplayContext&, const ReplayCall& call) {
                          GVar* var = GlobalVariables::GetVariable(static_cast<int>(call.args[0].integer), false);
                          if (!var) return ReplayOutcome::Failed("no global variable with ID " + call.args[0].text);
                          // Upload has to wait for this result: refused text leaves through the
                          // failure below, and nothing is uploaded.
                          std::string problem = SetFromText(*var, call.args[1].text);
                          if (!problem.empty()) return ReplayOutcome::Failed(problem);
                          var->Upload();
                          return ReplayOutcome::Ok();
                      }});
}

}  // namespace app
