#pragma once
// The room data of one scene: the save strings of its Remember components, its transform
// records, a few of its settings by constant ID, its running lists and its local variables.
// Keyed by sceneNumber (a scene chosen by name is stored under its build-list number).

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "save/TransformData.h"

namespace Kelv {

struct ScriptData {
    int objectID = 0;
    std::string data;

    ScriptData() = default;
    ScriptData(int objectID, std::string data) : objectID(objectID), data(std::move(data)) {}
    bool operator==(const ScriptData&) const = default;
    BOOST_DESCRIBE_CLASS(ScriptData, (), (objectID, data), (), ())
};

struct SingleLevelData {
    std::vector<ScriptData> allScriptData;
    std::vector<TransformData> allTransformData;
    int sceneNumber = 0;
    int navMesh = 0;
    int playerStart = 0;
    int sortingMap = 0;
    int tintMap = 0;
    int onLoadCutscene = 0;
    int onStartCutscene = 0;
    std::string activeLists;
    std::string localVariablesData;

    bool operator==(const SingleLevelData&) const = default;
    BOOST_DESCRIBE_CLASS(SingleLevelData, (),
                         (allScriptData, allTransformData, sceneNumber, navMesh, playerStart, sortingMap, tintMap,
                          onLoadCutscene, onStartCutscene, activeLists, localVariablesData),
                         (), ())
};

}  // namespace Kelv
