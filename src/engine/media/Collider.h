#pragma once
// Colliders: the shapes that physics queries (Physics.h) and trigger contacts see. 2D shapes
// live in the x-y plane of their object (position, z rotation and scale of its Transform); 3D
// shapes in the object's space. A collider counts while it is enabled on an active object;
// the queries filter by the object's layer. `isTrigger` marks a region that gets contacts
// instead of blocking (nothing here blocks: there is no rigid-body simulation).
//
// Shapes: BoxCollider2D (offset, size), CircleCollider2D (offset, radius), BoxCollider
// (center, size), SphereCollider (center, radius). A circle or sphere scales its radius by the
// largest absolute scale of its object's axes.

#include <boost/describe.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A world-space axis-aligned box.
struct Bounds {
    Vector3 min;
    Vector3 max;
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;

    // The world point (x, y) lies inside the shape.
    virtual bool OverlapPoint(Vector2 point) const = 0;
    // The world box of the shape (z of the object's position).
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Collider2D, (), (isTrigger, offset), (), ())
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};

    bool OverlapPoint(Vector2 point) const override;
    Bounds bounds() const override;

    BOOST_DESCRIBE_CLASS(BoxCollider2D, (Collider2D), (size), (), ())
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vector2 point) const override;
    Bounds bounds() const override;
    Vector2 WorldCentre() const;
    float WorldRadius() const;

    BOOST_DESCRIBE_CLASS(CircleCollider2D, (Collider2D), (radius), (), ())
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;

    // Distance along the ray to the first hit, or a negative value for none. `direction` need
    // not be normalised; the distance is in multiples of it.
    virtual float Raycast(Vector3 origin, Vector3 direction) const = 0;
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Collider, (), (isTrigger, center), (), ())
};

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};

    float Raycast(Vector3 origin, Vector3 direction) const override;
    Bounds bounds() const override;

    BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (size), (), ())
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    float Raycast(Vector3 origin, Vector3 direction) const override;
    Bounds bounds() const override;
    Vector3 WorldCentre() const;
    float WorldRadius() const;

    BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (radius), (), ())
};

}  // namespace engine
