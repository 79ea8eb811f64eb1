#pragma once
// The actions manager asset ("ActionsManager" kind): the action settings of the game.

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace Kelv {

class Action;

class ActionsManager : public engine::Asset {
public:
    // The registered type name ("ActionX") of the action a new list starts with; empty for a
    // plain action that does nothing.
    std::string defaultClassName;

    explicit ActionsManager(std::string name = "ActionsManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "ActionsManager"; }

    // A new action of the default class.
    std::unique_ptr<Action> GetDefaultAction() const;
    // category + ": " + title, as shown in messages.
    std::string GetActionTypeLabel(const Action& action) const;

    BOOST_DESCRIBE_CLASS(ActionsManager, (), (defaultClassName), (), ())
};

}  // namespace Kelv
