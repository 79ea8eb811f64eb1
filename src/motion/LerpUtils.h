#pragma once
// LerpUtils: small interpolators that move one value towards a target over game time, one
// Update per frame. A run starts from the caller's value when it begins and lasts 2 / speed
// seconds; a new target or speed restarts it from the caller's present value. Without
// linearMotion the run eases out (t = 1 - (p - 1)^2).

namespace Kelv {

class LerpUtils {
public:
    class FloatLerp {
    public:
        explicit FloatLerp(bool _linearMotion = false) : linearMotion(_linearMotion) {}

        // The value to use this frame.
        float Update(float currentValue, float newTargetValue, float newMoveSpeed);
        // targetValue when a run was in progress, else currentValue.
        float End(float currentValue, float targetValue) const { return isRunning ? targetValue : currentValue; }
        void Reset() { isRunning = false; }
        bool running() const { return isRunning; }

    private:
        bool linearMotion = false;
        float moveSpeed = 0;
        bool isRunning = false;
        float percentageComplete = 0;
        float startValue = 0;
        float targetValue = 0;
    };
};

}  // namespace Kelv
