#pragma once
// LerpUtils: interpolators that move one value towards a target over time, one Update per
// frame. A run starts from the caller's value at that moment and follows its own curve from
// there, whatever current value the caller passes later; a changed target or speed restarts it
// from the caller's current value. Progress advances by deltaTime x speed x 0.5, so a run at
// speed s lasts 2 / s seconds of game time (none at time scale 0); the first value returned
// is already one step along. Eased runs follow t = 1 - (1 - p)^2. A target that equals the
// current value ends the run and returns the stored target. Nothing allocates.

#include "engine/Math.h"

namespace Kelv::LerpUtils {

namespace detail {

float DeltaTime();

template <class T>
class Lerp {
public:
    explicit Lerp(bool _linearMotion) : linearMotion(_linearMotion) {}

    T Update(T currentValue, T newTargetValue, float newMoveSpeed) {
        if (Same(currentValue, newTargetValue)) {
            if (!isRunning) return currentValue;
            isRunning = false;
            return targetValue;
        }
        if (!isRunning || !Same(targetValue, newTargetValue) ||
            !engine::Mathf::Approximately(moveSpeed, newMoveSpeed)) {
            isRunning = true;
            percentageComplete = 0;
            startValue = currentValue;
            targetValue = newTargetValue;
            moveSpeed = newMoveSpeed;
        }
        percentageComplete += DeltaTime() * moveSpeed * 0.5f;
        if (percentageComplete >= 1) {
            percentageComplete = 1;
            isRunning = false;
            return targetValue;
        }
        const float p = percentageComplete;
        const float t = linearMotion ? p : 1 - (p - 1) * (p - 1);
        return Blend(startValue, targetValue, engine::Mathf::Clamp01(t));
    }

    T End(T currentValue, T endValue) {
        if (!isRunning) return currentValue;
        isRunning = false;
        return endValue;
    }

    bool IsRunning() const { return isRunning; }
    float Progress() const { return percentageComplete; }

protected:
    virtual ~Lerp() = default;
    virtual bool Same(T a, T b) const = 0;
    virtual T Blend(T a, T b, float t) const = 0;

    bool linearMotion;
    float moveSpeed = 0;
    bool isRunning = false;
    float percentageComplete = 0;
    T startValue{};
    T targetValue{};
};

}  // namespace detail

class FloatLerp final : public detail::Lerp<float> {
public:
    using Lerp::Lerp;
    void Reset() { isRunning = false; }

private:
    bool Same(float a, float b) const override { return engine::Mathf::Approximately(a, b); }
    float Blend(float a, float b, float t) const override { return engine::Mathf::Lerp(a, b, t); }
};

class Vector2Lerp final : public detail::Lerp<engine::Vector2> {
public:
    using Lerp::Lerp;

private:
    bool Same(engine::Vector2 a, engine::Vector2 b) const override { return (a - b).sqrMagnitude() < 9.9999994e-11f; }
    engine::Vector2 Blend(engine::Vector2 a, engine::Vector2 b, float t) const override { return a + (b - a) * t; }
};

class Vector3Lerp final : public detail::Lerp<engine::Vector3> {
public:
    using Lerp::Lerp;

private:
    bool Same(engine::Vector3 a, engine::Vector3 b) const override { return (a - b).sqrMagnitude() < 9.9999994e-11f; }
    engine::Vector3 Blend(engine::Vector3 a, engine::Vector3 b, float t) const override { return a + (b - a) * t; }
};

class QuaternionLerp final : public detail::Lerp<engine::Quaternion> {
public:
    QuaternionLerp(bool _linearMotion, bool _useSlerp) : Lerp(_linearMotion), useSlerp(_useSlerp) {}

private:
    bool Same(engine::Quaternion a, engine::Quaternion b) const override {
        return engine::Quaternion::Dot(a, b) > 0.99999899f;
    }
    engine::Quaternion Blend(engine::Quaternion a, engine::Quaternion b, float t) const override;

    bool useSlerp;
};

}  // namespace Kelv::LerpUtils
