#pragma once
// Transform: position, rotation and scale of a GameObject, and its place in the hierarchy
// (parent and ordered children). Every GameObject has exactly one, as its first component.
//
// World values are computed from the chain of local values on demand (no cached matrices to go
// stale). Inversions divide by scale per axis and treat a zero scale as mapping to zero, so a
// zero scale never produces NaN.
// Euler angles: degrees, applied Z, then X, then Y; getters return [0, 360).

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;

    Transform* parent() const { return parentTransform; }
    // Re-parents (null: to root of the object's scene). With worldPositionStays the world pose
    // is kept (local values recomputed), otherwise the local values are kept. A child joins the
    // parent's scene. Refuses cycles and mixing template and scene objects (returns false).
    // Activity changes (an inactive parent) run OnEnable/OnDisable as for SetActive.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root() const;
    bool isRoot() const { return parentTransform == nullptr; }
    std::size_t childCount() const { return children.size(); }
    // Null when out of range.
    Transform* GetChild(std::size_t index) const;
    // A direct child by name, or a path of names "a/b/c" below this transform.
    Transform* Find(std::string_view nameOrPath) const;
    // True for this transform itself and for any ancestor of it.
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the sibling range
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void DetachChildren();

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 value) { localPos = value; }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion value) { localRot = value.normalized(); }
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 value) { localScl = value; }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRot = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the local scales up the chain (exact without rotated non-uniform scale).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;  // rotation and scale, no translation
    Vector3 InverseTransformVector(Vector3 world) const;

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

    // Copies the local pose only; hierarchy is fresh.
    Transform(const Transform& other);

private:
    friend class GameObject;
    friend class World;

    Vector3 localPos;
    Quaternion localRot;
    Vector3 localScl = Vector3::one();
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
};

}  // namespace engine
