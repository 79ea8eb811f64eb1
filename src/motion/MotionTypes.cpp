/*
 * Registers the motion components under their names, each with a one-line summary, after making
 * sure the core reset hooks are in place. The draggable kinds built on DragBase are added through
 * RegisterDragTypes, called right after DragBase itself.
 */
#include "motion/MotionTypes.h"

#include "core/KelvRegistration.h"
#include "motion/Char.h"
#include "motion/DragBase.h"
#include "motion/FollowSortingMap.h"
#include "motion/Marker.h"
#include "motion/Moveable.h"
#include "motion/Moveable_Drag.h"
#include "motion/NavMeshBase.h"
#include "motion/NavigationManager.h"
#include "motion/Player.h"
#include "motion/PlayerMovement.h"
#include "motion/SortingMap.h"

namespace Kelv {

void RegisterMotionTypes() {
    EnsureCoreResetHooks();
    // The quoted name is what scenes use to refer to a component, so changing it would break
    // scenes that hold the old one. That is also why types without working behaviour stay
    // registered.
    RegisterKelvComponent<PlayerMovement>("PlayerMovement").Summary("Moves the player from input (kept for scenes that name it; a walking player is not built).");
    RegisterKelvComponent<NavigationManager>("NavigationManager").Summary("Finds paths for walking characters (kept for scenes that name it; walking is not built).");
    RegisterKelvComponent<Char>("Char").Summary("A character: a speaker of lines and the base of the player.");
    RegisterKelvComponent<Player>("Player").Summary("The player character (kept for scenes that name it; a walking player is not built).").Base<Char>();
    RegisterKelvComponent<DragBase>("DragBase").Summary("A draggable object: grabbed by a finger on the hotspot layer and let go when lifted (Moveable_Drag says how it moves).");
    RegisterDragTypes();
    // The execution order comes from the constant in Moveable, so it is changed there and not
    // here.
    RegisterKelvComponent<Moveable>("Moveable")
        .ExecutionOrder(Moveable::kExecutionOrder)
        .Summary("Moves, turns and scales its object over time for the transform action.");
    RegisterKelvComponent<Marker>("Marker").Summary("A place (position, rotation, scale) that moveables copy.");
    RegisterKelvComponent<NavMeshBase>("NavMeshBase").Summary("A navigation area for walking characters (kept for scenes that name it; walking is not built).");
    RegisterKelvComponent<SortingMap>("SortingMap").Summary("Areas that set the drawing order and scale of the objects standing on them.");
    RegisterKelvComponent<FollowSortingMap>("FollowSortingMap").Summary("Sorts and scales its object's sprites by the sorting map it stands on.");
}

}  // namespace Kelv
