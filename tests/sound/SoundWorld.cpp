/*
 * Builds the test world in a fixed order: framework types, manager assets, persistent services,
 * clock and scene builder, then the first scene. Later scene loads go through the same builder, so
 * `populate` runs for them too. The helpers make clips and sounds on demand, and `LogCount`
 * searches the engine's log for expected messages.
 */
#include "SoundWorld.h"

#include "core/CoreTypes.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

// `registered` is declared before `world`, so the types are registered before the headless world
// is constructed.
SoundWorld::Registered::Registered() { RegisterFrameworkTypes(); }

SoundWorld::SoundWorld(Populate populate_) : populate(std::move(populate_)) {
    using engine::Resources;
    EmplaceManagers();
    AddPersistentServices(*Resources::CreateTemplate("PersistentEngine")->root());
    engine::Time::SetMaximumDeltaTime(1);
    driver().SetStep(kStep);
    engine::SceneManager::SetBuildList({"Room", "Other"});
    // The lambda keeps `this`, so the world must stay at one address while scenes can still be
    // loaded.
    engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
        CreateGameEngine(scene);
        CreateMainCamera(scene);
        if (populate) populate(scene);
        return true;
    });
    Open("Room");
    Step();
}

void SoundWorld::Open(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
    driver().Step();
}

engine::AudioClip* SoundWorld::MakeClip(const std::string& name, float seconds) {
    const auto samples = static_cast<std::int64_t>(seconds * 100);
    return engine::Resources::Emplace<engine::AudioClip>(name, "", 1, 100, samples);
}

Sound* SoundWorld::MakeSound(const std::string& name, engine::AudioClip* clip, SoundType type) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Kept inactive until clip and type are set, so activation finds both.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = clip;
    auto* sound = go->AddComponent<Sound>();
    sound->soundType = type;
    go->SetActive(true);
    return sound;
}

std::size_t LogCount(std::string_view text) {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace Kelv::test
