#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Resources.h"

namespace Kelv {

class CursorManager : public engine::Asset {
public:
    explicit CursorManager(std::string name = "CursorManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "CursorManager"; }

    // How the cursor is drawn: by the framework's drawing pass, or by the system.
    enum class CursorRendering : int { Software = 0, Hardware = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(CursorRendering, Software, Hardware)
    CursorRendering cursorRendering = CursorRendering::Software;

    BOOST_DESCRIBE_CLASS(CursorManager, (), (cursorRendering), (), ())
};

}  // namespace Kelv
