#pragma once
// CursorIcon: an interaction icon of the cursor settings (Use, Look, Talk, ...), and the icon an
// item shows while selected. Its id names the interaction: hotspot use buttons, item
// interactions and interaction-menu elements refer to it by that id.

#include <string>

#include <boost/describe/class.hpp>

namespace engine {
class Texture;
}

namespace Kelv {

struct CursorIcon {
    int id = -1;
    std::string label;
    // The label's translation line; -1 for none.
    int lineID = -1;
    engine::Texture* texture = nullptr;

    BOOST_DESCRIBE_CLASS(CursorIcon, (), (id, label, lineID, texture), (), ())
};

}  // namespace Kelv
