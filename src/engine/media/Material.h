#pragma once
// Material: how a drawable colours its picture. A renderer draws with the tint of its first
// material multiplied into its own colour; further materials are kept for swapping and saving.
// Materials are assets (resources/<Name>.json, "kind": "Material") and live for the game.

#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

class Material final : public Asset {
public:
    explicit Material(std::string name = "Material") : Asset(std::move(name)) {}
    std::string_view KindName() const override { return "Material"; }

    Color color = Color::white();

    BOOST_DESCRIBE_CLASS(Material, (), (color), (), ())
};

}  // namespace engine
