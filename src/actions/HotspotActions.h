#pragma once
// The hotspot actions: switch a hotspot (and optionally the hotspots below it) on or off,
// enable or disable one of its interactions, and ask whether an interaction is enabled.
//
// - An interaction is picked by its type and its position among the hotspot's buttons of that
//   type (from 0). A position outside the list (negative ones included) changes nothing and
//   warns, naming the hotspot; the examine interaction exists only when the hotspot provides one,
//   and asking for a missing one answers false without a warning.
// - After an interaction changes, the hotspot's main interaction is recomputed (the first enabled
//   use button), so the icon it shows follows.
// - The hotspot found for a run is a weak handle: the actions of an asset outlive scenes.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "engine/Ref.h"
#include "input/Hotspot.h"

namespace Kelv {

enum class ChangeType : int { Enable = 0, Disable = 1 };
BOOST_DESCRIBE_ENUM(ChangeType, Enable, Disable)

// "Enable or disable".
class ActionHotspotEnable : public Action {
public:
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<Hotspot> hotspot;
    engine::Ref<Hotspot> runtimeHotspot;
    bool affectChildren = false;
    ChangeType changeType = ChangeType::Enable;

    ActionHotspotEnable();
    KELV_ACTION_CLONE(ActionHotspotEnable)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void DoChange(Hotspot& h) const;

    BOOST_DESCRIBE_CLASS(ActionHotspotEnable, (Action), (parameterID, constantID, hotspot, affectChildren, changeType),
                         (), ())
};

// "Change interaction".
class ActionInteraction : public Action {
public:
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<Hotspot> hotspot;
    engine::Ref<Hotspot> runtimeHotspot;
    InteractionType interactionType = InteractionType::Use;
    ChangeType changeType = ChangeType::Enable;
    int number = 0;

    ActionInteraction();
    KELV_ACTION_CLONE(ActionInteraction)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void ChangeButton(Button& button) const;

    BOOST_DESCRIBE_CLASS(ActionInteraction, (Action),
                         (parameterID, constantID, hotspot, interactionType, changeType, number), (), ())
};

// "Check interaction enabled".
class ActionInteractionCheck : public ActionCheck {
public:
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<Hotspot> hotspot;
    engine::Ref<Hotspot> runtimeHotspot;
    InteractionType interactionType = InteractionType::Use;
    int number = 0;

    ActionInteractionCheck();
    KELV_ACTION_CLONE(ActionInteractionCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionInteractionCheck, (ActionCheck),
                         (parameterID, constantID, hotspot, interactionType, number), (), ())
};

// Registers the hotspot actions for design data. Idempotent.
void RegisterHotspotActions();

}  // namespace Kelv
