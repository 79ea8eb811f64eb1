// The sound layer's per-frame work: the StateHandler stepping N sound objects (half of them
// playing looped clips with a slow relative-volume change running, so every frame writes a
// volume), the music player, and one scrolling line of speech with a lip-synced speaker.
// Time and allocations per steady-state frame.

#include <benchmark/benchmark.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/References.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "motion/Char.h"
#include "sound/AutoLipSync.h"
#include "sound/Dialog.h"
#include "sound/Music.h"
#include "sound/MusicCrossfade.h"
#include "sound/Sound.h"
#include "support/FrameworkServices.h"

#include "CountingAllocator.h"

namespace {

using namespace Kelv;

void BuildRoom(int sounds) {
    using engine::Resources;
    // The managers come first because the lines below write their settings through the returned
    // references.
    References* references = test::EmplaceManagers();
    references->speechManager->scrollSubtitles = true;
    references->speechManager->textScrollSpeed = 1;  // the line reveals through the whole run
    auto* clip = Resources::Emplace<engine::AudioClip>("loop", "", 1, 22050, 22050 * 4);
    // 22050 * 4 is 88,200 values, the same length the clip was created with. The music, the sounds
    // and the speaker all share this one clip.
    clip->SetData(std::vector<float>(22050 * 4, 0.25f));
    // BM_SoundFrame starts the music with Play(0, ...), so this entry has to exist before then.
    references->settingsManager->musicStorages.push_back({0, clip, 1});
    test::AddPersistentServices(*Resources::CreateTemplate("PersistentEngine")->root());
    engine::Template* musicEngine = Resources::CreateTemplate("MusicEngine");
    musicEngine->root()->AddComponent<engine::AudioSource>();
    musicEngine->root()->AddComponent<Music>();
    engine::SceneManager::SetBuildList({"Room"});
    // The count and the clip pointer are captured by value because the builder is kept by
    // SceneManager and must not refer to locals of BuildRoom, which may have returned by the time
    // it runs.
    engine::SceneManager::SetSceneBuilder([sounds, clip](engine::Scene& scene, std::string&) {
        test::CreateGameEngine(scene);
        test::CreateMainCamera(scene);
        for (int i = 0; i < sounds; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Sound", &scene);
            go->AddComponent<engine::AudioSource>()->clip = clip;
            go->AddComponent<Sound>();
        }
        engine::GameObject* speaker = engine::GameObject::Create("Speaker", &scene);
        speaker->AddComponent<engine::AudioSource>()->clip = clip;
        speaker->AddComponent<Char>();
        engine::GameObject* jaw = engine::GameObject::Create("Jaw", &scene);
        jaw->transform().SetParent(&speaker->transform(), false);
        speaker->AddComponent<AutoLipSync>()->jawBone = engine::Ref<engine::Transform>(&jaw->transform());
        return true;
    });
    engine::SceneManager::LoadScene("Room");
}

void BM_SoundFrame(benchmark::State& state) {
    RegisterFrameworkTypes();
    engine::HeadlessWorld world;
    const int count = static_cast<int>(state.range(0));
    BuildRoom(count);
    // Gives the requested scene time to open and its objects time to start. The handler, dialog
    // and music engine are looked up only after this.
    world->Run(3);
    StateHandler* handler = ViriZeredoz::stateHandler();
    Dialog* dialog = ViriZeredoz::dialog();
    Music* music = handler ? handler->GetMusicEngine() : nullptr;
    // The null test on the handler comes before its sound count is read. The count is a minimum,
    // so further sounds in the room do not fail the check.
    if (!handler || !dialog || !music || handler->sounds.Count() < static_cast<std::size_t>(count)) {
        state.SkipWithError("the room did not start");
        return;
    }
    int i = 0;
    handler->sounds.ForEach([&](Sound& s) {
        // Skips every second sound visited: with ten sounds, the visits numbered 0, 2, 4, 6 and 8
        // play and the other five stay idle but are still stepped.
        if (i++ % 2) return;
        s.Play(true);
        // The huge duration keeps the change from finishing during the run; once finished, it
        // would no longer cause a volume write in every frame.
        s.ChangeRelativeVolume(0.1f, 1e6f);
    });
    music->Play(0, true, false, 0);
    engine::GameObject* speaker = engine::GameObject::Find("Speaker");
    speaker->GetComponent<engine::AudioSource>()->loop = true;
    speaker->GetComponent<engine::AudioSource>()->Play();
    handler->StartCutscene();
    dialog->StartDialog(speaker->GetComponent<Char>(), std::string(2000, 'a'));
    world->Run(240);  // growth of the first frames (queues, the revealed text's buffer)
    // Read after the warm-up, so allocations made while building and starting the room are not
    // charged to the measured frames.
    const std::size_t before = bench::allocations;
    for (auto _ : state) world->Step();
    bench::ReportAllocationsPerFrame(state, before);
}
BENCHMARK(BM_SoundFrame)->Arg(10)->Arg(1000)->ArgName("sounds");

}  // namespace
