#pragma once
// How a scene is named in design data: by build-list number or by name.

#include <boost/describe/enum.hpp>

namespace Kelv {

enum class ChooseSceneBy : int { Number = 0, Name = 1 };
BOOST_DESCRIBE_ENUM(ChooseSceneBy, Number, Name)

}  // namespace Kelv
