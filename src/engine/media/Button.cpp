/*
 * Turns pointer events into a button's state, look and notifications. The handlers record whether
 * the pointer is inside or down, then RefreshVisualState derives one state from that record, the
 * selection and `interactable`, and writes a tint and an override sprite to the target graphic. A
 * left click goes through Press, which invokes onClick and then the Click listeners. Enabled
 * buttons are kept in a shared list in MediaRuntime, where each one knows its own slot. Listeners
 * may destroy the button, so code that runs after them checks IsAlive first.
 */
#include "engine/media/Button.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/media/EventSystem.h"
#include "engine/media/Graphic.h"
#include "engine/media/Image.h"
#include "engine/media/MediaRuntime.h"
#include "engine/media/Text.h"

namespace engine {

namespace {

// The event system that owns selection, without creating one.
EventSystem* SelectionOwner() {
    // The active scene's event system comes first; the persistent scene's is the fallback, and
    // null means nothing can be selected.
    if (!Engine::TryCurrent()) return nullptr;
    EventSystem* es = EventSystem::ForScene(SceneManager::GetActiveScene(), false);
    return es ? es : EventSystem::ForScene(SceneManager::PersistentScene(), false);
}

}  // namespace

bool Button::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void Button::SetInteractable(bool value) {
    interactable = value;
    RefreshVisualState();
}

void Button::SetPressedSprite(Sprite* sprite) {
    spriteState.pressedSprite = sprite;
    RefreshVisualState();
}

Image* Button::image() const { return ComponentAs<Image>(targetGraphic.Get()); }

Text* Button::GetText() const { return gameObject().GetComponentInChildren<Text>(); }

bool Button::IsSelected() const {
    const EventSystem* es = SelectionOwner();
    return es && es->currentSelectedGameObject() == &gameObject();
}

bool Button::IsPressed() const { return IsInteractable() && pointer.value.down; }

SelectionState Button::currentSelectionState() const {
    // The order of the tests sets the priority: a button that was clicked and still has the
    // pointer over it reads Selected, not Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointer.value.down) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    if (pointer.value.inside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Button::ListenerId Button::AddListener(ButtonEvent event, std::function<void()> listener) {
    // Ids count upwards and are not reused after a removal, not even by RemoveAllListeners. Notify
    // relies on this to call listeners in the order they were added.
    const ListenerId id = ++nextListenerId.value;
    listeners.value.push_back({id, event, std::move(listener)});
    return id;
}

void Button::RemoveListener(ListenerId id) {
    std::erase_if(listeners.value, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() { listeners.value.clear(); }

void Button::Notify(ButtonEvent event) {
    // By id, so listeners may add or remove listeners while they run.
    const ListenerId last = nextListenerId.value;
    // `last` is fixed before the loop, so a listener added during the run waits for the next
    // event: with ids 1 to 3 present, a new id 4 is not called. IsAlive is asked at each turn
    // because the previous listener may have destroyed the button.
    for (ListenerId id = 1; id <= last && IsAlive(); ++id) {
        auto it = std::find_if(listeners.value.begin(), listeners.value.end(),
                               [id](const Listener& l) { return l.id == id; });
        if (it == listeners.value.end() || it->event != event || !it->fn) continue;
        // Called through a copy, since the listener may remove itself or add others, which would
        // destroy or move the stored function while it runs.
        std::function<void()> fn = it->fn;
        fn();
    }
}

bool Button::Press() {
    if (!IsAlive() || !IsInteractable()) return false;
    onClick.Invoke();
    // An onClick handler may have destroyed the button; the press still counts and returns true.
    if (IsAlive()) Notify(ButtonEvent::Click);
    return true;
}

void Button::RefreshVisualState() {
    Graphic* graphic = targetGraphic.Get();
    // A disabled button keeps the normal look OnDisable gave it.
    if (!graphic || !isActiveAndEnabled()) return;
    // Past the check above, Disabled can only mean that `interactable` is false.
    const SelectionState state = currentSelectionState();
    Image* img = ComponentAs<Image>(graphic);
    // White and null are the neutral look. Both are written below whatever the transition, so a
    // change of transition type also clears what the former one left behind.
    Color tint = Color::white();
    Sprite* sprite = nullptr;
    if (transition == ButtonTransition::ColorTint) {
        switch (state) {
            case SelectionState::Normal: tint = colors.normalColor; break;
            case SelectionState::Highlighted: tint = colors.highlightedColor; break;
            case SelectionState::Pressed: tint = colors.pressedColor; break;
            case SelectionState::Selected: tint = colors.selectedColor; break;
            case SelectionState::Disabled: tint = colors.disabledColor; break;
        }
        tint = tint * colors.colorMultiplier;
    } else if (transition == ButtonTransition::SpriteSwap) {
        switch (state) {
            case SelectionState::Normal: break;
            case SelectionState::Highlighted: sprite = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: sprite = spriteState.pressedSprite; break;
            case SelectionState::Selected: sprite = spriteState.selectedSprite; break;
            case SelectionState::Disabled: sprite = spriteState.disabledSprite; break;
        }
    }
    graphic->tintColor = tint;
    if (img) img->overrideSprite = sprite;
}

void Button::OnPointerEnter(PointerEventData&) {
    // Recorded even when the button is not interactable, so that SetInteractable(true) under a
    // resting pointer shows the highlight at once.
    pointer.value.inside = true;
    RefreshVisualState();
    if (IsInteractable()) Notify(ButtonEvent::Enter);
}

void Button::OnPointerExit(PointerEventData&) {
    pointer.value.inside = false;
    RefreshVisualState();
}

void Button::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    pointer.value.down = true;
    // Selecting comes before the refresh and the Down listeners, so both see the button as
    // selected already.
    if (EventSystem* es = SelectionOwner()) es->SetSelectedGameObject(&gameObject());
    RefreshVisualState();
    Notify(ButtonEvent::Down);
}

void Button::OnPointerUp(PointerEventData& eventData) {
    // Interactability is not asked here: a button switched off during a press must still drop
    // `down`, or it would look pressed when switched on again.
    if (eventData.button != PointerButton::Left) return;
    pointer.value.down = false;
    RefreshVisualState();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() {
    auto& live = detail::MediaRuntime::Get().liveButtons;
    // Slots count from 1, and 0 means not listed. The slot is believed only if that entry really
    // is this button, so a stale number leads to a fresh entry and not to a missing one.
    if (const std::size_t slot = liveSlot.value; slot == 0 || slot > live.size() || live[slot - 1] != this) {
        live.push_back(this);
        liveSlot.value = live.size();
    }
    RefreshVisualState();
}

void Button::OnDisable() {
    auto& live = detail::MediaRuntime::Get().liveButtons;
    if (const std::size_t slot = liveSlot.value; slot > 0 && slot <= live.size() && live[slot - 1] == this) {
        // Removes without shifting by moving the last entry into the gap: from A, B, C, removing A
        // leaves C, B, and C's slot becomes 1. List order is therefore not kept. When this button
        // is itself the last, it gets its own slot back here, which is why the slot is zeroed only
        // afterwards.
        live[slot - 1] = live.back();
        live[slot - 1]->liveSlot.value = slot;
        live.pop_back();
    }
    liveSlot.value = 0;
    // A button disabled under the pointer may not get the matching exit or up event, so the record
    // is cleared here.
    pointer.value = {};
    // A hidden button comes back in its normal look.
    if (Graphic* graphic = targetGraphic.Get()) {
        graphic->tintColor = Color::white();
        if (Image* img = ComponentAs<Image>(graphic)) img->overrideSprite = nullptr;
    }
}

void Button::OnRemapReferences(const CloneMap& map) {
    // Only the graphic and onClick are remapped; whatever a listener function has captured cannot
    // be reached from here.
    map.Remap(targetGraphic);
    onClick.Remap(map);
}

}  // namespace engine
