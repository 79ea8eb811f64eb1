#pragma once
// Pieces that change colour per tap; a TapBase, solved by its common check. Refuses taps once
// isClearVal is set. A tap starts the sound list twice (here and in the check).

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/media/Image.h"
#include "game/puzzles/TapBase.h"

class ColorChanger : public TapBase {
public:
    std::vector<engine::Ref<engine::Image>> _images;
    std::vector<engine::Color> _colors;

    void Tap(int n);

    BOOST_DESCRIBE_CLASS(ColorChanger, (TapBase), (_images, _colors), (), ())
};
