#pragma once
// MusicStorage: one track of the settings' music or ambience list, by ID.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/media/AudioClip.h"

namespace Kelv {

// A track of the settings' music or ambience list.
struct MusicStorage {
    int ID = 0;
    engine::AudioClip* audioClip = nullptr;
    float relativeVolume = 1;

    // The first free ID counted from 0 (one pass through the used IDs in their order).
    static int NewID(const std::vector<MusicStorage>& storages);

    BOOST_DESCRIBE_CLASS(MusicStorage, (), (ID, audioClip, relativeVolume), (), ())
};

}  // namespace Kelv
