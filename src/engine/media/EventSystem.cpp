/*
 * Turns mouse or first-touch input into enter, exit, down, up and click calls on components.
 * Process reads the input, refreshes the list of graphics under the pointer when needed, and
 * passes the front object to UpdateHover and ProcessButton, which keep the hover chain and press
 * state in one PointerEventData per mouse button. Events go to the nearest handling object at or
 * above the one hit. Event systems also register themselves in a global list, from which the one
 * for a scene is found or, on request, created.
 */
#include "engine/media/EventSystem.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/media/Button.h"
#include "engine/media/Canvas.h"
#include "engine/media/Graphic.h"
#include "engine/media/Input.h"
#include "engine/media/MediaRuntime.h"
#include "engine/media/RectTransform.h"

namespace engine {

namespace {

constexpr float kDoubleClickSeconds = 0.3f;

const GameObject* Parent(const GameObject* go) { return detail::ParentObject(*go); }

// Calls every active handler H on the object; true when there was one.
template <class H>
bool Execute(GameObject* go, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!go || !go->IsAlive()) return false;
    // A snapshot: handlers may add or remove components. Objects rarely have more than a few
    // handlers, so the snapshot lives on the stack unless they do.
    constexpr std::size_t kInline = 8;
    std::array<Ref<Component>, kInline> inlineHandlers;
    std::vector<Ref<Component>> moreHandlers;
    std::size_t count = 0;
    for (std::size_t k = 0, n = go->ComponentCount(); k < n; ++k) {
        Component* c = go->GetComponentAt(k);
        if (!c || !c->isActiveAndEnabled() || !ComponentAs<H>(c)) continue;
        if (count < kInline) {
            inlineHandlers[count] = c;
        } else {
            moreHandlers.emplace_back(c);
        }
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = (i < kInline ? inlineHandlers[i] : moreHandlers[i - kInline]).Get();
        // Looked up and tested again because an earlier handler may have destroyed or disabled
        // this one.
        if (c && c->isActiveAndEnabled()) (ComponentAs<H>(c)->*method)(data);
    }
    // Counts the handlers found at the start, so the result is true even when some were skipped
    // during the calls.
    return count > 0;
}

template <class H>
bool HasHandler(const GameObject& go) {
    for (std::size_t k = 0, n = go.ComponentCount(); k < n; ++k) {
        Component* c = go.GetComponentAt(k);
        if (c && c->isActiveAndEnabled() && ComponentAs<H>(c)) return true;
    }
    return false;
}

// The object at or above `go` that handles H.
template <class H>
GameObject* HandlerOf(GameObject* go) {
    for (const GameObject* g = go; g; g = Parent(g)) {
        if (g->IsAlive() && HasHandler<H>(*g)) return const_cast<GameObject*>(g);
    }
    return nullptr;
}

// Delivers the event to the nearest handling object only; handlers further up do not receive it.
// The object is returned so that a press can be matched with its release.
template <class H>
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    GameObject* target = HandlerOf<H>(go);
    if (target) Execute<H>(target, data, method);
    return target;
}

// The button that would receive clicks through this object.
const Button* NearestButton(const GameObject& go) {
    // Stops at the first button whatever its state, so the caller has to check whether it is
    // interactable.
    for (const GameObject* g = &go; g; g = Parent(g)) {
        if (const Button* b = g->GetComponent<Button>()) return b;
    }
    return nullptr;
}

