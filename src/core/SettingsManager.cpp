#include "core/SettingsManager.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Kelv {

bool SettingsManager::IsInLoadingScene() const {
    if (!useLoadingScreen || !engine::Engine::TryCurrent()) return false;
    const engine::Scene& active = engine::SceneManager::GetActiveScene();
    if (loadingSceneIs == ChooseSceneBy::Name) return !loadingSceneName.empty() && active.name() == loadingSceneName;
    return active.buildIndex() == loadingScene;
}

}  // namespace Kelv
