#pragma once
// Music: the soundtrack player of the settings' music tracks (sound type Music). It plays while
// the game is paused when the settings allow music then, and starting a track fades out every
// other music sound object.

#include <boost/describe/class.hpp>

#include "sound/Soundtrack.h"

namespace Kelv {

struct MainData;

class Music : public Soundtrack {
public:
    void Awake() override;
    bool IsMusic() const override { return true; }
    void SaveMainData(MainData& mainData);
    void LoadMainData(const MainData& mainData);

    BOOST_DESCRIBE_CLASS(Music, (Soundtrack), (), (), ())

protected:
    const std::vector<MusicStorage>* Storages() const override;
};

}  // namespace Kelv
