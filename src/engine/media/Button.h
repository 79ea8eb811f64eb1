#pragma once
// Button: a click target. A click (press and release over the same button, see EventSystem.h)
// on an interactable button invokes onClick, the bound list authored in design data, and then
// the listeners code added for Click. Code may also listen to Down and Enter, the other pointer
// events a menu may count as its click.
//
// Visual states (Normal, Highlighted, Pressed, Selected, Disabled) drive the target graphic:
// a colour tint (ColorBlock) or sprites (SpriteState; Normal is the image's own sprite). The
// state is reapplied at every UI pass, so writing interactable or a state sprite shows at the
// next frame; SetInteractable and SetPressedSprite apply at once.
// A non-interactable button is not hit by the pointer at all (see EventSystem.h).
// Pressing a button selects it; pressing anything else that is not a button clears the selection.

#include <cstdint>
#include <functional>
#include <vector>

#include <boost/describe.hpp>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/media/PointerEvents.h"

namespace engine {

class Graphic;
class Image;
class Sprite;
class Text;

enum class ButtonTransition : int { None = 0, ColorTint = 1, SpriteSwap = 2 };
BOOST_DESCRIBE_ENUM(ButtonTransition, None, ColorTint, SpriteSwap)
enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class ButtonEvent : int { Click = 0, Down = 1, Enter = 2 };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1;
};
BOOST_DESCRIBE_STRUCT(ColorBlock, (),
                      (normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier))

struct SpriteState {
    Sprite* highlightedSprite = nullptr;
    Sprite* pressedSprite = nullptr;
    Sprite* selectedSprite = nullptr;
    Sprite* disabledSprite = nullptr;
};
BOOST_DESCRIBE_STRUCT(SpriteState, (), (highlightedSprite, pressedSprite, selectedSprite, disabledSprite))

namespace detail {
// A member that a component copy (Instantiate) starts afresh instead of copying.
template <class T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
};
}  // namespace detail

class Button final : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    using ListenerId = std::uint64_t;

    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    // Default: the first graphic on the button's own object (taken at Awake when empty).
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;
    CallbackList onClick;

    // interactable, and the component active and enabled.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    Sprite* pressedSprite() const { return spriteState.pressedSprite; }
    void SetPressedSprite(Sprite* sprite);
    // The target graphic when it is an Image.
    Image* image() const;
    // The first Text on the button's object or below it (the label).
    Text* GetText() const;
    // The event system's selected object is this button's.
    bool IsSelected() const;
    bool IsPressed() const;
    SelectionState currentSelectionState() const;

    // Code listeners, called after onClick (for Click) in the order added. Not copied by
    // Instantiate.
    ListenerId AddListener(ButtonEvent event, std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();

    // What a click does: when interactable, onClick then the Click listeners. Returns whether it
    // ran.
    bool Press();
    // Applies the visual state to the target graphic now.
    void RefreshVisualState();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemapReferences(const CloneMap& map) override;

    BOOST_DESCRIBE_CLASS(Button, (), (interactable, transition, targetGraphic, colors, spriteState, onClick), (), ())

private:
    struct Listener {
        ListenerId id;
        ButtonEvent event;
        std::function<void()> fn;
    };
    struct PointerState {
        bool inside = false;
        bool down = false;
    };
    void Notify(ButtonEvent event);

    detail::NotCopied<std::vector<Listener>> listeners;
    // 1 + the button's place in the media runtime's list of enabled buttons; 0 while not in it.
    detail::NotCopied<std::size_t> liveSlot;
    detail::NotCopied<PointerState> pointer;
    detail::NotCopied<ListenerId> nextListenerId;
};

}  // namespace engine
