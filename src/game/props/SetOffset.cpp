#include "game/props/SetOffset.h"

#include "core/KelvDebug.h"

void SetOffset::Start() { StartRoutine(_Offset()); }

engine::Routine SetOffset::_Offset() {
    co_await engine::WaitSeconds{offset};
    done = true;
    // The engine has no animator yet; the trigger is announced instead of fired.
    Kelv::KelvDebug::NotAvailableYet("The animator (trigger \"on\" of SetOffset)");
}
