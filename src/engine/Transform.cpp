/*
 * Keeps an object's local pose and its place in the tree, and derives world values by walking
 * parent links on each call. Points go up through TransformPoint and come back through
 * InverseTransformPoint, and the world setters use the inverse path to store local values.
 * SetParent is the central operation: it checks the move, relinks both ends, moves the subtree
 * between scenes, restores the pose, then refreshes activity. Roots are listed in their scene and
 * children in their parent, so the sibling functions handle both lists.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace engine {

namespace {

// Per-axis division where a zero divisor maps to zero instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0.0f : a / b; }
Vector3 SafeDiv(Vector3 a, Vector3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }

}  // namespace

Transform::Transform(const Transform& other)
    : Component(other), localPos(other.localPos), localRot(other.localRot), localScl(other.localScl) {}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    World* w = World::TryGet();
    if (!w || !go.IsAlive() || go.destroying) return false;
    // Asking for the current parent succeeds without relinking, so the sibling order stays as it
    // was.
    if (newParent == parentTransform) return true;
    if (newParent) {
        GameObject& pgo = newParent->gameObject();
        if (!pgo.IsAlive() || pgo.destroying) return false;
        // IsChildOf counts the transform itself, so this also refuses parenting an object to
        // itself. A loop in the parent links would make root() spin and position() recurse without
        // end.
        if (newParent->IsChildOf(*this)) {
            KernelError("SetParent refused: the new parent is inside this object's subtree", &go);
            return false;
        }
        if (pgo.IsTemplate() != go.IsTemplate()) {
            KernelError("SetParent refused: templates and scene objects cannot be mixed", &go);
            return false;
        }
    }
    // The world pose must be read while the old parent is still linked; after the relink these
    // getters would go through the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    // Stays null unless the move really changes scene, which is how WakeAfterLeavingBuild below is
    // told of a departure.
    const Scene* leftScene = nullptr;

    if (parentTransform) {
        auto& siblings = parentTransform->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        w->DetachFromScene(go);
    }
    parentTransform = newParent;
    if (newParent) {
        newParent->children.push_back(this);
        Scene* target = newParent->gameObject().scene();
        if (target != go.scene()) {
            // The subtree joins the parent's scene.
            leftScene = go.scene();
            for (GameObject* g : go.GetDescendants(true, true)) g->ownerScene = target;
        }
    } else {
        // An object that loses its parent stays in the scene it already belonged to and goes last
        // among the roots.
        go.ownerScene->roots.push_back(&go);
    }

    if (worldPositionStays) {
        if (newParent) {
            // With an unrotated parent at x = 10 and scale 2, an object at world x = 14 and scale
            // 1 gets local x = (14 - 10) / 2 = 2 and local scale 1 / 2 = 0.5.
            localPos = newParent->InverseTransformPoint(worldPos);
            localRot = (Quaternion::Inverse(newParent->rotation()) * worldRot).normalized();
            localScl = SafeDiv(worldScale, newParent->lossyScale());
        } else {
            localPos = worldPos;
            localRot = worldRot;
            localScl = worldScale;
        }
    }
    // Runs after links, scene and pose are settled, so callbacks triggered by the activity change
    // see the object in its final place.
    w->RefreshActivity(go);
    w->WakeAfterLeavingBuild(go, leftScene);
    return true;
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return const_cast<Transform&>(*t);
}

Transform* Transform::GetChild(std::size_t index) const { return index < children.size() ? children[index] : nullptr; }

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // Without a slash, find gives npos and substr takes the whole rest. "a/b" yields "a" and
        // leaves "b"; a trailing slash as in "a/" is harmless because the remaining path is empty.
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children) {
            // The first sibling with the name wins and the search doesn't backtrack: if the first
            // "a" has no "b", a second "a" isn't tried for "a/b".
            if (c->gameObject().GetName() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    // Still standing at the start means the path was empty, which counts as not found.
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parentTransform) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    const GameObject& go = gameObject();
    const std::vector<Transform*>* list = nullptr;
    if (parentTransform) {
        list = &parentTransform->children;
        auto it = std::find(list->begin(), list->end(), this);
        return static_cast<std::size_t>(it - list->begin());
    }
    if (!go.scene()) return 0;
    const auto& roots = go.scene()->roots;
    auto it = std::find(roots.begin(), roots.end(), &go);
    return static_cast<std::size_t>(it - roots.begin());
}

// The index applies to the list after the item has been taken out. In [A, B, C], moving A to 1
// gives [B, A, C], and an index past the end puts it last.
void Transform::SetSiblingIndex(std::size_t index) {
    GameObject& go = gameObject();
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), item);
    };
    if (parentTransform) {
        move(parentTransform->children, this);
    } else if (go.scene()) {
        move(go.scene()->roots, &go);
    }
}

// The largest size_t relies on the clamp in SetSiblingIndex to mean the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::DetachChildren() {
    while (!children.empty()) {
        // Each successful SetParent removes the child from this list, which is what ends the loop;
        // a refusal leaves it there, so without the break the loop would never finish. Working
        // from the back turns children [A, B, C] into roots in the order C, B, A.
        if (!children.back()->SetParent(nullptr, true)) break;
    }
}

Vector3 Transform::position() const { return parentTransform ? parentTransform->TransformPoint(localPos) : localPos; }

void Transform::SetPosition(Vector3 value) {
    localPos = parentTransform ? parentTransform->InverseTransformPoint(value) : value;
}

Quaternion Transform::rotation() const { return parentTransform ? parentTransform->rotation() * localRot : localRot; }

void Transform::SetRotation(Quaternion value) {
    value = value.normalized();
    // World rotation is parent * local, so the local part is the inverse parent rotation applied
    // on the left. Normalizing keeps rounding errors from building up.
    localRot = parentTransform ? (Quaternion::Inverse(parentTransform->rotation()) * value).normalized() : value;
}

Vector3 Transform::lossyScale() const {
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), localScl) : localScl;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

// Each level scales, rotates, then offsets, and hands the result to its parent. Unrotated, with
// scale 2 and local position x = 1, the point x = 3 becomes 2 * 3 + 1 = 7.
Vector3 Transform::TransformPoint(Vector3 p) const {
    const Vector3 inParent = localRot * Vector3::Scale(localScl, p) + localPos;
    return parentTransform ? parentTransform->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the outermost ancestor first, and within a level offset,
// rotation, then scale. The 7 above returns as (7 - 1) / 2 = 3. On an axis with zero scale the
// result is 0, so the original coordinate can't be recovered.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    const Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(p) : p;
    return SafeDiv(Quaternion::Inverse(localRot) * (inParent - localPos), localScl);
}

Vector3 Transform::TransformVector(Vector3 v) const {
    const Vector3 inParent = localRot * Vector3::Scale(localScl, v);
    return parentTransform ? parentTransform->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    const Vector3 inParent = parentTransform ? parentTransform->InverseTransformVector(v) : v;
    return SafeDiv(Quaternion::Inverse(localRot) * inParent, localScl);
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + delta);
    } else {
        // TransformDirection rotates without scaling, so a Self move covers delta in world units
        // along the object's own axes, however large its scale.
        SetPosition(position() + TransformDirection(delta));
    }
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the World branch multiplies
        // on the left to turn about the world axes.
        localRot = (localRot * r).normalized();
    } else {
        SetRotation(r * rotation());
    }
}

}  // namespace engine
