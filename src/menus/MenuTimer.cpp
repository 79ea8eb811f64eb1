/*
 * Shows a conversation's remaining time, a quick time event or scene loading as a bar. PreDisplay
 * reads the chosen source into progress, kept within 0..1, and Display and GetLabel use the value
 * it last stored.
 */
#include "menus/MenuTimer.h"

#include <algorithm>
#include <cmath>

#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/media/Texture.h"
#include "input/PlayerInput.h"
#include "input/PlayerQTE.h"
#include "scenes/SceneChanger.h"
#include "sound/Conversation.h"

namespace Kelv {

void MenuTimer::PreDisplay(int, int, bool) {
    if (!engine::Time::IsGameRunning()) {
        progress = 1;
        return;
    }
    float p = 0;
    switch (timerType) {
        case Kelv_TimerType::Conversation: {
            const PlayerInput* input = ViriZeredoz::playerInput();
            const Conversation* conversation = input ? input->activeConversation.Get() : nullptr;
            // An absent or untimed conversation counts as 0: an empty bar, or a full one with
            // doInvert.
            p = conversation && conversation->isTimed ? conversation->GetTimeRemaining() : 0;
            break;
        }
        case Kelv_TimerType::QuickTimeEventProgress:
        case Kelv_TimerType::QuickTimeEventRemaining: {
            PlayerQTE* qte = ViriZeredoz::playerQTE();
            // Returning instead of breaking keeps the last progress, so the bar holds its position
            // once the event is over.
            if (!qte || !qte->QTEIsActive()) return;
            p = timerType == Kelv_TimerType::QuickTimeEventProgress ? qte->GetProgress() : qte->GetRemainingTimeFactor();
            break;
        }
        case Kelv_TimerType::LoadingProgress: {
            const SceneChanger* changer = ViriZeredoz::sceneChanger();
            p = changer ? changer->GetLoadingProgress() : 0;
            break;
        }
    }
    // NaN would pass through the clamp, and an infinite value reads as 0 rather than as a full
    // bar.
    if (!std::isfinite(p)) p = 0;
    p = std::clamp(p, 0.0f, 1.0f);
    progress = doInvert ? 1 - p : p;
}

void MenuTimer::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    const engine::Rect r = GetSlotRectOnScreen(slot);
    if (progress <= 0) return;
    // The left edge is fixed, so the bar shrinks towards it: a slot 200 wide at progress 0.25 gets
    // a bar 50 wide.
    const engine::Rect bar{r.x, r.y, r.width * progress, r.height};
    if (!timerTexture) {
        draw.Quad(nullptr, bar, timerColor);
        return;
    }
    // The bar shows the left part of its picture, not the whole picture squeezed.
    draw.Quad(timerTexture, bar, timerColor,
              {0, 0, static_cast<float>(timerTexture->width()) * progress, static_cast<float>(timerTexture->height())});
}

std::string MenuTimer::GetLabel(int, int) const { return engine::FormatFloat(progress); }

}  // namespace Kelv
