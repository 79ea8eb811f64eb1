/*
 * Answers questions about the current settings and active scene, with false as the answer when
 * there is nothing to ask.
 */
#include "core/SettingsManager.h"

#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Kelv {

bool SettingsManager::IsInLoadingScene() const {
    // The engine test must come before the active scene is fetched below.
    if (!useLoadingScreen || !engine::Engine::TryCurrent()) return false;
    const engine::Scene& active = engine::SceneManager::GetActiveScene();
    // An empty configured name matches no scene, not even an unnamed one.
    if (loadingSceneIs == ChooseSceneBy::Name) return !loadingSceneName.empty() && active.name() == loadingSceneName;
    return active.buildIndex() == loadingScene;
}

bool TouchScreenInput() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings && settings->inputMethod == InputMethod::TouchScreen;
}

bool LoadingSceneIsOpen() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return settings && settings->IsInLoadingScene();
}

}  // namespace Kelv
