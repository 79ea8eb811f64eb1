/*
 * Detects trigger contacts between enabled colliders at each fixed step and answers point and ray
 * queries against the same colliders. Colliders enter and leave two shared lists, one for 2D and
 * one for 3D, through OnEnable and OnDisable. Step compares the contacts found now with those of
 * the step before to choose between enter, stay and exit callbacks. Queries read the lists
 * directly, and the order in which colliders were enabled breaks their ties.
 */
#include "engine/media/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "engine/media/Collider.h"
#include "engine/media/EngineHooks.h"

namespace engine {

namespace {

// One trigger paired with one collider it touches. The object ids are stored so that sorting by
// them needs no access to the objects. Several colliders on one object can tie in that order, so
// Same compares the components themselves.
struct Contact {
    Ref<Component> trigger;
    Ref<Component> other;
    int triggerObject = 0;
    int otherObject = 0;
    bool operator<(const Contact& o) const {
        if (triggerObject != o.triggerObject) return triggerObject < o.triggerObject;
        return otherObject < o.otherObject;
    }
    bool Same(const Contact& o) const { return trigger.Get() == o.trigger.Get() && other.Get() == o.other.Get(); }
};

struct PhysicsRuntime {
    std::vector<Engine*> installed;
    // Enabled colliders, in the order they were enabled.
    std::vector<Collider2D*> colliders2D;
    std::vector<Collider*> colliders3D;
    std::vector<Contact> previous;
    std::vector<Contact> current;
    std::vector<std::pair<float, std::size_t>> order;

    static PhysicsRuntime& Get() {
        static PhysicsRuntime* runtime = [] {
            auto* r = new PhysicsRuntime();
            // The lists hold raw pointers and contacts from the engine's world, so they are
            // emptied when the engine is reset.
            Engine::AddResetHook([r] {
                detail::ForgetCurrentEngine(r->installed);
                r->colliders2D.clear();
                r->colliders3D.clear();
                r->previous.clear();
                r->current.clear();
            });
            return r;
        }();
        return *runtime;
    }

    void EnsureInstalled() {
        detail::InstallOnCurrentEngine(installed,
                                       [](Engine& e) { e.AddHook(FramePhase::FixedStep, [] { Get().Step(); }); });
    }

