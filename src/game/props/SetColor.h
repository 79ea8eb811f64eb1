#pragma once
// Lamps that light up: LightOn() tints every sprite renderer of _sprites white (their unlit
// colour is scene data). Empty entries are skipped.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/SpriteRenderer.h"

class SetColor : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;

    void LightOn();

    BOOST_DESCRIBE_CLASS(SetColor, (), (_sprites), (), ())
};
