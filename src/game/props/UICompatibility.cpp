/*
 * Passes a bound value on to SwipeGesture's static switch, keeping no state.
 */
#include "game/props/UICompatibility.h"

#include "engine/media/SwipeGesture.h"

void UICompatibility::SetCompatibility(bool value) { engine::SwipeGesture::SetGesturesOverUI(value); }
