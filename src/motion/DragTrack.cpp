/*
 * Hands placement to the draggable, passing the track value on unchanged.
 */
#include "motion/DragTrack.h"

#include "motion/Moveable_Drag.h"

namespace Kelv {

void DragTrack::SetPositionAlong(float value, Moveable_Drag& draggable) const { draggable.PlaceAt(value); }

}  // namespace Kelv
