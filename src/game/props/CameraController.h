#pragma once
// Hides a named set of scene objects on its first frame, in the order listed; action lists and
// animations show them later. The keys only name the entries for the game maker; empty entries
// are passed over.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

struct CameraControllerEntry {
    std::string key;
    engine::Ref<engine::GameObject> value;
};
BOOST_DESCRIBE_STRUCT(CameraControllerEntry, (), (key, value))

class CameraController : public engine::Component {
public:
    std::vector<CameraControllerEntry> _dic;

    void Start() override;

    BOOST_DESCRIBE_CLASS(CameraController, (), (_dic), (), ())
};
