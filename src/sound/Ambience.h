#pragma once
// Ambience: the soundtrack player of the settings' ambience tracks (sound type SFX); it never
// plays while the game is paused and ends no other sounds.

#include <boost/describe/class.hpp>

#include "sound/Soundtrack.h"

namespace Kelv {

struct MainData;

class Ambience : public Soundtrack {
public:
    void Awake() override;
    bool IsMusic() const override { return false; }
    void SaveMainData(MainData& mainData);
    void LoadMainData(const MainData& mainData);

    BOOST_DESCRIBE_CLASS(Ambience, (Soundtrack), (), (), ())

protected:
    const std::vector<MusicStorage>* Storages() const override;
};

}  // namespace Kelv
