#pragma once
// The cursor settings asset. The cursor itself (icons, hardware cursor, cycling) comes with its
// subsystem; the fields here are those the interaction code reads.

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
    // What a tap on a hotspot without a use interaction does: examine it when true.
    bool leftClickExamine = false;

    BOOST_DESCRIBE_CLASS(CursorManager, (), (cursorRendering, leftClickExamine), (), ())
};

}  // namespace Kelv