// Null when either side is null or the two share no ancestor; UpdateHover then treats both parent
// chains as fully left and entered.
const GameObject* CommonRoot(const GameObject* a, const GameObject* b) {
    if (!a || !b) return nullptr;
    for (const GameObject* x = a; x; x = Parent(x)) {
        for (const GameObject* y = b; y; y = Parent(y)) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

}  // namespace

namespace {

// Every event system that exists, attached or not: a scene's is found without walking its
// objects, also when it has none.
std::vector<EventSystem*>& AllEventSystems() {
    // Allocated once and never freed, so an event system destroyed during program exit can still
    // remove itself.
    static auto* all = new std::vector<EventSystem*>();
    return *all;
}

// Creation order: the object first, then the component.
bool CreatedBefore(const EventSystem& a, const EventSystem& b) {
    const int ga = a.gameObject().GetInstanceID(), gb = b.gameObject().GetInstanceID();
    return ga != gb ? ga < gb : a.GetInstanceID() < b.GetInstanceID();
}

}  // namespace

EventSystem::EventSystem() { AllEventSystems().push_back(this); }

// A copy takes over only the navigation setting; selection, pointer state and hits start afresh.
// It has to register itself here, since the default constructor does not run for it.
EventSystem::EventSystem(const EventSystem& other)
    : Component(other), sendNavigationEvents(other.sendNavigationEvents) {
    AllEventSystems().push_back(this);
}

EventSystem::~EventSystem() { std::erase(AllEventSystems(), this); }

EventSystem* EventSystem::current() {
    if (!Engine::TryCurrent()) return nullptr;
    Scene& active = SceneManager::GetActiveScene();
    // Existing systems are preferred, first in the active scene, then in the persistent one; a new
    // one is created in the active scene only when both have none.
    if (EventSystem* es = ForScene(active, false)) return es;
    if (EventSystem* es = ForScene(SceneManager::PersistentScene(), false)) return es;
    return ForScene(active, true);
}

EventSystem* EventSystem::ForScene(Scene& scene, bool create) {
    if (!Engine::TryCurrent()) return nullptr;
    EventSystem* first = nullptr;
    for (EventSystem* es : AllEventSystems()) {
        if (!es->IsAttached() || !es->IsAlive() || !detail::Findable(es->gameObject(), true, &scene)) continue;
        if (!first || CreatedBefore(*es, *first)) first = es;
    }
    // Creation is refused for a scene that is not loaded or that holds templates, and the result
    // is then null.
    if (first || !create || !scene.isLoaded() || scene.IsTemplateHolder()) return first;
    GameObject* go = GameObject::Create("EventSystem", &scene);
    return go ? go->AddComponent<EventSystem>() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) { selected = object; }

// Process stamps hitsFrame, so before it has run in a frame the answer is false, whatever the
// previous frame hit.
bool EventSystem::IsPointerOverUI() const { return hitsFrame == Time::frameCount() && !hits.empty(); }

const PointerEventData& EventSystem::GetPointerEventData(PointerButton button) const {
    const int i = static_cast<int>(button);
    // A value outside the three buttons falls back to the first entry.
    return pointers[i >= 0 && i < 3 ? i : 0];
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    auto& rt = detail::MediaRuntime::Get();
    rt.CollectCanvases();
    rt.CollectGraphics();
    // The walk is back to front; hits are reported front to back.
    for (std::size_t i = rt.graphics.size(); i-- > 0;) {
        const detail::UiGraphic& g = rt.graphics[i];
        Graphic* graphic = g.graphic;
        if (!graphic->raycastTarget || !graphic->rectTransform()) continue;
        if (!detail::LayoutContainsScreenPoint(g.layout, screenPoint)) continue;
        // A graphic belonging to a non-interactable button is passed over, so whatever lies behind
        // it can be hit.
        if (g.button && !g.button->interactable) continue;
        RaycastResult r;
        r.gameObject = &graphic->gameObject();
        r.graphic = graphic;
        // The index in the back-to-front list, so a larger depth is further in front.
        r.depth = static_cast<int>(i);
        r.sortingOrder = g.canvas->sortingOrder;
        r.screenPosition = screenPoint;
        results.push_back(r);
    }
}

void EventSystem::Awake() {
    detail::MediaRuntime::Get().EnsureInstalled();
    for (int i = 0; i < 3; ++i) {
        pointers[i].button = static_cast<PointerButton>(i);
        pointers[i].pointerId = -1 - i;
    }
}

// Exits are sent while the press state is still set, and that state is then cleared. A press under
// way ends here without an up or click event.
void EventSystem::OnDisable() {
    // Leave no element hovered or pressed behind.
    for (PointerEventData& data : pointers) {
        UpdateHover(data, nullptr);
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        data.eligibleForClick = false;
        data.pressed = false;
    }
    hits.clear();
}

// Moves the hover from the last entered object to `over`, sending exits before enters and leaving
// shared ancestors alone. Going from child A to child B of the same parent P, A gets an exit and B
// an enter, while P stays in `hovered` and gets neither. A null `over` leaves everything.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* over) {
    GameObject* entered = data.pointerEnter.Get();
    if (!over || !entered) {
        // Leave everything, innermost first.
        for (const GameObject* g = entered; g; g = Parent(g)) {
            auto it = std::find_if(data.hovered.begin(), data.hovered.end(),
                                   [g](const Ref<GameObject>& h) { return h.Get() == g; });
            if (it == data.hovered.end()) continue;
            data.hovered.erase(it);
            Execute<IPointerExitHandler>(const_cast<GameObject*>(g), data, &IPointerExitHandler::OnPointerExit);
        }
        // Catches what the parent walk did not reach, for instance when the entered object was
        // destroyed or moved to another parent since it was entered. Execute ignores entries that
        // are gone.
        for (std::size_t i = data.hovered.size(); i-- > 0;) {
            Execute<IPointerExitHandler>(data.hovered[i].Get(), data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        data.pointerEnter.Reset();
        if (!over) return;
        // With nothing entered there is no common root, so the walk below enters the whole chain
        // from `over` to the top.
        entered = nullptr;
    }
    if (entered == over) return;
    const GameObject* root = CommonRoot(entered, over);
    for (const GameObject* g = entered; g && g != root; g = Parent(g)) {
        Execute<IPointerExitHandler>(const_cast<GameObject*>(g), data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.hovered, [g](const Ref<GameObject>& h) { return h.Get() == g || !h; });
    }
    // Set before the enter handlers run, so they already see the new object in the event data.
    data.pointerEnter = over;
    for (const GameObject* g = over; g && g != root; g = Parent(g)) {
        data.hovered.emplace_back(const_cast<GameObject*>(g));
        Execute<IPointerEnterHandler>(const_cast<GameObject*>(g), data, &IPointerEnterHandler::OnPointerEnter);
    }
}

// Expects the position and current raycast in `data` to be up to date. A press and a release may
// arrive in the same frame: the press is handled first, so the click still completes, and
// pressState ends as Released.
void EventSystem::ProcessButton(PointerEventData& data, bool pressed, bool released, GameObject* over) {
    data.pressState = PressState::NotChanged;
    data.used = false;
    if (pressed) {
        data.pressState = PressState::Pressed;
        data.pressed = true;
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        if (data.button == PointerButton::Left) {
            // Pressing anything but the selected button clears the selection (a button pressed
            // now selects itself in its down handler).
            const Button* b = over ? NearestButton(*over) : nullptr;
            // A button that is not interactable counts as no button, so pressing it clears the
            // selection too.
            const GameObject* selectable = b && b->IsInteractable() ? &b->gameObject() : nullptr;
            if (selected.Get() != selectable) selected.Reset();
        }
        GameObject* target = ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
        // Without a down handler the nearest click handler becomes the press target, so an object
        // that handles only clicks can still be clicked.
        if (!target) target = HandlerOf<IPointerClickHandler>(over);
        const float now = Time::unscaledTime();
        // The time runs from the previous press on the same object, not from the first of a
        // series: presses at 10.0, 10.2 and 10.4 seconds count 1, 2 and 3, while one at 10.8
        // starts again at 1.
        if (target && target == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = target;
        data.rawPointerPress = over;
    }
    if (released) {
        data.pressState = PressState::Released;
        data.pressed = false;
        GameObject* press = data.pointerPress.Get();
        // The up event goes to the object that was pressed, even when the pointer has moved off
        // it. If that object is gone, press is null and neither up nor click is sent.
        Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = HandlerOf<IPointerClickHandler>(over);
        // Press and release must resolve to the same object. If a child took the down event but
        // only its parent handles clicks, the two differ and no click is sent.
        if (press && press == clickHandler && data.eligibleForClick) {
            Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
        }
        data.eligibleForClick = false;
        data.lastPress = press;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
}

// Tells whether the hits need a new raycast. Touch input needs one at each call; a mouse only when
// it moved since the last raycast, scrolled, or has a button down or changing.
bool EventSystem::HasPointerEvent(bool touch, Vector2 position) const {
    if (touch || !Vector2::ExactlyEqual(position, raycastPosition)) return true;
    if (!Vector2::ExactlyEqual(Input::mouseScrollDelta(), Vector2::zero())) return true;
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b)) return true;
    }
    return false;
}

void EventSystem::DropVanishedHits() {
    // Between raycasts hits are only removed, never added: a graphic that appears under a resting
    // mouse is found at the next pointer event.
    std::erase_if(hits, [](const RaycastResult& hit) {
        const GameObject* go = hit.gameObject.Get();
        const Graphic* graphic = hit.graphic.Get();
        return !go || !graphic || !go->activeInHierarchy() || !graphic->isActiveAndEnabled();
    });
}

void EventSystem::Process() {
    const bool touch = Input::touchCount() > 0;
    Vector2 position;
    bool pressed = false, released = false;
    if (touch) {
        // Only the first touch drives the UI, through the same state as the left mouse button.
        const Touch t0 = Input::GetTouch(0);
        position = t0.position;
        pressed = t0.phase == TouchPhase::Began;
        released = t0.phase == TouchPhase::Ended || t0.phase == TouchPhase::Canceled;
    } else {
        position = Input::mousePosition();
        pressed = Input::GetMouseButtonDown(0);
        released = Input::GetMouseButtonUp(0);
    }
    const bool deviceChanged = touch != lastWasTouch;
    if (deviceChanged) {
        // The device changed: whatever the old one hovered is left.
        UpdateHover(pointers[0], nullptr);
        lastWasTouch = touch;
    }
    for (PointerEventData& data : pointers) {
        // Taken before the position is overwritten; a press later resets it to zero.
        data.delta = position - data.position;
        data.position = position;
        data.scrollDelta = touch ? Vector2::zero() : Input::mouseScrollDelta();
    }

    // While the mouse rests, the previous hits are reused, which saves walking every canvas each
    // frame.
    if (hitsFrame < 0 || deviceChanged || HasPointerEvent(touch, position)) {
        RaycastAll(position, hits);
        raycastPosition = position;
    } else {
        DropVanishedHits();
    }
    // Stamped for reused hits as well, so IsPointerOverUI stays true over a graphic while the
    // mouse rests.
    hitsFrame = Time::frameCount();
    GameObject* over = hits.empty() ? nullptr : hits.front().gameObject.Get();
    for (PointerEventData& data : pointers) data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

    PointerEventData& left = pointers[0];
    if (touch) {
        // A finger hovers only while it is down.
        if (released) {
            // The release comes before the exit, so up and click handlers run while the object is
            // still hovered. In the other branch hovering comes first, so an enter precedes its
            // down.
            ProcessButton(left, false, true, over);
            UpdateHover(left, nullptr);
        } else {
            UpdateHover(left, over);
            ProcessButton(left, pressed, false, over);
        }
        return;
    }
    UpdateHover(left, over);
    ProcessButton(left, pressed, released, over);
    // The other two buttons share the position and hits but send no enter or exit events; hovering
    // belongs to the first pointer alone.
    for (int b = 1; b < 3; ++b) {
        ProcessButton(pointers[b], Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), over);
    }
}

}  // namespace engine
