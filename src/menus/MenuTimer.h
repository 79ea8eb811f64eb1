#pragma once
// MenuTimer: a bar that fills with a progress from 0 to 1: a timed conversation's time left, the
// running quick-time event's progress or time left, or the loading of a scene. The bar fills
// its slot from the left; doInvert shows 1 - progress.

#include <boost/describe/class.hpp>

#include "menus/MenuElement.h"

namespace Kelv {

enum class Kelv_TimerType : int {
    Conversation = 0,
    QuickTimeEventProgress = 1,
    QuickTimeEventRemaining = 2,
    LoadingProgress = 3,
};
BOOST_DESCRIBE_ENUM(Kelv_TimerType, Conversation, QuickTimeEventProgress, QuickTimeEventRemaining, LoadingProgress)

class MenuTimer : public MenuElement {
public:
    bool doInvert = false;
    engine::Texture* timerTexture = nullptr;
    engine::Color timerColor = engine::Color::white();
    Kelv_TimerType timerType = Kelv_TimerType::Conversation;

    // ---- runtime ----
    // The shown fraction, 0..1.
    float progress = 1;

    MenuTimer() {
        title = "Timer";
        isClickable = false;
    }
    KELV_MENU_ELEMENT(MenuTimer)

    void PreDisplay(int slot, int language, bool isActive) override;
    void Display(const MenuDraw& draw, int slot, bool isActive) override;
    std::string GetLabel(int slot, int language) const override;

    BOOST_DESCRIBE_CLASS(MenuTimer, (MenuElement), (doInvert, timerTexture, timerColor, timerType), (), ())
};

}  // namespace Kelv
