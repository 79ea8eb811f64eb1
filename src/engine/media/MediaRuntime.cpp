/*
 * Runs the media library's frame work on one shared object: raw input reports become button, touch
 * and axis state, the event system is driven, and a list of draw commands is built. The hooks call
 * the input, UI-events and render phases. The last two both collect the canvases, and rendering
 * then walks their trees into a flat list of graphics with resolved layouts. Layouts carry a
 * matrix from element space to canvas units, and SetPlacement turns the final pixel corners into a
 * command. Results sit in reused member vectors, so CollectCanvases must run before
 * CollectGraphics.
 */
#include "engine/media/MediaRuntime.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/Button.h"
#include "engine/media/Camera.h"
#include "engine/media/Canvas.h"
#include "engine/media/EngineHooks.h"
#include "engine/media/EventSystem.h"
#include "engine/media/Graphic.h"
#include "engine/media/Image.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/media/Text.h"
#include "engine/media/Texture.h"

namespace engine::detail {

namespace {

bool IsLive(TouchPhase phase) { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }

}  // namespace

MediaRuntime& MediaRuntime::Get() {
    // Never destroyed: reset hooks may run during static destruction.
    static MediaRuntime* runtime = [] {
        auto* r = new MediaRuntime();
        // ForgetCurrentEngine works on the installed list before Reset runs, because Reset carries
        // over whatever that list holds at that moment.
        Engine::AddResetHook([r] {
            ForgetCurrentEngine(r->installed);
            r->Reset();
        });
        return r;
    }();
    return *runtime;
}

// The hooks look the runtime up through Get() and capture nothing, so they stay valid after Reset
// has replaced its contents.
bool MediaRuntime::EnsureInstalled() {
    return InstallOnCurrentEngine(installed, [](Engine& e) {
        e.AddHook(FramePhase::Input, [] { Get().OnInputPhase(); });
        e.AddHook(FramePhase::UIEvents, [] { Get().OnUIEventsPhase(); });
        e.AddHook(FramePhase::Render, [] { Get().OnRenderPhase(); });
    });
}

// Assigning a fresh object returns the fields to their initialisers, so a new field needs no line
// here. The installed list is moved out and put back, since it records which engines already have
// the hooks.
void MediaRuntime::Reset() {
    std::vector<Engine*> keep = std::move(installed);
    *this = MediaRuntime();
    installed = std::move(keep);
}

// ---- input ----

void MediaRuntime::OnInputPhase() {
    if (sizePending) {
        screenWidth = pendingWidth;
        screenHeight = pendingHeight;
        sizePending = false;
    }
    // The finished frame becomes the baseline for edges and deltas.
    prevHeld = held;
    keysPrev = keysHeld;
    // Fingers that ended or were cancelled are left out, so the same id counts as a new touch when
    // it turns up again. The records share the previous sample's time, from which Sample derives
    // deltaTime.
    prevFingers.clear();
    for (const Touch& t : touches) {
        if (IsLive(t.phase)) prevFingers.push_back({t.fingerId, t.position, sampleTime});
    }
    if (rawPending) {
        rawPending = false;
        Sample(pendingRaw, true);
    } else {
        // No report: held state carries over, live touches stand still, ended ones are gone.
        frameRaw.scrollDelta = Vector2::zero();
        std::erase_if(frameRaw.touches, [](const RawTouch& t) { return !IsLive(t.phase); });
        for (RawTouch& t : frameRaw.touches) t.phase = TouchPhase::Stationary;
        Sample(frameRaw, false);
    }
    inputWindowOpen = true;
}

// Edges and deltas are measured against prevHeld and prevFingers, which this method leaves alone.
// A second sample in the same frame therefore compares with the previous frame again: a button
// that was up then and is held now still reads as down.
void MediaRuntime::Sample(const RawInput& raw, bool fresh) {
    const double now = Time::realtimeAsDouble();
    sampleTime = now;
    for (std::size_t i = 0; i < 3; ++i) {
        held[i] = raw.mouseButtons[i];
        down[i] = held[i] && !prevHeld[i];
        up[i] = !held[i] && prevHeld[i];
    }
    mousePosition = raw.mousePosition;
    keysHeld = raw.keys;
    scroll = fresh ? raw.scrollDelta : Vector2::zero();
    touches.clear();
    for (const RawTouch& r : raw.touches) {
        const FingerRecord* prev = nullptr;
        for (const FingerRecord& f : prevFingers) {
            if (f.fingerId == r.fingerId) {
                prev = &f;
                break;
            }
        }
        Touch t;
        t.fingerId = r.fingerId;
        t.position = r.position;
        t.phase = r.phase;
        // A finger reported as Began gets no deltas even if its id was known, because it is a new
        // contact. An ended finger still gets its last movement.
        if (prev && t.phase != TouchPhase::Began) {
            t.deltaPosition = r.position - prev->position;
            t.deltaTime = static_cast<float>(now - prev->time);
        }
        // The reported phase is not taken over here but worked out from the positions. A finger
        // that went from (10, 10) to (13, 10) has delta (3, 0) and is Moved; one without a record
        // from the previous frame becomes Began.
        if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
            if (!prev) {
                t.phase = TouchPhase::Began;
            } else {
                t.phase = Vector2::ExactlyEqual(t.deltaPosition, Vector2::zero()) ? TouchPhase::Stationary
                                                                                  : TouchPhase::Moved;
            }
        }
        touches.push_back(t);
    }
    // OnInputPhase passes frameRaw itself when no report came in, and then there is nothing to
    // store.
    if (&raw != &frameRaw) frameRaw = raw;
    UpdateAxes();
}

