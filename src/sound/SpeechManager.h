#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Resources.h"

namespace Kelv {

class SpeechManager : public engine::Asset {
public:
    explicit SpeechManager(std::string name = "SpeechManager") : engine::Asset(std::move(name)) {}
    std::string_view KindName() const override { return "SpeechManager"; }

    // ==== speech and subtitles (sound) ====
    // How far other sounds are lowered (0..1) while speech audio plays.
    float sfxDucking = 0;
    float musicDucking = 0;
    // ==== end of speech and subtitles ====

    BOOST_DESCRIBE_CLASS(SpeechManager, (), (sfxDucking, musicDucking), (), ())
};

}  // namespace Kelv
