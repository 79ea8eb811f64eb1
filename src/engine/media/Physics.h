#pragma once
// Physics queries and trigger contacts over the colliders of Collider.h. There is no rigid-body
// simulation: colliders are regions that queries hit and triggers report.
//
// Queries (any time, on the colliders enabled on active objects whose layer is in the mask):
// - Physics2D::OverlapPoint: the collider under a world point. Several: the nearest the camera
//   (smallest world z) wins, then the one enabled last, so what is drawn in front is hit.
// - Physics::Raycast: the nearest 3D hit along a ray within maxDistance; ties go to the one
//   enabled last.
// - Physics::ScreenPointToRay: the ray from a camera through a screen point (pixels,
//   bottom-left origin).
//
// Trigger contacts, decided: once per fixed step (the fixed-step hooks of Engine.h), every
// trigger collider is tested against every other collider of its kind (2D with 2D, 3D with 3D)
// on another object by their world boxes (two circles or spheres by their true distance).
// Enter (a new overlap), stay (one that goes on) and exit (one that ended while both are
// still enabled) go to OnTriggerEnter / OnTriggerStay / OnTriggerExit of every enabled
// component of the trigger's object (with the other object), then of the other object (with
// the trigger's). They are delivered in one fixed order, by the trigger object's instance id,
// then the other's, so headless runs are deterministic: exits first, then enters and stays.
// A collider that is disabled or destroyed ends its contacts without an exit. With no fixed
// step in a frame (a paused game), nothing is reported.
// The scratch lists are reused: a steady step allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Camera;
class Collider;
class Collider2D;

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = kAllLayers);
    // Every collider under the point, in the order OverlapPoint prefers; returns the count.
    static int OverlapPointAll(Vector2 point, std::uint32_t layerMask, std::vector<Collider2D*>& out);
};

class Physics {
public:
    static bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit);
    static Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint);
};

}  // namespace engine
