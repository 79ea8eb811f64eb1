#pragma once
// A row of letter dials: each tap turns one dial on to its next symbol.
//
// The dials stop on the progress variable isClearVal, not on isCleared, so a
// solved row keeps taking taps until some list sets that variable; and a tap starts the sound
// list twice (once here, once in the check).

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "engine/media/Text.h"
#include "game/puzzles/TapBase.h"

class LetterController : public TapBase {
public:
    std::vector<std::string> _words;
    std::vector<engine::Ref<engine::Text>> _texts;

    // Turns dial n on (bound to the dial's button).
    void Tap(int n);

    BOOST_DESCRIBE_CLASS(LetterController, (TapBase), (_words, _texts), (), ())
};
