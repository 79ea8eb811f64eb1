/*
 * Advances a value towards its target by elapsed game time, restarting whenever target or speed
 * changes noticeably.
 */
#include "motion/LerpUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Math.h"
#include "engine/Time.h"

namespace Kelv {

namespace {

bool Near(float a, float b) {
    const float diff = std::fabs(a - b);
    // The tiny floor lets two zeros compare as near; the relative tolerance alone would be 0, and
    // 0 < 0 is false.
    return diff < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

float LerpUtils::FloatLerp::Update(float currentValue, float newTargetValue, float newMoveSpeed) {
    if (Near(currentValue, newTargetValue)) {
        if (!isRunning) return currentValue;
        isRunning = false;
        return targetValue;
    }
    if (!isRunning || !Near(targetValue, newTargetValue) || !Near(moveSpeed, newMoveSpeed)) {
        isRunning = true;
        percentageComplete = 0;
        startValue = currentValue;
        targetValue = newTargetValue;
        moveSpeed = newMoveSpeed;
    }
    // At speed 2 a frame of 0.1 seconds adds 0.1, so the run takes one second.
    percentageComplete = std::min(percentageComplete + engine::Time::deltaTime() * moveSpeed * 0.5f, 1.0f);
    if (percentageComplete >= 1) {
        isRunning = false;
        return targetValue;
    }
    const float p = percentageComplete;
    // Easing out at p = 0.5 gives t = 0.75, so most of the distance is covered early.
    const float t = linearMotion ? p : 1 - (p - 1) * (p - 1);
    return engine::Mathf::Lerp(startValue, targetValue, t);
}

}  // namespace Kelv
