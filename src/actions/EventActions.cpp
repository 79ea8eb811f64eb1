/*
 * Invokes wired callbacks and finishes at once: Run fires sceneEvent and returns 0, and Skip
 * either fires skipEvent in its place or falls back on Run.
 */
#include "actions/EventActions.h"

#include "actions/ActionRegistration.h"

namespace Kelv {

ActionEvent::ActionEvent() {
    category = ActionCategory::Object;
    title = "Call event";
}

float ActionEvent::Run() {
    sceneEvent.Invoke();
    return 0;
}

void ActionEvent::Skip() {
    if (ignoreWhenSkipping) {
        skipEvent.Invoke();
    } else {
        Run();
    }
}

void RegisterEventActions() {
    RegisterAction<ActionEvent>("ActionEvent")
        .Summary("Call event: calls the operations wired to sceneEvent (skipEvent instead when skipped, if set).");
}

}  // namespace Kelv
