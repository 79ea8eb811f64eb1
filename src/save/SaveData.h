#pragma once
// One save game's record: the game-wide data and one entry per player. The file holds this
// record's text, "||", then the room data of every visited scene.

#include <vector>

#include <boost/describe/class.hpp>

#include "save/MainData.h"
#include "save/PlayerData.h"

namespace Kelv {

struct SaveData {
    MainData mainData;
    std::vector<PlayerData> playerData;

    bool operator==(const SaveData&) const = default;
    BOOST_DESCRIBE_CLASS(SaveData, (), (mainData, playerData), (), ())
};

}  // namespace Kelv
