#pragma once
// ViewSwitcher: a ring of close-up views of one room, stepped through with an arrow prompt.
//
// - While one of _views is active the prompt is shown, and while none is (the player went back
//   to the room) it is hidden. Watched once a frame, so the buttons that open a view and the
//   views' own back buttons need no calls of their own.
// - Next() and Previous() close the active view and open the one after or before it in the
//   ring (the last wraps round to the first), then show the prompt again: choosing an arrow
//   hides it. With no view active they do nothing.
// - Views missing from the scene are passed over as never active; a ring needs at least two.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Kelv {
class ArrowPrompt;
}

class ViewSwitcher : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _views;
    engine::Ref<Kelv::ArrowPrompt> _prompt;

    void Update() override;
    void Next() { Step(1); }
    void Previous() { Step(-1); }
    // The index in _views of the active view; -1 when none is.
    int ActiveView() const;

    BOOST_DESCRIBE_CLASS(ViewSwitcher, (), (_views, _prompt), (), ())

private:
    void Step(int by);
    void ShowPrompt(bool shown);

    bool promptShown = false;
};
