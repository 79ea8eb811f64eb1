#include "actions/TimelineActions.h"

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "motion/Player.h"

namespace Kelv {

namespace {

void TimelineUnavailable() { KelvDebug::NotAvailableYet("Timelines (the engine's timeline director)"); }

}  // namespace

ActionTimeline::ActionTimeline() {
    category = ActionCategory::Engine;
    title = "Control Timeline";
}

void ActionTimeline::AssignValues(ParameterList* parameters) {
    runtimeDirector = AssignFile(parameters, directorParameterID, directorConstantID, director.Get());
    for (BindingData& binding : newBindings) {
        if (!binding.isPlayer) {
            binding.gameObject = AssignFile(parameters, binding.parameterID, binding.constantID, binding.gameObject.Get());
        } else if (Player* player = ViriZeredoz::player()) {
            binding.gameObject = &player->gameObject();
        } else {
            KelvDebug::LogWarning("Cannot bind timeline track to Player, because no Player was found!",
                                  runtimeDirector.Get());
        }
    }
}

float ActionTimeline::Run() {
    isRunning = false;
    TimelineUnavailable();
    return 0;
}

void ActionTimeline::Skip() { TimelineUnavailable(); }

void ActionTimeline::Reset(ActionList* actionList) {
    if (isRunning) {
        isRunning = false;
        Skip();
    }
    Action::Reset(actionList);
}

void RegisterTimelineActions() {
    RegisterAction<ActionTimeline>("ActionTimeline")
        .Summary("Control Timeline: plays or stops a director's timeline, optionally rebinding its tracks.")
        .Rule([](const ActionTimeline& a, engine::loader::Checker& check) {
            if (a.directorParameterID < 0) DataRules::ConstantIDExists(check, "directorConstantID", a.directorConstantID);
            engine::loader::Checker::Scope list(check, "newBindings");
            for (std::size_t i = 0; i < a.newBindings.size(); ++i) {
                const BindingData& b = a.newBindings[i];
                if (b.isPlayer || b.parameterID >= 0) continue;
                engine::loader::Checker::Scope entry(check, i);
                DataRules::ConstantIDExists(check, "constantID", b.constantID);
            }
        });
}

}  // namespace Kelv