// One held key of the binding is enough, and the mouse button is consulted after the keys. With
// previous set, both lookups use last frame's state, so comparing the two answers gives the edges
// of the whole binding. An index outside 0 to 2 counts as no mouse button, which also keeps the
// array access in range.
bool MediaRuntime::ButtonHeld(const InputButton& button, bool previous) const {
    const auto& keys = previous ? keysPrev : keysHeld;
    for (KeyCode key : button.keys) {
        if (keys.test(static_cast<std::size_t>(key))) return true;
    }
    if (button.mouseButton < 0 || button.mouseButton > 2) return false;
    const auto b = static_cast<std::size_t>(button.mouseButton);
    return previous ? prevHeld[b] : held[b];
}

// The breaks make several held keys on one side count once, so the result is -1, 0 or 1, and
// opposite keys cancel to 0.
float MediaRuntime::AxisRaw(const InputAxis& axis) const {
    float value = 0;
    for (KeyCode key : axis.positive) {
        if (keysHeld.test(static_cast<std::size_t>(key))) {
            value += 1;
            break;
        }
    }
    for (KeyCode key : axis.negative) {
        if (keysHeld.test(static_cast<std::size_t>(key))) {
            value -= 1;
            break;
        }
    }
    return value;
}

void MediaRuntime::UpdateAxes() {
    // Several samples in one frame (a late report) must not advance the smoothing twice.
    if (axesFrame == Time::frameCount()) return;
    axesFrame = Time::frameCount();
    const float dt = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < inputMap.axes.size() && i < axisValues.size(); ++i) {
        const InputAxis& axis = inputMap.axes[i];
        const float target = AxisRaw(axis);
        float& value = axisValues[i];
        if (target != 0 && value * target < 0) value = 0;  // turning round starts from rest
        // A held key moves the value at sensitivity per second; otherwise it falls back at
        // gravity. With sensitivity 3 and dt 0.1, 0.6 goes to 0.9 and then stops at 1. A rate of
        // zero or less jumps straight to the target.
        const float rate = target != 0 ? axis.sensitivity : axis.gravity;
        value = rate <= 0 ? target : Mathf::MoveTowards(value, target, rate * dt);
    }
}

// ---- UI walks ----

void MediaRuntime::CollectCanvases() {
    canvasKeys.clear();
    for (Canvas* canvas : liveCanvases) {
        // Nested canvases are skipped because CollectGraphics reaches them while walking down from
        // their root.
        if (!Findable(canvas->gameObject(), false, nullptr) || !canvas->isRootCanvas()) continue;
        // Instance ids grow with creation, which is the order the canvases tie-break in.
        canvasKeys.emplace_back(canvas, static_cast<std::size_t>(canvas->gameObject().GetInstanceID()));
    }
    // Canvases with a camera come first and so lie behind those without. The rank outweighs
    // sortingOrder: a camera canvas at order 10 is still drawn before a camera-less one at order
    // 0.
    auto rank = [](const Canvas* c) { return c->GetCamera() ? 0 : 1; };
    std::sort(canvasKeys.begin(), canvasKeys.end(), [&](const auto& x, const auto& y) {
        const int rx = rank(x.first), ry = rank(y.first);
        if (rx != ry) return rx < ry;
        if (x.first->sortingOrder != y.first->sortingOrder) return x.first->sortingOrder < y.first->sortingOrder;
        return x.second < y.second;
    });
    canvases.clear();
    for (const auto& k : canvasKeys) canvases.push_back(k.first);
}

