#pragma once
// Internal to the media library: the per-Engine state behind the static facades (screen, input,
// draw list), the installation of the media frame hooks, and the UI walks shared by the event
// system and the draw list. Reset whenever an Engine is created or destroyed.

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/media/DrawList.h"
#include "engine/media/Input.h"
#include "engine/media/Screen.h"

namespace engine {

class Button;
class Camera;
class Canvas;
class EventSystem;
class GameObject;
class Graphic;
class Image;
class Scene;
class SpriteRenderer;
class Transform;

namespace detail {

// Canvas-space geometry of a UI element: p_canvas = a * p_local (pivot-relative, canvas units).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool Inverse(Affine2& out) const;
};

struct UiLayout {
    Affine2 toCanvas;  // element local -> canvas units (canvas centre at 0)
    Rect localRect;    // pivot-relative
    Canvas* canvas = nullptr;
};

// One drawn graphic of a UI walk, with what the walk resolved on the way down.
struct UiGraphic {
    Graphic* graphic;
    Canvas* canvas;
    UiLayout layout;
    // The nearest button at or above the graphic's object (it decides whether a hit counts).
    const Button* button;
};

struct UiWalkEntry {
    const Transform* transform;
    UiLayout parentLayout;
    const Button* button;
};

struct SpriteKey {
    SpriteRenderer* renderer;
    int layer;
    int order;
    float depth;
    std::size_t seq;
};

struct FingerRecord {
    int fingerId;
    Vector2 position;
    double time;
};

class MediaRuntime {
public:
    static MediaRuntime& Get();

    // Adds the frame hooks to the current Engine once; false without an Engine.
    bool EnsureInstalled();

    // ---- screen ----
    int screenWidth = Screen::kDefaultWidth;
    int screenHeight = Screen::kDefaultHeight;
    int pendingWidth = 0;
    int pendingHeight = 0;
    bool sizePending = false;

    // ---- input ----
    RawInput pendingRaw;
    bool rawPending = false;
    RawInput frameRaw;  // the report this frame's state was built from (carried over if none)
    std::array<bool, 3> held{};
    std::array<bool, 3> down{};
    std::array<bool, 3> up{};
    std::array<bool, 3> prevHeld{};
    Vector2 mousePosition;
    Vector2 scroll;
    std::vector<Touch> touches;
    std::bitset<kKeyCount> keysHeld;
    std::bitset<kKeyCount> keysPrev;
    InputMap inputMap;
    std::vector<float> axisValues;  // smoothed, parallel to inputMap.axes
    std::int64_t axesFrame = -1;
    std::vector<FingerRecord> prevFingers;  // fingers of the previous frame
    std::vector<FingerRecord> scratchFingers;
    bool inputWindowOpen = false;  // between the input phase and the UI-events phase
    double sampleTime = 0;

    // ---- draw list ----
    DrawList drawList;
    // This frame's OnGUI overlays, appended by every build of the list until the next render phase.
    std::vector<DrawCommand> overlays;

    // ---- what draws: enabled canvases and sprite renderers on active objects ----
    // Kept by their OnEnable/OnDisable, so a frame never searches every object of the world.
    std::vector<Canvas*> liveCanvases;
    std::vector<SpriteRenderer*> liveSprites;
    std::vector<Camera*> liveCameras;
    template <class T>
    static void Track(std::vector<T*>& list, T* item) {
        for (T* x : list) {
            if (x == item) return;
        }
        list.push_back(item);
    }
    template <class T>
    static void Untrack(std::vector<T*>& list, T* item) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == item) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
        }
    }

    // Enabled buttons, whose visual state every UI pass reapplies (kept by OnEnable/OnDisable).
    std::vector<Button*> liveButtons;

    // ---- scratch for the UI walks (reused, never shrunk) ----
    std::vector<Canvas*> canvases;
    std::vector<std::pair<Canvas*, std::size_t>> canvasKeys;
    std::vector<UiGraphic> graphics;
    std::vector<UiWalkEntry> walkStack;
    std::vector<SpriteKey> sprites;

    // Root canvases that draw, back to front.
    void CollectCanvases();
    // One walk of the collected canvases' trees: graphics in drawing order (back to front), each
    // laid out from its parent on the way down (RectTransforms synced as they are passed), so
    // no element resolves its ancestors again.
    void CollectGraphics();

    void OnInputPhase();
    void OnUIEventsPhase();
    void OnRenderPhase();
    void BuildDrawList();
    // Builds this frame's input state from the previous frame's and `raw`.
    void Sample(const RawInput& raw, bool fresh);
    void UpdateAxes();
    bool ButtonHeld(const InputButton& button, bool previous) const;
    float AxisRaw(const InputAxis& axis) const;

    void Reset();

private:
    std::vector<Engine*> installed;
};

// The layout of a canvas's own object, and of a child from its parent's layout (syncing its
// RectTransform). Neither sets out.canvas.
void ResolveCanvasLayout(const Canvas& canvas, UiLayout& out);
void ResolveChildLayout(const Transform& t, const UiLayout& parent, UiLayout& out);
// Resolves an object inside a canvas (syncing RectTransforms on the way); false when the
// object is not under a canvas.
bool ResolveLayout(const GameObject& object, UiLayout& out);
// The point (pixels, bottom-left origin) is inside the laid-out rect (exact under rotation).
bool LayoutContainsScreenPoint(const UiLayout& layout, Vector2 screenPoint);
// Canvas units -> screen pixels, bottom-left origin.
Vector2 CanvasToScreen(const Canvas& canvas, Vector2 p);

// The part of an image's local rect its picture covers (preserveAspect).
Rect FitImageRect(const Image& image, Rect local, Vector2 pivot);

// Fills `quad` order (source top-left, top-right, bottom-right, bottom-left; pixels, top-left
// origin) into the rect / rotation / flip form of a DrawCommand.
void SetPlacement(DrawCommand& command, const std::array<Vector2, 4>& quad);

}  // namespace detail
}  // namespace engine
