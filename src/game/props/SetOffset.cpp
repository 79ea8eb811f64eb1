/*
 * Start launches a routine that waits, looks for an animator and fires its trigger, or warns when
 * there is none.
 */
#include "game/props/SetOffset.h"

#include "core/KelvDebug.h"
#include "engine/GameObject.h"
#include "engine/media/Animator.h"

void SetOffset::Start() { StartRoutine(_Offset()); }

engine::Routine SetOffset::_Offset() {
    co_await engine::WaitSeconds{offset};
    done = true;
    // Looked up after the wait, so the animator present at that moment is used.
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) {
        Kelv::KelvDebug::LogWarning("SetOffset on " + gameObject().GetName() + " has no animator to start", this);
        co_return;
    }
    animator->SetTrigger(kTrigger);
}
