#pragma once
// LimitVisibility: shows an object's drawables only while the main camera looks through one of
// a chosen set of game cameras, or blends from one of them. Locked off, it stays hidden
// whatever the camera. The state owner calls _Update every frame (before the game cameras move)
// for every registered limiter; the state is re-applied every frame.
//
// The single limitToCamera of older data is moved into limitToCameras on the first frame.
// With an empty list the limiter does nothing. The drawables it switches (its object's sprites
// and UI graphics, with affectChildren those below too) are gathered once, on the first frame.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Kelv {

class _Camera;

class LimitVisibility : public engine::Component {
public:
    engine::Ref<_Camera> limitToCamera;
    std::vector<engine::Ref<_Camera>> limitToCameras;
    bool affectChildren = false;
    bool isLockedOff = false;

    // ---- state ----
    bool isVisible = true;
    engine::Ref<_Camera> activeCamera;
    engine::Ref<_Camera> transitionCamera;

    void _Update();
    void Upgrade();
    void SetVisibility(bool state);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(LimitVisibility, (), (limitToCamera, limitToCameras, affectChildren, isLockedOff), (), ())

private:
    std::vector<engine::Ref<engine::Component>> drawables;
    bool gathered = false;

    bool Listed(const _Camera* camera) const;
    void GatherDrawables();
};

}  // namespace Kelv
