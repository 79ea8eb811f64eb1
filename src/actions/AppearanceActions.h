#pragma once
// The appearance actions: make a scene object or an inventory item glow, ask whether an object
// is drawn, and fade a sprite in or out.
//
// - "Drawn" means the object's sprite renderer (else its first UI graphic): in the scene when
//   that drawable is enabled, in a camera when it is also on an active object, on a layer the
//   camera renders, and overlaps the camera's view. An object without a drawable is reported.
// - An inventory item glows through the runtime inventory (nothing without one); Enable and
//   Disable with isInstant switch it at once, every other case fades or pulses.
// - A sprite fade starts from the sprite's present opacity; a skip ends it at once.
// - Targets found for a run are weak handles.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "camera/SpriteFader.h"
#include "core/FadeType.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "input/Highlight.h"
#include "inventory/RuntimeInventory.h"  // HighlightType

namespace Kelv {

enum class WhatToHighlight : int { SceneObject = 0, InventoryItem = 1 };
BOOST_DESCRIBE_ENUM(WhatToHighlight, SceneObject, InventoryItem)
enum class CheckVisState : int { InScene = 0, InCamera = 1 };
BOOST_DESCRIBE_ENUM(CheckVisState, InScene, InCamera)

// "Highlight".
class ActionHighlight : public Action {
public:
    int parameterID = -1;
    int constantID = 0;
    WhatToHighlight whatToHighlight = WhatToHighlight::SceneObject;
    HighlightType highlightType = HighlightType::Enable;
    bool isInstant = false;
    engine::Ref<Highlight> highlightObject;
    engine::Ref<Highlight> runtimeHighlightObject;
    int invID = 0;

    ActionHighlight();
    KELV_ACTION_CLONE(ActionHighlight)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionHighlight, (Action),
                         (parameterID, constantID, whatToHighlight, highlightType, isInstant, highlightObject, invID),
                         (), ())
};

// "Check visibility".
class ActionVisibleCheck : public ActionCheck {
public:
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<engine::GameObject> obToAffect;
    engine::Ref<engine::GameObject> runtimeObToAffect;
    CheckVisState checkVisState = CheckVisState::InScene;

    ActionVisibleCheck();
    KELV_ACTION_CLONE(ActionVisibleCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionVisibleCheck, (ActionCheck), (parameterID, constantID, obToAffect, checkVisState), (),
                         ())
};

// "Fade sprite": fades the sprite of the target object over fadeSpeed seconds (waiting for it
// with willWait); a skip ends the fade at once.
class ActionSpriteFade : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    engine::Ref<SpriteFader> spriteFader;
    engine::Ref<SpriteFader> runtimeSpriteFader;
    FadeType fadeType = FadeType::fadeIn;
    float fadeSpeed = 0;

    ActionSpriteFade();
    KELV_ACTION_CLONE(ActionSpriteFade)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;

    BOOST_DESCRIBE_CLASS(ActionSpriteFade, (Action), (constantID, parameterID, spriteFader, fadeType, fadeSpeed), (),
                         ())
};

// True when `object`'s drawable is seen by an enabled camera (see the top of this file).
bool IsDrawnByACamera(const engine::GameObject& object);

// Registers the appearance actions for design data. Idempotent.
void RegisterAppearanceActions();

}  // namespace Kelv
