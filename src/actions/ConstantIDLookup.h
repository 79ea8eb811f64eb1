#pragma once
// Constant IDs as the action lists read them: the number that names a scene object in save text
// and in action settings (0 = none), kept by the object's ConstantID component (save/).

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Kelv {

class ConstantIDLookup {
public:
    // The object's constant ID; 0 when it has none (or the object is missing). Never warns: the
    // callers have their own messages.
    static int Of(const engine::GameObject* object);
    // The first object of `scene` (null: the active scene) carrying that constant ID; null for 0
    // or when none has it.
    static engine::GameObject* Find(int constantID, const engine::Scene* scene = nullptr);
};

}  // namespace Kelv