void MediaRuntime::CollectGraphics() {
    graphics.clear();
    for (Canvas* canvas : canvases) {
        const Transform& root = canvas->transform();
        UiLayout rootLayout;
        ResolveCanvasLayout(*canvas, rootLayout);
        walkStack.clear();
        // A button above the canvas still decides for the elements below it.
        const GameObject* above = ParentObject(canvas->gameObject());
        UiWalkEntry first{&root, rootLayout, nullptr};
        for (const GameObject* g = above; g; g = ParentObject(*g)) {
            if ((first.button = g->GetComponent<Button>())) break;
        }
        walkStack.push_back(first);
        while (!walkStack.empty()) {
            // Copied rather than referenced, since the pop and the later pushes would invalidate a
            // reference into the stack.
            const UiWalkEntry entry = walkStack.back();
            walkStack.pop_back();
            const Transform* t = entry.transform;
            GameObject& go = t->gameObject();
            // Leaving here prunes the whole subtree, because children are pushed at the end of the
            // loop body.
            if (!go.IsAlive() || !go.activeSelf()) continue;
            UiLayout layout = entry.parentLayout;
            const Button* button = entry.button;
            // The root's entry already holds the canvas's own layout, which must not be resolved
            // against itself.
            if (t != &root) ResolveChildLayout(*t, entry.parentLayout, layout);
            layout.canvas = canvas;
            // Marks where this object's graphics begin. They are dropped or given their button
            // after the component loop, as a Canvas or Button may come later in component order
            // than the Graphic.
            const std::size_t firstGraphic = graphics.size();
            const Button* own = nullptr;
            const Canvas* inner = nullptr;
            for (std::size_t k = 0, n = go.ComponentCount(); k < n; ++k) {
                Component* c = go.GetComponentAt(k);
                if (!c || !c->IsAlive()) continue;
                if (auto* g = ComponentAs<Graphic>(c)) {
                    if (g->isActiveAndEnabled()) graphics.push_back({g, canvas, layout, nullptr});
                } else if (const auto* b = ComponentAs<Button>(c)) {
                    if (!own) own = b;
                } else if (const auto* other = ComponentAs<Canvas>(c)) {
                    if (!inner) inner = other;
                }
            }
            // A disabled inner canvas hides its subtree.
            if (t != &root && inner && !inner->enabled()) {
                graphics.resize(firstGraphic);
                continue;
            }
            if (own) button = own;
            for (std::size_t i = firstGraphic; i < graphics.size(); ++i) graphics[i].button = button;
            // Pushed last to first, so the first child is popped first. Children A, B and C are
            // drawn as A with its subtree, then B, then C on top.
            for (std::size_t i = t->childCount(); i-- > 0;) walkStack.push_back({t->GetChild(i), layout, button});
        }
    }
}

// ---- phases ----

void MediaRuntime::OnUIEventsPhase() {
    inputWindowOpen = false;
    CollectCanvases();
    Scene& active = SceneManager::GetActiveScene();
    // The active scene's event system is preferred to the persistent scene's. The call with true
    // is reached only when neither scene gave one and there is a canvas to serve.
    EventSystem* es = EventSystem::ForScene(active, false);
    if (!es) es = EventSystem::ForScene(SceneManager::PersistentScene(), false);
    if (!es && !canvases.empty()) es = EventSystem::ForScene(active, true);
    if (es && es->isActiveAndEnabled()) es->Process();
    // Button visuals current for the frame's scripts. Layouts are synced when read and when the
    // frame is drawn.
    for (std::size_t i = 0; i < liveButtons.size(); ++i) liveButtons[i]->RefreshVisualState();
}

void MediaRuntime::OnRenderPhase() {
    // Cleared before the build, which would otherwise append the last frame's overlays to the new
    // list.
    overlays.clear();
    BuildDrawList();
}

// ---- draw list ----

