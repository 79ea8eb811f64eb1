/*
 * Implements the engine's float mathematics: scalar helpers, vectors, quaternions, 4x4 matrices
 * and colors. Angles are degrees in the rotation functions and are converted to radians inside,
 * often in double before narrowing to float. Matrices are indexed m[row][column] and multiply
 * column vectors, so translation sits in column 3 and the right-hand factor of a product acts
 * first. Degenerate input mostly gets a fixed answer instead of a division by zero: a zero vector,
 * the identity rotation or a default matrix. Interpolation clamps t to 0..1 except in the
 * Unclamped variants.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;
constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Degrees into [0, 360).
float NormalizeDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (d < 0) d += 360.0;
    float f = static_cast<float>(d);
    // A tiny negative angle such as -1e-9 ends just under 360 in double but rounds to 360 as a
    // float, which would fall outside the range.
    return f >= 360.0f ? 0.0f : f;
}

// Converting an out-of-range or NaN double to int is undefined behaviour, so the limits are tested
// first; both int limits are exact in double. NaN becomes 0.
int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Unit quaternion from an orthonormal basis given as matrix columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component that is well away from zero. A quarter turn
    // about y has trace 1, so s is about 2.83 and w = 0.25 * s is about 0.707.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // Here s is 4x. A half turn about x has trace -1 and m00 = 1, giving s = 4 and x = 1,
        // where the first branch would have divided by zero.
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    // Removes the small length error left by rounding in the basis vectors.
    return q.normalized();
}

}  // namespace

// ---- Mathf ----

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: near 1000 it is 0.001, so 1000 and 1000.0005
    // match. The Epsilon term takes over close to zero, where a relative tolerance would shrink to
    // nothing.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

// NaN fails both tests and is returned unchanged.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 2.5 gives 0.75.
    if (a == b) return 0;
    return Clamp01((value - a) / (b - a));
}

// Turns the shorter way round, and the result is not wrapped: from 350 to 10 at 0.5 the delta is
// 20 and the answer is 360.
float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360);
    if (delta > 180) delta -= 360;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshoot. A negative maxDelta does not pass this test
    // and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t^2 - 2t^3 is flat at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::Repeat(float t, float length) {
    if (length == 0 || !std::isfinite(length) || !std::isfinite(t)) return 0;
    // floor rather than truncation keeps negative input in range: Repeat(-1, 5) is -1 + 5 = 4. The
    // clamp absorbs rounding at either edge.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a sawtooth of twice the length: for t = 7 and length 5, Repeat gives 7 and the result is 5
// - |7 - 5| = 3.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}

// The signed shorter turn, above -180 and up to 180: from 10 to 350 Repeat gives 340, which
// becomes -20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360);
    if (delta > 180) delta -= 360;
    return delta;
}

int Mathf::RoundToInt(float f) { return SaturateToInt(Round(f)); }

float Mathf::Round(float f) {
    if (!std::isfinite(f)) return f;
    // Widening to double is exact, so the comparison with one half below sees the true fraction.
    const double d = f;
    const double floor = std::floor(d);
    const double diff = d - floor;
    if (diff > 0.5) return static_cast<float>(floor + 1);
    // Ties remain after this: 2.5 goes to 2, 3.5 to 4 and -1.5 to -2.
    if (diff < 0.5) return static_cast<float>(floor);
    // A tie goes to the even neighbour.
    return static_cast<float>(std::fmod(floor, 2.0) == 0 ? floor : floor + 1);
}

int Mathf::FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }
int Mathf::CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }
// Zero counts as positive, so the result is never 0.
float Mathf::Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }
float Mathf::Abs(float f) { return std::fabs(f); }
float Mathf::Min(float a, float b) { return a < b ? a : b; }
float Mathf::Max(float a, float b) { return a > b ? a : b; }
float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Sin(float radians) { return std::sin(radians); }
float Mathf::Cos(float radians) { return std::cos(radians); }

// ---- vectors ----

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector2 Vector2::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }
// Vectors of length 1e-5 or less become exactly zero. AngleAxis, LookRotation and FromToRotation
// rely on that by testing the squared length of the result against 0.
Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}
float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Direction and length are interpolated separately: the direction turns along the arc while the
// length changes linearly. From (1,0,0) to (0,3,0) at 0.5 the length is 2 and the direction 45
// degrees, about (1.41, 1.41, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector this short has no usable direction to turn from.
    if (la < 1e-5f || lb < 1e-5f) return Lerp(a, b, t);
    const Vector3 na = a / la, nb = b / lb;
    // Rounding can push the dot product just past 1, for which acos returns NaN.
    const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    const float angle = std::acos(dot);
    const float length = la + (lb - la) * t;
    // Nearly parallel directions have a cross product too small to serve as an axis, and a
    // straight blend is indistinguishable from the arc.
    if (angle < 1e-5f) return Lerp(na, nb, t).normalized() * length;
    Vector3 axis = Cross(na, nb);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular axis is a shortest arc.
        axis = Cross(na, std::fabs(na.x) < 0.9f ? right() : up());
    }
    return (Quaternion::AngleAxis(angle * t * Mathf::Rad2Deg, axis) * na) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    // The zero test matters for a negative maxDistanceDelta, which would otherwise divide by a
    // zero distance.
    if (dist <= maxDistanceDelta || dist == 0) return target;
    return current + d / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    // Comparing squares avoids a square root for vectors already within the limit.
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

// Unsigned, 0 to 180; 0 is also the answer when either vector is practically zero.
float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be a unit vector: (3,4,0) onto
    // (2,0,0) gives 6 / 4 = 1.5 times (2,0,0), which is (3,0,0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }
Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
// Equal means closer than about 1e-5, compared as squares. Such equality is not transitive, so
// these values are unsuitable as keys that need exact matching.
bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }

// ---- Quaternion ----

Quaternion operator*(Quaternion a, Quaternion b) {
    // The product applies b first and then a, and swapping the operands generally gives a
    // different rotation.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Applies the same nine elements that Matrix4x4::Rotate stores, without building a matrix. It
// assumes a unit quaternion; any other length distorts the vector.
Vector3 operator*(Quaternion q, Vector3 v) {
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

// Meant for unit quaternions. q and -q describe the same rotation but compare as different here,
// whereas Angle reports 0 between them.
bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - 0.000001f; }

// A quaternion holds half angles, hence the 0.5: Euler(0, 90, 0) is about (0, 0.707, 0, 0.707).
Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * kDeg2RadD * 0.5, hy = y * kDeg2RadD * 0.5, hz = z * kDeg2RadD * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz: z applied first, then x, then y.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    // Rotation matrix elements needed for R = Ry * Rx * Rz.
    const double m12 = 2 * (y * z - w * x);
    // For this rotation order -m12 is the sine of the pitch. Rounding may take it slightly past 1,
    // and asin would then return NaN.
    const double sinPitch = std::clamp(-m12, -1.0, 1.0);
    double pitch = std::asin(sinPitch), yaw, roll;
    // The limit lies about 0.06 degrees from straight up or down. Beyond it both arguments of each
    // atan2 below approach zero, so yaw and roll could no longer be told apart.
    if (std::fabs(m12) < 0.9999995) {
        const double m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
        const double m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: all of the remaining turn is read as yaw.
        const double m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
        yaw = std::atan2(-m20, m00);
        roll = 0;
    }
    // asin yields -90 to 90, so after wrapping a pitch of -30 is reported as 330.
    return {NormalizeDegrees(pitch * kRad2DegD), NormalizeDegrees(yaw * kRad2DegD), NormalizeDegrees(roll * kRad2DegD)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    // Without a direction there is nothing to turn about, and the formula below would give a
    // non-unit quaternion.
    if (n.sqrMagnitude() == 0) return identity();
    const double half = degrees * kDeg2RadD * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < 1e-30f) return identity();
    // The conjugate divided by the squared length, which also inverts quaternions that are not of
    // unit length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as one rotation, so the result is at most 180; the cap
    // keeps acos in its domain.
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - 0.000001f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
    const float mag = std::sqrt(Dot(*this, *this));
    // Written as a negated comparison so that a NaN length also ends in the identity.
    if (!(mag > 1e-15f) || !std::isfinite(mag)) return identity();
    return {x / mag, y / mag, z / mag, w / mag};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    // Negating b keeps its rotation but selects the shorter of the two arcs.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Close to 1 the sine below approaches zero, so a normalized straight blend is used instead.
    // The limit corresponds to rotations less than about 3.6 degrees apart.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    const double theta = std::acos(std::min(dot, 1.0f));
    const double sinTheta = std::sin(theta);
    // After the sign flip theta is at most 90 degrees, so with the small angles already handled
    // this divisor stays well above zero.
    const float wa = static_cast<float>(std::sin((1 - t) * theta) / sinTheta);
    const float wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

// Blends components and renormalizes: it follows the same arc as Slerp without its trigonometry,
// but the turning speed varies along the way.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0) return to;
    // The step becomes a fraction of the whole angle: 90 degrees apart with a limit of 30 gives t
    // = 1/3. The cap at 1 stops overshoot, while a negative limit turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    // Up is only a hint for the roll. With forward (0,0,1) and up (0,1,0) this gives right
    // (1,0,0); the exact up is rebuilt from f and r below.
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up is parallel to forward (or zero): pick an up that is not.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
        if (r.sqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::right(), f);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so their product already has unit length.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
    const float dot = Vector3::Dot(a, b);
    if (dot > 0.999999f) return identity();
    // For opposite vectors both the cross product and 1 + dot vanish, so the general formula has
    // no axis. Any perpendicular axis with a half turn does the job.
    if (dot < -0.999999f) {
        Vector3 axis = Vector3::Cross(a, Vector3::right());
        if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(a, Vector3::up());
        return AngleAxis(180, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product with 1 + dot as w is an unscaled quaternion of the wanted turn, so no
    // trigonometry is needed. From x to y it is (0,0,1,1), normalized to a quarter turn about z.
    return Quaternion{c.x, c.y, c.z, 1 + dot}.normalized();
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r = identity();
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// Expects a unit quaternion; the diagonal terms are derived on that assumption.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x * 2, y = q.y * 2, z = q.z * 2;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 r;
    r.m[0][0] = 1 - (yy + zz);
    r.m[0][1] = xy - wz;
    r.m[0][2] = xz + wy;
    r.m[1][0] = xy + wz;
    r.m[1][1] = 1 - (xx + zz);
    r.m[1][2] = yz - wx;
    r.m[2][0] = xz - wy;
    r.m[2][1] = yz + wx;
    r.m[2][2] = 1 - (xx + yy);
    r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    r.m[3][3] = 1;
    return r;
}

// Equals Translate * Rotate * Scale without the two matrix products. Scaling whole columns of the
// rotation means a point is scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r.m[row][0] *= s.x;
        r.m[row][1] *= s.y;
        r.m[row][2] *= s.z;
    }
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

namespace {

// Cofactor expansion in double; returns the determinant and fills the adjugate.
double Adjugate(const float (&a)[4][4], double (&inv)[16]) {
    // Flattened row by row, so s[row * 4 + column]. Double precision limits the loss when nearly
    // equal products cancel.
    double s[16];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) s[i * 4 + j] = a[i][j];
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
             s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
             s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
             s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
              s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
             s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
             s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
             s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
              s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
             s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
              s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
              s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
             s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] + s[8] * s[1] * s[6] -
              s[8] * s[2] * s[5];
    // The first row times the first column of the adjugate gives the determinant, so the cofactors
    // above are reused.
    return s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
}

}  // namespace

float Matrix4x4::determinant() const {
    double inv[16];
    return static_cast<float>(Adjugate(m, inv));
}

Matrix4x4 Matrix4x4::inverse() const {
    double inv[16];
    const double det = Adjugate(m, inv);
    Matrix4x4 r;
    // A matrix without an inverse yields a default-constructed one, so callers cannot tell failure
    // from the return type. Only an exact zero or a non-finite determinant is caught; a nearly
    // singular matrix is still divided.
    if (det == 0 || !std::isfinite(det)) return r;
    for (int i = 0; i < 16; ++i) r.m[i / 4][i % 4] = static_cast<float>(inv[i] / det);
    return r;
}

Vector4 Matrix4x4::GetColumn(int i) const {
    if (i < 0 || i > 3) return {};
    return {m[0][i], m[1][i], m[2][i], m[3][i]};
}

Vector4 Matrix4x4::GetRow(int i) const {
    if (i < 0 || i > 3) return {};
    return {m[i][0], m[i][1], m[i][2], m[i][3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r = MultiplyPoint3x4(p);
    const float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // The perspective divide. It is skipped for w = 1, where it changes nothing, and for w = 0,
    // where it would produce infinities or NaN.
    if (w != 0 && w != 1) r = r / w;
    return r;
}

// Leaves out the bottom row, which suits matrices whose last row is (0,0,0,1), such as those from
// TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Column 3 is left out, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// (a * b) * v equals a * (b * v) up to rounding, so b acts on the vector first.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int i = 0; i < 4; ++i) out[i] = a.m[i][0] * in[0] + a.m[i][1] * in[1] + a.m[i][2] * in[2] + a.m[i][3] * in[3];
    return {out[0], out[1], out[2], out[3]};
}

// ---- Color ----

void Color::ToRGBA8(std::uint8_t out[4]) const {
    const float c[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) {
        // Out-of-range channels are clamped and NaN becomes 0. Rounding sends ties to the even
        // neighbour: 0.5 gives 127.5 and is stored as 128.
        out[i] = static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(std::isnan(c[i]) ? 0.0f : c[i]) * 255.0f));
    }
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Uses the Vector4 tolerance, so colors whose combined channel difference is under about 1e-5
// count as equal.
bool operator==(Color a, Color b) { return Vector4(a.r, a.g, a.b, a.a) == Vector4(b.r, b.g, b.b, b.a); }

}  // namespace engine
