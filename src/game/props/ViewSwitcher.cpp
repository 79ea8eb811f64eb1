/*
 * Polls which view is active and drives the arrow prompt from that, with promptShown holding the
 * last state sent.
 */
#include "game/props/ViewSwitcher.h"

#include <cstddef>

#include "input/ArrowPrompt.h"

int ViewSwitcher::ActiveView() const {
    for (std::size_t i = 0; i < _views.size(); ++i) {
        const engine::GameObject* view = _views[i].Get();
        if (view && view->activeInHierarchy()) return static_cast<int>(i);
    }
    return -1;
}

void ViewSwitcher::Update() {
    const bool open = ActiveView() >= 0;
    // Acts on a change only, so the prompt is not switched again on every frame.
    if (open != promptShown) ShowPrompt(open);
}

void ViewSwitcher::Step(int by) {
    const int current = ActiveView();
    const int count = static_cast<int>(_views.size());
    if (current < 0 || count < 2) return;
    // The added count keeps the index from going negative: with 3 views, back from 0 is (-1 % 3 +
    // 3) % 3 = 2.
    const int next = ((current + by) % count + count) % count;
    _views[static_cast<std::size_t>(current)]->SetActive(false);
    if (engine::GameObject* view = _views[static_cast<std::size_t>(next)].Get()) view->SetActive(true);
    // Asked afresh, as the next view may be missing or under an inactive parent; the prompt then
    // goes off.
    ShowPrompt(ActiveView() >= 0);
}

void ViewSwitcher::ShowPrompt(bool shown) {
    promptShown = shown;
    Kelv::ArrowPrompt* prompt = _prompt.Get();
    if (!prompt) return;
    if (shown) {
        prompt->TurnOn();
    } else {
        prompt->TurnOff();
    }
}
