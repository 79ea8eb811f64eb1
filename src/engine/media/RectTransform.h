#pragma once
// RectTransform: the rectangle of a UI element, laid out against its parent's rectangle (or the
// canvas for a child of the canvas object). Canvas units, y up.
//
// Layout: the parent rect's anchor points are parent.min + anchorMin * parent.size and
// parent.min + anchorMax * parent.size; the element's size is (anchor span + sizeDelta); its pivot
// sits at lerp(anchorMinPoint, anchorMaxPoint, pivot) + anchoredPosition. The Transform supplies
// the local scale and rotation about the pivot (a rotation out of the screen plane foreshortens
// the element, as an orthographic view would).
//
// Decided: the pivot position is also the Transform's local position (x, y), relative to the
// parent's pivot, and the two are kept in step, so both ways of moving an element work:
// - after writing anchoredPosition (or SetAnchoredPosition) the local position follows;
// - after moving the Transform (a tween on the local position) anchoredPosition follows;
// - when the parent rect changes (a new screen size), anchoredPosition is kept.
// The sync runs whenever the layout is read and once a frame as the UI is drawn; when both were
// written since the last sync, anchoredPosition wins (the first sync after loading counts as
// that, so authored anchoredPosition decides where an element starts).
// An object without a RectTransform inside a canvas counts as a zero-size rect at its Transform.

#include <array>

#include <boost/describe.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/media/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The resolved rect relative to the pivot, canvas units (before the Transform's scale).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Changes sizeDelta so that the resolved size becomes `size` with the current anchors.
    void SetSize(Vector2 size);
    // anchoredPosition after syncing with a moved Transform.
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);

    // The outermost canvas above (null when the element is not on a canvas).
    Canvas* canvas() const;

    // Screen geometry, scale and rotation applied; empty results when not on a canvas.
    // Bounding box in pixels, origin TOP-LEFT (drawing).
    Rect GetScreenRect() const;
    // Bounding box in pixels, origin BOTTOM-LEFT (input).
    Rect GetScreenRectBottomLeft() const;
    // The element's own bottom-left, top-left, top-right and bottom-right corners in pixels,
    // origin TOP-LEFT. False when not on a canvas.
    bool GetScreenCorners(std::array<Vector2, 4>& corners) const;
    // Exact under rotation; the point in pixels, origin BOTTOM-LEFT.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The point (pixels, bottom-left origin) in the element's pivot-relative local units; false
    // when not on a canvas or the element is collapsed (zero scale).
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;

    void Awake() override;

    // Internal: state of the anchoredPosition / local position sync.
    struct SyncState {
        Vector2 local;
        Vector2 anchored;
        Vector2 offset;
        bool valid = false;
    };
    SyncState& syncState() const { return sync; }

    BOOST_DESCRIBE_CLASS(RectTransform, (), (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta), (), ())

private:
    mutable SyncState sync;
};

}  // namespace engine
