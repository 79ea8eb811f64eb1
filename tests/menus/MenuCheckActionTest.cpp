// "Check state" of the flow actions, against the runtime menus.

#include <gtest/gtest.h>

#include "MenusWorld.h"
#include "actions/FlowActions.h"

namespace Kelv::test {
namespace {

TEST(MenuCheckAction, AnswersVisibilityLocksAndElementsOfTheNamedMenu) {
    MenusWorld w;
    w.manager->menus.push_back(MakeMenu(0, "Bar", AppearType::DuringGameplay, {"Hint"}));
    w.manager->menus.push_back(MakeMenu(1, "Pause", AppearType::Manual));
    w.Start();
    w.driver().Run(30);

    ActionMenuCheck check;
    // One action object serves all the questions. The element is overwritten too, so a menu
    // question does not keep the title from an earlier one, and AssignValues comes before the
    // check as a run would need.
    auto ask = [&](MenuCheckType type, const char* menu, const char* element = "") {
        check.checkType = type;
        check.menuToCheck = menu;
        check.elementToCheck = element;
        check.AssignValues(nullptr);
        return check.CheckCondition();
    };
    EXPECT_TRUE(ask(MenuCheckType::MenuIsVisible, "Bar"));
    EXPECT_FALSE(ask(MenuCheckType::MenuIsVisible, "Pause"));
    // An unknown menu title answers false, as does a missing element below.
    EXPECT_FALSE(ask(MenuCheckType::MenuIsVisible, "Nowhere"));
    EXPECT_FALSE(ask(MenuCheckType::MenuIsLocked, "Bar"));
    w.RuntimeMenu("Bar").isLocked = true;
    EXPECT_TRUE(ask(MenuCheckType::MenuIsLocked, "Bar"));
    EXPECT_TRUE(ask(MenuCheckType::ElementIsVisible, "Bar", "Hint"));
    EXPECT_FALSE(ask(MenuCheckType::ElementIsVisible, "Bar", "Missing"));
    // The menu itself stays on, so this shows that the element's own visibility counts as well.
    w.Element("Bar", "Hint").isVisible = false;
    EXPECT_FALSE(ask(MenuCheckType::ElementIsVisible, "Bar", "Hint"));
}

}  // namespace
}  // namespace Kelv::test
