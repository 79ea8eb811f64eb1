/*
 * Answers questions about menus, inventory and cameras through static functions that deal with a
 * missing manager themselves. Menu state is fixed at false, menu requests and DrawLine go through
 * NotAvailable, and the item and camera answers are looked up afresh on each call.
 */
#include "input/InputServices.h"

#include <algorithm>
#include <vector>

#include "camera/MainCamera.h"
#include "camera/_Camera.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "inventory/RuntimeInventory.h"

namespace Kelv {

namespace {

std::vector<std::string>& Said() {
    // Allocated once and never deleted, so the pointer held by the reset hook stays valid until
    // the process ends. The hook is added on the first call only, and clearing the list lets each
    // message appear again after a reset.
    static std::vector<std::string>* said = [] {
        auto* list = new std::vector<std::string>();
        engine::Engine::AddResetHook([list] { list->clear(); });
        return list;
    }();
    return *said;
}

}  // namespace

void InputServices::NotAvailable(std::string_view what) {
    std::vector<std::string>& said = Said();
    // The match is on the text, so the three menu calls, which pass the same words, log one line
    // between them.
    if (std::find(said.begin(), said.end(), what) != said.end()) return;
    said.emplace_back(what);
    KelvDebug::Log(std::string(what) + " is not available yet");
}

bool InputServices::IsMouseOverMenu() { return false; }

bool InputServices::IsMouseOverInteractionMenu() { return false; }

bool InputServices::IsInteractionMenuOn() { return false; }

bool InputServices::IsMenuElementDragged() { return false; }

bool InputServices::TurnMenuOn(const std::string& /*menuName*/) {
    NotAvailable("The menu system");
    return false;
}

bool InputServices::TurnMenuOff(const std::string& /*menuName*/) {
    NotAvailable("The menu system");
    return false;
}

engine::Animator* InputServices::MenuAnimator(const std::string& /*menuName*/) {
    NotAvailable("The menu system");
    return nullptr;
}

// ID 0 counts as a selected item; only a negative ID means none.
bool InputServices::IsItemSelected() { return SelectedItemID() >= 0; }

int InputServices::SelectedItemID() {
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    return inventory && inventory->SelectedItem() ? inventory->SelectedItem()->id : -1;
}

bool InputServices::IsCameraDragControlled() {
    const _Camera* attached = AttachedGameCamera();
    return attached && attached->isDragControlled;
}

_Camera* InputServices::AttachedGameCamera() {
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    return mainCamera ? mainCamera->attachedCamera.Get() : nullptr;
}

void InputServices::DrawLine(engine::Vector2, engine::Vector2, float, engine::Color) {
    NotAvailable("Drawing the drag line");
}

}  // namespace Kelv
