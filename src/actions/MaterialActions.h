#pragma once
// "Change material": puts a material at one position of an object's sprite renderer's material
// list (the player's drawable with isPlayer: its sprite child when that draws, else the first
// renderer below the player). A position outside the list warns, naming the object, and
// changes nothing: a renderer's list length is part of its design, never grown by a swap.

#include <boost/describe/class.hpp>

#include "actions/Action.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/media/Material.h"

namespace Kelv {

class ActionChangeMaterial : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    bool isPlayer = false;
    engine::Ref<engine::GameObject> obToAffect;
    engine::Ref<engine::GameObject> runtimeObToAffect;
    int materialIndex = 0;
    engine::Material* newMaterial = nullptr;
    int newMaterialParameterID = -1;

    ActionChangeMaterial();
    KELV_ACTION_CLONE(ActionChangeMaterial)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionChangeMaterial, (Action),
                         (constantID, parameterID, isPlayer, obToAffect, materialIndex, newMaterial,
                          newMaterialParameterID),
                         (), ())
};

// Registers "Change material" for design data. Idempotent.
void RegisterMaterialActions();

}  // namespace Kelv