namespace {

// At height 1080, a y of 100 from the bottom becomes 980 from the top.
Vector2 ToTopLeft(Vector2 bottomLeft, int height) { return {bottomLeft.x, static_cast<float>(height) - bottomLeft.y}; }

}  // namespace

void MediaRuntime::BuildDrawList() {
    DrawList& list = drawList;
    list.Clear();
    list.screenWidth = screenWidth;
    list.screenHeight = screenHeight;
    list.frame = Time::frameCount();
    Camera* camera = Camera::main();
    list.hasCamera = camera != nullptr;
    list.clearColor = camera ? camera->backgroundColor : Color::black();

    // Sprites need a camera to be projected. Without one the list still gets the canvas graphics
    // and overlays, on a black clear colour.
    if (camera) {
        sprites.clear();
        const Vector3 camPos = camera->transform().position();
        const Quaternion camInv = Quaternion::Inverse(camera->transform().rotation());
        for (SpriteRenderer* sr : liveSprites) {
            GameObject* go = &sr->gameObject();
            if (!sr->sprite || !Findable(*go, false, nullptr)) continue;
            // Depth is taken along the camera's own z axis, so the order follows the view when the
            // camera is turned. The sort puts the larger depth first: at equal layer and order, a
            // sprite at depth 8 is drawn before one at 5, which then covers it.
            const float z = (camInv * (go->transform().position() - camPos)).z;
            // Creation order breaks ties: instance ids grow with creation.
            sprites.push_back(
                {sr, sr->sortingLayer, sr->sortingOrder, z, static_cast<std::size_t>(sr->GetInstanceID())});
        }
        std::sort(sprites.begin(), sprites.end(), [](const SpriteKey& a, const SpriteKey& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.seq < b.seq;
        });
        for (const SpriteKey& key : sprites) {
            const SpriteRenderer& sr = *key.renderer;
            std::array<Vector3, 4> world;
            if (!sr.GetWorldCorners(world)) continue;
            std::array<Vector2, 4> quad;
            for (std::size_t c = 0; c < 4; ++c) {
                const Vector3 s = camera->WorldToScreenPoint(world[c]);
                quad[c] = ToTopLeft({s.x, s.y}, screenHeight);
            }
            DrawCommand cmd;
            cmd.kind = DrawKind::Quad;
            cmd.space = DrawSpace::World;
            cmd.texture = sr.sprite->texture();
            cmd.source = sr.sprite->rect();
            cmd.color = sr.DrawnColor();
            cmd.color.a *= sr.drawAlpha;
            cmd.origin = &sr;
            SetPlacement(cmd, quad);
            list.Add(cmd);
        }
    }

    CollectCanvases();
    CollectGraphics();
    const Canvas* scaledCanvas = nullptr;
    float scale = 1;
    const Vector2 halfScreen{static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f};
    for (const UiGraphic& g : graphics) {
        const UiLayout& layout = g.layout;
        // Graphics of one canvas are adjacent in the list, so its scale factor is fetched once per
        // canvas.
        if (g.canvas != scaledCanvas) {
            scaledCanvas = g.canvas;
            scale = g.canvas->scaleFactor();
        }
        DrawCommand cmd;
        cmd.space = DrawSpace::Screen;
        cmd.color = g.graphic->drawnColor();
        cmd.origin = g.graphic;
        Rect local = layout.localRect;
        if (const auto* image = ComponentAs<Image>(g.graphic)) {
            cmd.kind = DrawKind::Quad;
            if (const Sprite* sprite = image->activeSprite()) {
                cmd.texture = sprite->texture();
                cmd.source = sprite->rect();
            }
            const RectTransform* rt = image->rectTransform();
            local = FitImageRect(*image, local, rt ? rt->pivot : Vector2{0.5f, 0.5f});
        } else if (const auto* text = ComponentAs<Text>(g.graphic)) {
            cmd.kind = DrawKind::Text;
            cmd.font = text->font;
            cmd.text = text->text;
            cmd.alignment = text->alignment;
            // The second matrix column is the image of the local y axis, and its length is the
            // vertical scale whatever the rotation. Font size 20 with vertical scale 1.5 on a
            // canvas scaled by 2 gives 60 pixels.
            const float verticalScale =
                std::sqrt(layout.toCanvas.c * layout.toCanvas.c + layout.toCanvas.d * layout.toCanvas.d);
            cmd.fontSize = static_cast<float>(text->fontSize) * verticalScale * scale;
        } else {
            continue;
        }
        // Canvas space has y pointing up, so yMax is the top edge. The corners run in the order
        // SetPlacement expects.
        const Vector2 corners[4] = {{local.xMin(), local.yMax()},
                                    {local.xMax(), local.yMax()},
                                    {local.xMax(), local.yMin()},
                                    {local.xMin(), local.yMin()}};
        std::array<Vector2, 4> quad;
        for (std::size_t c = 0; c < 4; ++c) {
            // The canvas origin lies at the screen centre. On a 1920 by 1080 screen with scale 2,
            // canvas point (100, 50) maps to (1160, 640) from the bottom left and (1160, 440) from
            // the top left.
            const Vector2 p = layout.toCanvas.Apply(corners[c]);
            quad[c] = ToTopLeft({p.x * scale + halfScreen.x, p.y * scale + halfScreen.y}, screenHeight);
        }
        SetPlacement(cmd, quad);
        if (cmd.kind == DrawKind::Text) cmd.flipX = false;  // text is never drawn mirrored
        list.Add(cmd);
    }
    // Added last so that overlays cover both sprites and UI.
    for (const DrawCommand& overlay : overlays) list.Add(overlay);
}

