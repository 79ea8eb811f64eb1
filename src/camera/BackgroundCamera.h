#pragma once
// BackgroundCamera: the camera that draws only the background layer (the settings'
// backgroundImageLayer), into the same part of the screen as the main rendering camera. It takes
// that viewport at creation, when it registers with the state owner, and whenever the main
// camera changes its own (forced aspect ratio). A missing layer or settings asset is warned
// about and leaves the drawing mask as it is.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Kelv {

class BackgroundCamera : public engine::Component {
public:
    // The scene's background camera (searched once, then kept), its layer checked on every
    // access; null when there is none.
    static BackgroundCamera* Instance();

    engine::Camera* GetCamera();
    void UpdateRect();
    void SetCorrectLayer();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(BackgroundCamera, (), (), (), ())

private:
    engine::Ref<engine::Camera> _camera;
    bool warned = false;
};

}  // namespace Kelv