    void Step();
    template <class C>
    void Collect(const std::vector<C*>& list);
};

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    // Erases by shifting rather than swapping with the last entry, because the queries use the
    // list order to break ties.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

bool Counts(const Component& c, std::uint32_t mask) {
    const GameObject& go = c.gameObject();
    return c.isActiveAndEnabled() && go.activeInHierarchy() && (Layers::Bit(go.layer()) & mask) != 0;
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

bool Touching(const Collider2D& a, const Collider2D& b) {
    const auto* ca = dynamic_cast<const CircleCollider2D*>(&a);
    const auto* cb = dynamic_cast<const CircleCollider2D*>(&b);
    // Two circles are compared exactly, and just touching counts: radii 1 and 2 with centres 3
    // apart give 9 <= 9. Any other pair falls back to bounding boxes, so a rotated box takes part
    // with its enclosing upright box.
    if (ca && cb) {
        const float r = ca->WorldRadius() + cb->WorldRadius();
        return (ca->WorldCentre() - cb->WorldCentre()).sqrMagnitude() <= r * r;
    }
    Bounds x = a.bounds(), y = b.bounds();
    // Stretching both boxes over all z makes the 2D test ignore depth.
    x.min.z = y.min.z = -Mathf::Infinity;
    x.max.z = y.max.z = Mathf::Infinity;
    return x.Intersects(y);
}

bool Touching(const Collider& a, const Collider& b) {
    const auto* sa = dynamic_cast<const SphereCollider*>(&a);
    const auto* sb = dynamic_cast<const SphereCollider*>(&b);
    if (sa && sb) {
        const float r = sa->WorldRadius() + sb->WorldRadius();
        return (sa->WorldCentre() - sb->WorldCentre()).sqrMagnitude() <= r * r;
    }
    return a.bounds().Intersects(b.bounds());
}

template <class C>
void PhysicsRuntime::Collect(const std::vector<C*>& list) {
    // Pairs are ordered by role, so two overlapping triggers give two contacts, one with each as
    // the trigger. The inner loop runs over the whole list for each active trigger, so the cost
    // grows with triggers times colliders.
    for (C* trigger : list) {
        if (!trigger->isTrigger || !Counts(*trigger, kAllLayers)) continue;
        for (C* other : list) {
            if (other == trigger || &other->gameObject() == &trigger->gameObject()) continue;
            if (!Counts(*other, kAllLayers) || !Touching(*trigger, *other)) continue;
            current.push_back({Ref<Component>(trigger), Ref<Component>(other), trigger->gameObject().GetInstanceID(),
                               other->gameObject().GetInstanceID()});
        }
    }
}

using Callback = void (Component::*)(GameObject&);

void Deliver(const Contact& c, Callback callback) {
    Component* trigger = c.trigger.Get();
    Component* other = c.other.Get();
    if (!trigger || !other) return;
    GameObject& a = trigger->gameObject();
    GameObject& b = other->gameObject();
    for (GameObject* target : {&a, &b}) {
        GameObject& with = target == &a ? b : a;
        // The count is taken before the first callback, so components added during delivery are
        // not called for this contact.
        const std::size_t n = target->ComponentCount();
        for (std::size_t i = 0; i < n; ++i) {
            Component* component = target->GetComponentAt(i);
            if (component && component->isActiveAndEnabled()) (component->*callback)(with);
            // A callback may have ended the contact's objects.
            if (!c.trigger.Get() || !c.other.Get()) return;
        }
    }
}

void PhysicsRuntime::Step() {
    // Contacts are gathered completely before the first callback runs, so callbacks that enable or
    // disable colliders do not disturb the loops below.
    current.clear();
    Collect(colliders2D);
    Collect(colliders3D);
    // Sorting by object id makes the callback order independent of the order in which colliders
    // were enabled.
    std::sort(current.begin(), current.end());
    // Exits: contacts of the last step that did not come back, both colliders still counting.
    for (const Contact& old : previous) {
        const bool goesOn = std::any_of(current.begin(), current.end(), [&](const Contact& c) { return c.Same(old); });
        if (goesOn) continue;
        Component* t = old.trigger.Get();
        Component* o = old.other.Get();
        // A contact whose collider was destroyed, disabled or deactivated is dropped without an
        // exit callback.
        if (t && o && Counts(*t, kAllLayers) && Counts(*o, kAllLayers)) Deliver(old, &Component::OnTriggerExit);
    }
    for (const Contact& c : current) {
        // A contact in both lists is a stay, and one found only now is an enter. Over three steps
        // with touch, touch, apart, the callbacks are enter, stay, exit.
        const bool wasOn = std::any_of(previous.begin(), previous.end(), [&](const Contact& p) { return p.Same(c); });
        Deliver(c, wasOn ? &Component::OnTriggerStay : &Component::OnTriggerEnter);
    }
    // This step's contacts become the baseline for the next one, and the old buffer is reused
    // after being cleared there.
    std::swap(previous, current);
}

}  // namespace

// ---- colliders ----

void Collider2D::OnEnable() {
    PhysicsRuntime& rt = PhysicsRuntime::Get();
    rt.EnsureInstalled();
    // Removing first keeps the collider in the list once and places it at the end, as the most
    // recently enabled.
    Remove(rt.colliders2D, this);
    rt.colliders2D.push_back(this);
}

void Collider2D::OnDisable() { Remove(PhysicsRuntime::Get().colliders2D, this); }

void Collider::OnEnable() {
    PhysicsRuntime& rt = PhysicsRuntime::Get();
    rt.EnsureInstalled();
    Remove(rt.colliders3D, this);
    rt.colliders3D.push_back(this);
}

void Collider::OnDisable() { Remove(PhysicsRuntime::Get().colliders3D, this); }

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    const Transform& t = transform();
    // The point is given the collider's own z and taken into local space, so rotation and scale
    // need no handling of their own. Points on the edge count as inside.
    const Vector3 local = t.InverseTransformPoint({point.x, point.y, t.position().z});
    return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

Bounds BoxCollider2D::bounds() const {
    const Transform& t = transform();
    // Starts inside out, so the first corner sets both limits. Transforming all four corners keeps
    // a rotated box enclosed: a 2 by 2 box turned by 45 degrees reaches about 1.41 to each side.
    Bounds b{{Mathf::Infinity, Mathf::Infinity, 0}, {-Mathf::Infinity, -Mathf::Infinity, 0}};
    for (float sx : {-0.5f, 0.5f}) {
        for (float sy : {-0.5f, 0.5f}) {
            const Vector3 p = t.TransformPoint({offset.x + sx * size.x, offset.y + sy * size.y, 0});
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), 0};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), 0};
        }
    }
    b.min.z = b.max.z = t.position().z;
    return b;
}