// ---- geometry ----

bool Affine2::Inverse(Affine2& out) const {
    // The negated comparison also rejects a NaN determinant. On failure out is untouched. It must
    // not be this same object, as fields are written while the originals are still being read.
    const float det = a * d - b * c;
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

namespace {

Affine2 LocalAffine(const Transform& t, Vector2 position) {
    const Quaternion q = t.localRotation();
    const Vector3 s = t.localScale();
    // Most elements are neither rotated nor scaled.
    if (q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0) return {s.x, 0, 0, s.y, position.x, position.y};
    // The turned and scaled x and y axes become the matrix columns. Their z is dropped, so an
    // element tilted out of the plane comes out foreshortened.
    const Vector3 col0 = q * Vector3(s.x, 0, 0);
    const Vector3 col1 = q * Vector3(0, s.y, 0);
    return {col0.x, col0.y, col1.x, col1.y, position.x, position.y};
}

// Keeps anchoredPosition and the Transform's local position in step (see RectTransform.h).
Vector2 SyncPosition(const RectTransform& rt, Vector2 offset) {
    RectTransform::SyncState& s = rt.syncState();
    Transform& t = rt.transform();
    const Vector3 lp = t.localPosition();
    const Vector2 local{lp.x, lp.y};
    auto& anchored = const_cast<RectTransform&>(rt).anchoredPosition;
    Vector2 target = local;
    // The value that changed since the last sync wins, with anchoredPosition checked first, then
    // the Transform, then the anchor offset. With offset 100 and anchored 20, local becomes 120.
    // Moving the Transform to 150 makes anchored 50, and a later offset of 200 keeps that 50 and
    // moves local to 250.
    if (!s.valid || !Vector2::ExactlyEqual(anchored, s.anchored)) {
        target = offset + anchored;
    } else if (!Vector2::ExactlyEqual(local, s.local)) {
        anchored = local - offset;
    } else if (!Vector2::ExactlyEqual(offset, s.offset)) {
        target = offset + anchored;
    }
    if (!Vector2::ExactlyEqual(target, local)) t.SetLocalPosition({target.x, target.y, lp.z});
    s.local = target;
    s.anchored = anchored;
    s.offset = offset;
    s.valid = true;
    return target;
}

}  // namespace

void ResolveCanvasLayout(const Canvas& canvas, UiLayout& out) {
    const Vector2 size = canvas.size();
    out.toCanvas = Affine2{};
    out.localRect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
}

void ResolveChildLayout(const Transform& t, const UiLayout& parent, UiLayout& out) {
    Vector2 position;
    if (const RectTransform* rt = t.gameObject().GetComponent<RectTransform>()) {
        const Rect& pr = parent.localRect;
        // Anchors are fractions of the parent's rect, and sizeDelta is added to the span between
        // them. With a parent from x -100 and width 200, anchors 0.5 to 1, sizeDelta 10 and pivot
        // 0.5, the span is 0 to 100, the size 110, the offset 50, and the local rect starts at
        // -55.
        const Vector2 aMin{pr.x + rt->anchorMin.x * pr.width, pr.y + rt->anchorMin.y * pr.height};
        const Vector2 aMax{pr.x + rt->anchorMax.x * pr.width, pr.y + rt->anchorMax.y * pr.height};
        const Vector2 size = (aMax - aMin) + rt->sizeDelta;
        const Vector2 offset{aMin.x + (aMax.x - aMin.x) * rt->pivot.x, aMin.y + (aMax.y - aMin.y) * rt->pivot.y};
        position = SyncPosition(*rt, offset);
        out.localRect = Rect(-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y);
    } else {
        const Vector3 lp = t.localPosition();
        position = {lp.x, lp.y};
        // An object without a RectTransform has an empty rect, so anchored children below it all
        // measure from its origin.
        out.localRect = Rect();
    }
    // The parent's matrix stands on the left because a point goes through the element's own
    // transform first.
    out.toCanvas = parent.toCanvas * LocalAffine(t, position);
}

namespace {

// Recurses up to the canvas and lays out on the way back down, so parents are synced before their
// children. The canvas must sit on the object itself or an ancestor, since the parent is
// dereferenced without a test.
void ResolveLevel(const Transform& t, const Canvas& canvas, UiLayout& out) {
    if (&t == &canvas.transform()) {
        ResolveCanvasLayout(canvas, out);
        return;
    }
    UiLayout parent;
    ResolveLevel(*t.parent(), canvas, parent);
    ResolveChildLayout(t, parent, out);
}

}  // namespace

bool ResolveLayout(const GameObject& object, UiLayout& out) {
    Canvas* canvas = Canvas::RootCanvasOf(object);
    if (!canvas) return false;
    out.canvas = canvas;
    ResolveLevel(object.transform(), *canvas, out);
    return true;
}

Vector2 CanvasToScreen(const Canvas& canvas, Vector2 p) {
    const MediaRuntime& rt = MediaRuntime::Get();
    const float s = canvas.scaleFactor();
    return {p.x * s + static_cast<float>(rt.screenWidth) * 0.5f, p.y * s + static_cast<float>(rt.screenHeight) * 0.5f};
}

Rect FitImageRect(const Image& image, Rect local, Vector2 pivot) {
    const Sprite* sprite = image.activeSprite();
    if (!image.preserveAspect || !sprite || local.width <= 0 || local.height <= 0) return local;
    const Rect src = sprite->rect();
    if (src.width <= 0 || src.height <= 0) return local;
    const float spriteRatio = src.width / src.height;
    const float rectRatio = local.width / local.height;
    // The sprite is relatively wider than the rect, so the width stays and the height shrinks. A
    // 200 by 100 sprite in a 100 by 100 rect gets height 50, and pivot.y 0.5 moves it up by 25,
    // while pivot.y 0 leaves it at the bottom edge.
    if (spriteRatio > rectRatio) {
        const float h = local.width / spriteRatio;
        local.y += (local.height - h) * pivot.y;
        local.height = h;
    } else {
        const float w = local.height * spriteRatio;
        local.x += (local.width - w) * pivot.x;
        local.width = w;
    }
    return local;
}

void SetPlacement(DrawCommand& cmd, const std::array<Vector2, 4>& quad) {
    cmd.quad = quad;
    const Vector2 top = quad[1] - quad[0];
    const Vector2 left = quad[3] - quad[0];
    // Screen y points down: a picture that is not mirrored has a positive cross product.
    const bool mirrored = top.x * left.y - top.y * left.x < 0;
    const Vector2 centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
    // An upright quad (the usual case) needs no square roots or angle.
    const bool upright = top.y == 0 && left.x == 0 && top.x > 0 && left.y > 0;
    const float w = upright ? top.x : top.magnitude();
    const float h = upright ? left.y : left.magnitude();
    // Reversing the top edge of a mirrored quad takes the flip out of the angle. A quad mirrored
    // left to right has a top edge pointing left, yet gets rotation 0 with flipX set. A zero width
    // has no direction, so its rotation is 0.
    const Vector2 dir = mirrored ? -top : top;
    cmd.rotation = upright || !(w > 0) ? 0.0f : std::atan2(dir.y, dir.x) * Mathf::Rad2Deg;
    cmd.flipX = mirrored;
    // The rect is the unrotated one around the quad's centre, so rotation has to be applied about
    // that centre.
    cmd.rect = Rect(centre.x - w * 0.5f, centre.y - h * 0.5f, w, h);
}

}  // namespace engine::detail
