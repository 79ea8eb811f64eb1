#pragma once
// The consent popup's answer buttons: each records the answer, starts the ads, hides the popup's
// own object and asks for the bottom banner. Refusing does not stop ads; it only tells the
// networks that no consent was given.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

class GDPRPopup : public engine::Component {
public:
    void YesButtonPressed();
    void NoButtonPressed();

    BOOST_DESCRIBE_CLASS(GDPRPopup, (), (), (), ())

private:
    void Answer(bool accept);
};