Vector2 CircleCollider2D::WorldCentre() const {
    const Vector3 c = transform().TransformPoint({offset.x, offset.y, 0});
    return {c.x, c.y};
}

float CircleCollider2D::WorldRadius() const {
    const Vector3 s = transform().lossyScale();
    // A circle stays a circle under uneven scale by taking the larger factor without its sign:
    // radius 0.5 with scale (2, -3) gives 1.5.
    return radius * MaxAbs(s.x, s.y);
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    const float r = WorldRadius();
    return (point - WorldCentre()).sqrMagnitude() <= r * r;
}

Bounds CircleCollider2D::bounds() const {
    const Vector2 c = WorldCentre();
    const float r = WorldRadius();
    const float z = transform().position().z;
    return {{c.x - r, c.y - r, z}, {c.x + r, c.y + r, z}};
}

float BoxCollider::Raycast(Vector3 origin, Vector3 direction) const {
    // In the box's own space the ray keeps its parameter, so the slab test's t is the world one.
    const Transform& t = transform();
    const Vector3 o = t.InverseTransformPoint(origin);
    const Vector3 d = t.InverseTransformPoint(origin + direction) - o;
    float near = -Mathf::Infinity, far = Mathf::Infinity;
    const float oc[3] = {o.x - center.x, o.y - center.y, o.z - center.z};
    const float dc[3] = {d.x, d.y, d.z};
    const float half[3] = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    // Each axis narrows the stretch of the ray that lies inside the box. For a box of size 2 at
    // the origin and a ray from z -5 along +z, the z axis gives 4 to 6, and the result is 4.
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses or is not limited by them, and
        // dividing by zero is avoided.
        if (dc[i] == 0) {
            if (std::fabs(oc[i]) > half[i]) return -1;
            continue;
        }
        float t0 = (-half[i] - oc[i]) / dc[i];
        float t1 = (half[i] - oc[i]) / dc[i];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return -1;
    }
    // A negative far end means the box lies wholly behind the origin. When only the near end is
    // negative the ray starts inside, and the result is 0.
    if (far < 0) return -1;
    return std::max(near, 0.0f);
}

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    Bounds b{{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity},
             {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity}};
    for (float sx : {-0.5f, 0.5f}) {
        for (float sy : {-0.5f, 0.5f}) {
            for (float sz : {-0.5f, 0.5f}) {
                const Vector3 p = t.TransformPoint(center + Vector3{sx * size.x, sy * size.y, sz * size.z});
                b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
                b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
            }
        }
    }
    return b;
}

Vector3 SphereCollider::WorldCentre() const { return transform().TransformPoint(center); }

