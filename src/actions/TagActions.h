#pragma once
// "Check tag": whether an object's tag is one of a list of tags separated by ";". The stored list
// is normalised to begin and end with ";" on its first check, so "Door;Key" matches an object
// tagged Key but not one tagged Ke. No object, or an empty list, answers false.

#include <string>

#include <boost/describe/class.hpp>

#include "actions/ActionCheck.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Kelv {

class ActionTagCheck : public ActionCheck {
public:
    engine::Ref<engine::GameObject> objectToCheck;
    int objectToCheckConstantID = 0;
    int objectToCheckParameterID = -1;
    engine::Ref<engine::GameObject> runtimeObjectToCheck;
    std::string tagsToCheck;
    int tagsToCheckParameterID = -1;

    ActionTagCheck();
    KELV_ACTION_CLONE(ActionTagCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionTagCheck, (ActionCheck),
                         (objectToCheck, objectToCheckConstantID, objectToCheckParameterID, tagsToCheck,
                          tagsToCheckParameterID),
                         (), ())
};

// Registers "Check tag" for design data. Idempotent.
void RegisterTagActions();

}  // namespace Kelv
