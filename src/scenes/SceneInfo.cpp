/*
 * Identifies a scene by name, build number or both, and turns that into load and unload requests
 * to the SceneManager. When loading or closing, a name takes precedence over the number; a number
 * of -1 means it is not known. Matches compares two such identities even if each holds just one
 * half, and Resolved fills in the missing half. The loading methods log a refused request and
 * report it as false or null.
 */
#include "scenes/SceneInfo.h"

#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Kelv {

// Keeps one of the two halves. (Name, "Hall", 3) gives the name with number -1, while (Name, "",
// 3) falls back to number 3 without a name.
SceneInfo::SceneInfo(ChooseSceneBy chooseSceneBy, std::string name_, int number_) {
    if (chooseSceneBy == ChooseSceneBy::Name && !name_.empty()) {
        name = std::move(name_);
        number = -1;
    } else {
        number = number_;
    }
}

SceneInfo::SceneInfo(const engine::Scene& scene) : name(scene.name()), number(scene.buildIndex()) {}

SceneInfo SceneInfo::CurrentActive() { return SceneInfo(engine::SceneManager::GetActiveScene()); }

std::string SceneInfo::GetLabel() const { return !name.empty() ? name : engine::FormatInt(number); }

// Equal numbers match unless both names are set and differ. Names decide only if a number is -1:
// {"Hall", -1} matches {"Hall", 3}, but {"Hall", 2} does not. {"", 3} and {"Hall", -1} share no
// known half and do not match, and neither do two empty infos.
bool SceneInfo::Matches(const SceneInfo* other) const {
    if (!other) return false;
    if (number >= 0 && number == other->number) {
        return name.empty() || other->name.empty() || name == other->name;
    }
    if (number == -1 || other->number == -1) return !name.empty() && name == other->name;
    return false;
}

bool SceneInfo::IsCurrentActive() const { return Matches(CurrentActive()); }

int SceneInfo::BuildIndex() const {
    if (number >= 0) return number;
    if (name.empty()) return -1;
    return engine::SceneManager::GetBuildIndex(name);
}

// The number comes first, because a missing name is looked up through it.
SceneInfo SceneInfo::Resolved() const {
    SceneInfo out = *this;
    if (out.number < 0) out.number = BuildIndex();
    if (out.name.empty() && out.number >= 0) out.name = engine::SceneManager::GetSceneNameByBuildIndex(out.number);
    return out;
}

// True means the load was queued, not that the scene is open. The active scene is refused unless
// forced; reloadSceneWhenLoading lifts that for scenes given by number alone.
bool SceneInfo::LoadLevel(bool forceReload) const {
    const engine::Scene& active = engine::SceneManager::GetActiveScene();
    std::string error;
    if (!name.empty()) {
        if (name == active.name() && !forceReload) return false;
        if (!engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Single, &error)) {
            KelvDebug::LogWarning("Error when opening scene " + name + ": " + error);
            return false;
        }
        return true;
    }
    if (number < 0) return false;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const bool reload = forceReload || (settings && settings->reloadSceneWhenLoading);
    if (number == active.buildIndex() && !reload) return false;
    if (!engine::SceneManager::LoadScene(number, engine::LoadSceneMode::Single, &error)) {
        KelvDebug::LogWarning("Error when opening scene " + GetLabel() + ": " + error);
        return false;
    }
    return true;
}

// Does not test whether the scene is open already; SceneChanger::AddSubScene does that first.
bool SceneInfo::AddLevel() const {
    std::string error;
    bool queued = false;
    if (!name.empty()) {
        queued = engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive, &error);
    } else if (number >= 0) {
        queued = engine::SceneManager::LoadScene(number, engine::LoadSceneMode::Additive, &error);
    } else {
        return false;
    }
    if (!queued) KelvDebug::LogWarning("Error when opening scene " + GetLabel() + ": " + error);
    return queued;
}

// A name that is the active scene's is refused. Failures return false without a log line.
bool SceneInfo::CloseLevel() const {
    std::string error;
    if (!name.empty()) {
        if (name == engine::SceneManager::GetActiveScene().name()) return false;
        return engine::SceneManager::UnloadScene(name, &error) != nullptr;
    }
    if (number < 0) return false;
    return engine::SceneManager::UnloadScene(number, &error) != nullptr;
}

// Unlike LoadLevel it has no test for the active scene. Callers must check for null.
std::shared_ptr<engine::AsyncOperation> SceneInfo::LoadLevelASync() const {
    std::string error;
    std::shared_ptr<engine::AsyncOperation> operation =
        !name.empty() ? engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Single, &error)
                      : engine::SceneManager::LoadSceneAsync(number, engine::LoadSceneMode::Single, &error);
    if (!operation) KelvDebug::LogWarning("Error when opening scene " + GetLabel() + ": " + error);
    return operation;
}

}  // namespace Kelv
