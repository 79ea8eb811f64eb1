#pragma once
// Easing curves of the tweening layer. Ease is design data: it is stored as its integer value,
// so the numbers below never change. A value outside the list reads as Default.
//
// Decided: the default curve (Ease::Default) is OutQuad, a gentle slow-down that suits taps on
// UI pieces. Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.

namespace engine {

enum class Ease : int {
    Default = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

class TweenEase {
public:
    static constexpr Ease DefaultCurve = Ease::OutQuad;

    // The eased progress for t in [0, 1] (t is clamped; NaN reads as 0).
    static float Evaluate(Ease ease, float t);
    // Default and unknown values resolve to DefaultCurve.
    static Ease Resolve(Ease ease);
};

}  // namespace engine
