#pragma once
// The base of every saved record of a Remember component: the constant ID of the object the
// record belongs to, and whether saving was prevented. Every record's fields follow these two,
// in declaration order (the order of the JSON text and of the binary stream).

#include <boost/describe/class.hpp>

namespace Kelv {

struct RememberData {
    int objectID = 0;
    bool savePrevented = false;

    bool operator==(const RememberData&) const = default;
    BOOST_DESCRIBE_CLASS(RememberData, (), (objectID, savePrevented), (), ())
};

}  // namespace Kelv
