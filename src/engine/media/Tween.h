#pragma once
// The tweening layer: timed changes of a transform or UI element (scale, size, turn, move) with
// an easing curve, optional loops, sequences and completion callbacks.
//
//   Tween::ScaleY(image.transform(), 1.3f, 0.1f);                  // fire and forget
//   TweenSequence bounce = Tween::Sequence();
//   bounce.Append(Tween::ScaleY(t, 1.3f, 0.1f)).Append(Tween::ScaleY(t, 1.0f, 0.1f));
//   bounce.SetLink(*this).OnComplete([this] { canTap = true; Check(); });
//
// Rules (one set for every backend):
// - Tweens advance once per frame, in the kernel's Tweens phase (after Update, routines and
//   delayed calls, before LateUpdate and drawing), by the frame's scaled game time: they stand
//   still at time scale 0.
// - A tween does nothing before its first update. It reads its start value there (so settings
//   such as SetEase, made right after creation, count), and a tween created before the Tweens
//   phase of a frame gets its first update in that same frame; one created during the update
//   (from a completion callback) starts with the next frame.
// - Decided: a duration of 0 (or less) applies the end value at the tween's first update, which
//   for a tap handled in the UI-events phase is the same frame, before anything is drawn.
// - Completion callbacks run on the main thread inside the tween update, after the end value
//   is applied and after the tween stopped being active, so a callback may start new tweens on
//   the same target. A sequence's own callback runs after its last step's.
// - A tween dies with its target and, when SetLink names one, with that object too: a dead
//   target or link stops it silently (no end value, no callback). A sequence dies when any of
//   its steps does.
// - Relative turns (LocalRotateBy) add this frame's share of the turn to the present rotation,
//   so overlapping turns on one element sum exactly: eight -45 degree turns make a full turn,
//   however fast they were started. Absolute turns (Rotate, LocalRotate) take the shortest way.
// - Overshooting curves (Back, Elastic) are not clamped; snapping rounds to whole units.
// Handles are weak: calling anything on an empty or finished tween does nothing.

#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "engine/media/TweenEase.h"

namespace engine {

class Component;
class Object;
class RectTransform;
class Transform;
class TweenSequence;

// How a looping tween starts its next round. Stored as its integer value.
// Restart: from the start again (a relative turn turns on). Yoyo: back and forth.
// Incremental: from where the last round ended, by the same change.
enum class TweenLoop : int { Restart = 0, Yoyo = 1, Incremental = 2 };

class Tween {
public:
    static constexpr int kEndless = -1;

    Tween() = default;

    // ---- transforms and UI elements ----
    // Local scale on one axis, or uniformly on all three.
    static Tween ScaleX(Transform& target, float to, float duration);
    static Tween ScaleY(Transform& target, float to, float duration);
    static Tween Scale(Transform& target, float to, float duration);
    // The rect's size (width x height).
    static Tween Size(RectTransform& target, Vector2 to, float duration, bool snapping = false);
    // Adds `degrees` about the local Z axis over the duration.
    static Tween LocalRotateBy(Transform& target, float degrees, float duration);
    // Absolute rotation (Euler degrees) the shortest way, local or world.
    static Tween LocalRotate(Transform& target, Vector3 eulerDegrees, float duration);
    static Tween Rotate(Transform& target, Vector3 eulerDegrees, float duration);
    // One coordinate of the local or world position.
    static Tween LocalMoveX(Transform& target, float to, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform& target, float to, float duration, bool snapping = false);
    static Tween MoveX(Transform& target, float to, float duration, bool snapping = false);
    static Tween MoveY(Transform& target, float to, float duration, bool snapping = false);
    // Any float of a component: read once at the start, written every update.
    static Tween To(Component& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);

    // An empty sequence (see TweenSequence).
    static TweenSequence Sequence();

    // ---- settings (before the first update) ----
    Tween& SetEase(Ease ease);
    // Rounds in all: 1 (default) plays once, kEndless (or any negative count) never ends.
    Tween& SetLoops(int loops, TweenLoop type = TweenLoop::Restart);
    // The tween also dies with this object (a game object or a component).
    Tween& SetLink(const Object& owner);
    Tween& OnComplete(std::function<void()> callback);

    // ---- control ----
    // Stops the tween where it is. With complete, a tween that ends applies its end value and
    // runs its callback first (endless tweens just stop).
    void Kill(bool complete = false);
    bool IsActive() const;
    // Stops every tween whose target or link is this object or one of its components; returns
    // how many.
    static int KillAll(const Object& target);
    // Live tweens, sequence steps included.
    static int ActiveCount();

    bool operator==(const Tween& other) const { return slot == other.slot && generation == other.generation; }

protected:
    Tween(std::uint32_t slot_, std::uint32_t generation_) : slot(slot_), generation(generation_) {}
    // The handle of a runtime slot (empty for 0).
    static Tween Wrap(std::uint32_t slot);
    friend class TweenSequence;

    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

}  // namespace engine

#include "engine/media/TweenSequence.h"
