#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// The scene manager asset ("SceneManager" kind; not the engine's scene loader).

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace Kelv {

class SceneManager : public engine::Asset {
public:
    explicit SceneManager(std::string name = "SceneManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "SceneManager"; }

    BOOST_DESCRIBE_CLASS(SceneManager, (), (), (), ())
};

}  // namespace Kelv
