// The ring of close-up views: stepping closes the active view and opens its neighbour, wrapping
// at both ends, and does nothing while no view is open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleWorld.h"
#include "game/props/ViewSwitcher.h"

namespace puzzle_test {
namespace {

TEST(ViewSwitcherTest, StepsRoundTheRingFromTheActiveViewOnly) {
    PuzzleWorld w;
    auto* ring = w.canvas->AddComponent<ViewSwitcher>();
    std::vector<engine::GameObject*> views;
    for (const char* name : {"Safe", "Box", "Shelf"}) {
        engine::GameObject* view = &w.Piece(name)->gameObject();
        view->SetActive(false);
        ring->_views.emplace_back(view);
        views.push_back(view);
    }
    const auto active = [&] {
        std::string out;
        for (engine::GameObject* view : views) out += view->activeSelf() ? "1" : "0";
        return out;
    };
    ring->Next();
    EXPECT_EQ(active(), "000") << "no view open: nothing to step from";

    struct Row {
        void (ViewSwitcher::*step)();
        const char* expected;
    };
    views[0]->SetActive(true);
    const Row rows[] = {
        {&ViewSwitcher::Next, "010"},
        {&ViewSwitcher::Next, "001"},
        {&ViewSwitcher::Next, "100"},      // past the last: the first
        {&ViewSwitcher::Previous, "001"},  // before the first: the last
        {&ViewSwitcher::Previous, "010"},
    };
    for (const Row& row : rows) {
        (ring->*row.step)();
        EXPECT_EQ(active(), row.expected);
        EXPECT_EQ(ring->ActiveView(), static_cast<int>(std::string(row.expected).find('1')));
    }
    w.Step(2);  // without a prompt the frames pass quietly
    EXPECT_EQ(active(), "010");
}

}  // namespace
}  // namespace puzzle_test
