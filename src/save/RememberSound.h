#pragma once
// RememberSound: saves the state of the sound object beside it (what plays, where, how loud)
// and restores it. The music player is left alone (the music keeps its own record), and so is a
// sound that survives scene changes when a room is revisited during play rather than a saved
// game loaded: it kept playing meanwhile. Without a sound object only the object ID is saved.
// The sound record carries no save-prevented flag, so every record read is applied.

#include <boost/describe/class.hpp>

#include "save/Remember.h"

namespace Kelv {

class RememberSound : public Remember {
public:
    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData, bool restoringSaveFile) override;
    void LoadData(const std::string& stringData) override { LoadData(stringData, false); }

    BOOST_DESCRIBE_CLASS(RememberSound, (Remember), (), (), ())
};

}  // namespace Kelv
