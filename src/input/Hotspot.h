#pragma once
// Hotspot: a clickable spot of a scene, a component on an object with a 2D or 3D collider on
// the hotspot layer. It offers use interactions (one per cursor icon), an examine interaction,
// inventory interactions (one per item) and one for items without their own. Each is a Button
// record naming what runs: a scene Interaction list, an action-list asset, or a method called
// by name on another object (only methods registered for design data, with one int or none).
//
// - Clickable while its object is on the hotspot layer. TurnOff moves it to the deactivated
//   layer; TurnOn back (or to the distant layer when too far). isOn is the last switch by hand;
//   limitToCamera moves it between layers without touching isOn, so IsOn() stays true.
// - Registered with the state owner while enabled.
// - Button defaults: parameterID and invParameterID 0 (parameter 0 receives the hotspot and the
//   item), iconID -1.
// - lastInteractionIndex is the first enabled use button, or 0 without any: read it through
//   GetUseButtonAt, which refuses an index past the list.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Interaction.h"
#include "camera/_Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "input/Highlight.h"
#include "input/InteractiveBoundary.h"

namespace Kelv {

class ActionListAsset;
class DetectHotspots;

enum class InteractionSource : int { InScene = 0, AssetFile = 1, CustomScript = 2 };
BOOST_DESCRIBE_ENUM(InteractionSource, InScene, AssetFile, CustomScript)
enum class SelectItemMode : int { Use = 0, Give = 1 };
BOOST_DESCRIBE_ENUM(SelectItemMode, Use, Give)
enum class PlayerAction : int { DoNothing = 0, TurnToFace = 1, WalkTo = 2, WalkToMarker = 3 };
BOOST_DESCRIBE_ENUM(PlayerAction, DoNothing, TurnToFace, WalkTo, WalkToMarker)
enum class DoubleClickingHotspot : int { MakesPlayerRun = 0, TriggersInteractionInstantly = 1, DoesNothing = 2 };
BOOST_DESCRIBE_ENUM(DoubleClickingHotspot, MakesPlayerRun, TriggersInteractionInstantly, DoesNothing)
enum class InteractionType : int { Use = 0, Examine = 1, Inventory = 2 };
BOOST_DESCRIBE_ENUM(InteractionType, Use, Examine, Inventory)

struct Button {
    engine::Ref<Interaction> interaction;
    ActionListAsset* assetFile = nullptr;
    engine::Ref<engine::GameObject> customScriptObject;
    std::string customScriptFunction;
    bool isDisabled = false;
    int invID = 0;
    int iconID = -1;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    PlayerAction playerAction = PlayerAction::DoNothing;
    bool setProximity = false;
    float proximity = 1;
    bool faceAfter = false;
    bool isBlocking = false;
    int parameterID = 0;
    int invParameterID = 0;

    // A button changed from its defaults (what the upgrade of older data looks for).
    bool IsButtonModified() const;

    BOOST_DESCRIBE_CLASS(Button, (),
                         (interaction, assetFile, customScriptObject, customScriptFunction, isDisabled, invID, iconID,
                          selectItemMode, playerAction, setProximity, proximity, faceAfter, isBlocking, parameterID,
                          invParameterID),
                         (), ())
};

class Hotspot : public engine::Component {
public:
    bool showInEditor = true;
    InteractionSource interactionSource = InteractionSource::InScene;
    engine::Ref<_Camera> limitToCamera;
    engine::Ref<InteractiveBoundary> interactiveBoundary;
    std::string hotspotName;
    int lineID = -1;
    engine::Ref<Highlight> highlight;
    engine::Ref<engine::GameObject> walkToMarker;
    engine::Ref<engine::GameObject> centrePoint;
    bool provideUseInteraction = false;
    Button useButton;
    std::vector<Button> useButtons;
    bool oneClick = false;
    bool provideLookInteraction = false;
    Button lookButton;
    bool provideInvInteraction = false;
    std::vector<Button> invButtons;
    bool provideUnhandledInvInteraction = false;
    Button unhandledInvButton;
    bool drawGizmos = true;
    int lastInteractionIndex = 0;
    int displayLineID = -1;
    std::string iconSortingLayer;
    int iconSortingOrder = 0;
    DoubleClickingHotspot doubleClickingHotspot = DoubleClickingHotspot::MakesPlayerRun;
    bool playerTurnsHead = true;
    bool isOn = true;
    bool tooFarAway = false;

    // ---- switching ----
    void TurnOn() { TurnOn(true); }
    void TurnOff() { TurnOff(true); }
    void TurnOn(bool manualSet);
    void TurnOff(bool manualSet);
    bool IsOn() const;
    void LimitToCamera(_Camera* camera);

    // ---- selection ----
    void Select();
    void Deselect();
    void DeselectInstant();

    // ---- running ----
    void RunUseInteraction(int iconID = -1);
    void RunExamineInteraction();
    void RunInventoryInteraction(int invID = -1);

    // ---- buttons ----
    const Button* GetFirstUseButton() const;
    const Button* GetUseButton(int iconID) const;
    const Button* GetInvButton(int invID) const;
    // The use button at `index`, null past the list.
    const Button* GetUseButtonAt(int index) const;
    int FindFirstEnabledInteraction() const;
    bool IsSingleInteraction() const;
    bool HasContextUse() const;
    bool HasContextLook() const;
    bool PlayerIsWithinBoundary() const;
    bool HasInventoryInteraction(int invID) const;
    // The label shown for the hotspot (its object's name when it has none).
    using engine::Component::GetName;
    std::string GetName(int languageNumber) const;

    // The frame's per-hotspot steps that belong to the cursor and icon subsystems.
    bool UpdateUnhandledVisibility() { return true; }
    void UpdateIcon() {}
    void DrawHotspotIcon(bool /*inWorldSpace*/) {}
    void UpdateProximity(DetectHotspots* /*detector*/) {}
    void SetProximity(bool /*isGameplay*/) {}

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Hotspot, (),
                         (showInEditor, interactionSource, limitToCamera, interactiveBoundary, hotspotName, lineID,
                          highlight, walkToMarker, centrePoint, provideUseInteraction, useButton, useButtons, oneClick,
                          provideLookInteraction, lookButton, provideInvInteraction, invButtons,
                          provideUnhandledInvInteraction, unhandledInvButton, drawGizmos, iconSortingLayer,
                          iconSortingOrder, doubleClickingHotspot, playerTurnsHead, isOn),
                         (), ())
};

}  // namespace Kelv