float SphereCollider::WorldRadius() const {
    const Vector3 s = transform().lossyScale();
    return radius * std::max(std::fabs(s.z), MaxAbs(s.x, s.y));
}

float SphereCollider::Raycast(Vector3 origin, Vector3 direction) const {
    const Vector3 c = WorldCentre();
    const float r = WorldRadius();
    const Vector3 m = origin - c;
    // Solves a*t*t + 2*b*t + cc = 0 for the points at distance r from the centre. With radius 1 at
    // the origin and a ray from z -5 along +z, b is -5, cc is 24 and disc is 1, so the hit is at
    // 4. A zero direction counts as a miss.
    const float a = Vector3::Dot(direction, direction);
    if (a <= 0) return -1;
    const float b = Vector3::Dot(m, direction);
    const float cc = Vector3::Dot(m, m) - r * r;
    const float disc = b * b - a * cc;
    if (disc < 0) return -1;
    const float root = std::sqrt(disc);
    float hit = (-b - root) / a;
    // The nearer root lies behind the origin, so the farther one is tried. If that is negative
    // too, the sphere is behind the ray.
    if (hit < 0) hit = (-b + root) / a;
    if (hit < 0) return -1;
    // A cc of zero or less means the ray starts in or on the sphere, which counts as distance 0,
    // as in the box test.
    return cc <= 0 ? 0.0f : hit;
}

Bounds SphereCollider::bounds() const {
    const Vector3 c = WorldCentre();
    const float r = WorldRadius();
    return {{c.x - r, c.y - r, c.z - r}, {c.x + r, c.y + r, c.z + r}};
}

// ---- queries ----

int Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    PhysicsRuntime& rt = PhysicsRuntime::Get();
    rt.order.clear();
    for (std::size_t i = 0; i < rt.colliders2D.size(); ++i) {
        Collider2D* c = rt.colliders2D[i];
        if (Counts(*c, layerMask) && c->OverlapPoint(point)) rt.order.emplace_back(c->transform().position().z, i);
    }
    // Smallest z first, and at equal z the most recently enabled first, since a higher index means
    // enabled later.
    std::sort(rt.order.begin(), rt.order.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return x.second > y.second;
    });
    for (const auto& [z, i] : rt.order) out.push_back(rt.colliders2D[i]);
    return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    PhysicsRuntime& rt = PhysicsRuntime::Get();
    Collider2D* best = nullptr;
    float bestZ = Mathf::Infinity;
    for (Collider2D* c : rt.colliders2D) {
        if (!Counts(*c, layerMask) || !c->OverlapPoint(point)) continue;
        const float z = c->transform().position().z;
        // With <= a later entry wins at equal z, so the result matches the first element
        // OverlapPointAll would give.
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit) {
    hit = {};
    bool found = false;
    for (Collider* c : PhysicsRuntime::Get().colliders3D) {
        if (!Counts(*c, layerMask)) continue;
        const float d = c->Raycast(ray.origin, ray.direction);
        // The colliders return -1 for a miss. The distance is in multiples of the direction's
        // length, so maxDistance is a world distance only for a unit direction, such as
        // ScreenPointToRay produces.
        if (d < 0 || d > maxDistance) continue;
        if (!found || d <= hit.distance) {
            hit = {c, ray.GetPoint(d), d};
            found = true;
        }
    }
    return found;
}

Ray Physics::ScreenPointToRay(const Camera& camera, Vector2 screenPoint) {
    // Joining the pixel's points on the near and far clip planes lets the camera's own projection
    // decide the direction. The ray starts on the near plane, so hit distances count from there
    // and not from the camera's position.
    const Vector3 nearPoint = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera.nearClipPlane});
    const Vector3 farPoint = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera.farClipPlane});
    Vector3 direction = farPoint - nearPoint;
    // Equal near and far points give no direction to normalise, so the camera's forward is used.
    if (direction.sqrMagnitude() <= 0) direction = camera.transform().forward();
    return {nearPoint, direction.normalized()};
}

}  // namespace engine
