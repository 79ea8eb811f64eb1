#pragma once
// SceneInfo: names a scene by build-list number, by name, or both. A scene chosen by name
// carries the number -1 until it is opened; room data is keyed by number, so Resolved() maps a
// name to its number.
//
// Decided: made with no arguments it names no scene (IsNull); SceneInfo::CurrentActive() names
// the active scene. (Fields of this type are made before any scene exists.)

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "core/ChooseSceneBy.h"

namespace engine {
class AsyncOperation;
class Scene;
}  // namespace engine

namespace Kelv {

struct SceneInfo {
    std::string name;
    int number = -1;

    SceneInfo() = default;
    // By Name with a non-empty name: that name and number -1; otherwise the number and no name.
    SceneInfo(ChooseSceneBy chooseSceneBy, std::string name, int number);
    SceneInfo(std::string name, int number) : name(std::move(name)), number(number) {}
    explicit SceneInfo(const engine::Scene& scene);
    static SceneInfo CurrentActive();

    bool IsValid() const { return !name.empty() || number >= 0; }
    bool IsNull() const { return name.empty() && number == -1; }
    // The name, else the number in decimal.
    std::string GetLabel() const;
    // False for no other. Numbers decide when this one has a number (unless both names are set
    // and differ); with a -1 on either side, names decide.
    bool Matches(const SceneInfo* other) const;
    bool Matches(const SceneInfo& other) const { return Matches(&other); }
    bool IsCurrentActive() const;
    // The build-list number (looked up by name when needed); -1 when unknown.
    int BuildIndex() const;
    // The number filled in from the name when it is -1.
    SceneInfo Resolved() const;

    // Opening and closing through the engine's scene loader. By number, a negative number opens
    // nothing and the active scene is reopened only with forceReload (or the settings'
    // reloadSceneWhenLoading); by name, an empty name opens nothing and the active scene's name
    // only with forceReload. False when nothing was asked of the loader.
    bool LoadLevel(bool forceReload = false) const;
    bool AddLevel() const;
    bool CloseLevel() const;
    // Null when the scene is unknown.
    std::shared_ptr<engine::AsyncOperation> LoadLevelASync() const;

    bool operator==(const SceneInfo&) const = default;
    BOOST_DESCRIBE_CLASS(SceneInfo, (), (name, number), (), ())
};

}  // namespace Kelv
