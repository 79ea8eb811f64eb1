#include "motion/MotionTypes.h"

#include "core/KelvRegistration.h"
#include "motion/Char.h"
#include "motion/DragBase.h"
#include "motion/FollowSortingMap.h"
#include "motion/Marker.h"
#include "motion/Moveable.h"
#include "motion/NavMeshBase.h"
#include "motion/NavigationManager.h"
#include "motion/Player.h"
#include "motion/PlayerMovement.h"
#include "motion/SortingMap.h"

namespace Kelv {

void RegisterMotionTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<PlayerMovement>("PlayerMovement");
    RegisterKelvComponent<NavigationManager>("NavigationManager");
    RegisterKelvComponent<Char>("Char");
    RegisterKelvComponent<Player>("Player").Base<Char>();
    RegisterKelvComponent<DragBase>("DragBase");
    RegisterKelvComponent<Moveable>("Moveable")
        .ExecutionOrder(Moveable::kExecutionOrder)
        .Summary("Moves, turns and scales its object over time for the transform action.");
    RegisterKelvComponent<Marker>("Marker").Summary("A place (position, rotation, scale) that moveables copy.");
    RegisterKelvComponent<NavMeshBase>("NavMeshBase");
    RegisterKelvComponent<SortingMap>("SortingMap");
    RegisterKelvComponent<FollowSortingMap>("FollowSortingMap");
}

}  // namespace Kelv
