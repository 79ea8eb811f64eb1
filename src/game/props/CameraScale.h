#pragma once
// Fits an orthographic camera's zoom to the screen's shape at creation, so the room's width
// always fills the screen: the scenes are laid out for a 375 x 812 portrait screen, and the
// size becomes S / ((W / H) / (375 / 812)). With _activate the cameras of _childCams get the
// same size first. Without a camera on its own object it warns and changes nothing; empty
// entries of _childCams are passed over.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

class CameraScale : public engine::Component {
public:
    static constexpr float kReferenceAspect = 0.46182266f;  // 375 / 812

    std::vector<engine::Ref<engine::Camera>> _childCams;
    bool _activate = false;

    void Awake() override;
    // The size that shows the reference screen's width on a screen of width / height `aspect`.
    static float FittedSize(float size, float aspect) { return size / (aspect / kReferenceAspect); }

    BOOST_DESCRIBE_CLASS(CameraScale, (), (_childCams, _activate), (), ())
};
