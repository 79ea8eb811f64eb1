// RememberSound: a sound object's state across saves and room visits.

#include <gtest/gtest.h>

#include "SoundWorld.h"
#include "save/RememberSound.h"
#include "sound/Sound.h"

namespace Kelv::test {
namespace {

TEST(RememberSound, RestoresWhatPlayedUnlessItSurvivedTheRoomChange) {
    SoundWorld w;
    engine::AudioClip* clip = SoundWorld::MakeClip("Tick", 4);
    Sound* sound = SoundWorld::MakeSound("Clock", nullptr);
    auto* remember = sound->gameObject().AddComponent<RememberSound>();
    remember->constantID = 40;
    sound->Play(clip, true, 0);
    w.Step(2);
    ASSERT_TRUE(sound->IsPlaying());
    const std::string saved = remember->SaveData();

    sound->Stop();
    sound->surviveSceneChange = true;
    remember->LoadData(saved, false);  // a revisited room: the surviving sound played on meanwhile
    EXPECT_FALSE(sound->IsPlaying());
    remember->LoadData(saved, true);  // a saved game: restored
    EXPECT_TRUE(sound->IsPlaying());
}

}  // namespace
}  // namespace Kelv::test
