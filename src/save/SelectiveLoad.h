#pragma once
// SelectiveLoad: the parts of a save game that a load request names. A request carries one
// (SaveSystem::activeSelectiveLoad) until that load has ended, successfully or not; it never
// carries over to the next load. Every load restores every part of the save: a part left out
// here is still loaded (`kelvarium check` says so where data leaves one out).

#include <boost/describe/class.hpp>

namespace Kelv {

struct SelectiveLoad {
    bool loadVariables = true;
    bool loadInventory = true;
    bool loadPlayer = true;
    bool loadScene = true;
    bool loadSubScenes = true;
    bool loadSceneObjects = true;

    bool LoadsEverything() const {
        return loadVariables && loadInventory && loadPlayer && loadScene && loadSubScenes && loadSceneObjects;
    }

    BOOST_DESCRIBE_CLASS(SelectiveLoad, (),
                         (loadVariables, loadInventory, loadPlayer, loadScene, loadSubScenes, loadSceneObjects), (), ())
};

}  // namespace Kelv
