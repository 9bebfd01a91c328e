/*
 * Implements the vector operations that need maths functions, with degree conversions done through
 * float constants, and draws random directions from the shared generator.
 */
#include "Vector2.h"

#include "Random.h"

#include <cmath>

namespace Vantor {

const Vector2 Vector2::zero{0.0f, 0.0f};
const Vector2 Vector2::one{1.0f, 1.0f};

// Single-precision values of 180/pi and pi/180: the conversions are done in
// float so that angles match bit for bit on every machine.
static constexpr float kRadiansToDegrees = 57.29578f;
static constexpr float kDegreesToRadians = 0.01745329f;

float Vector2::Length() const { return std::sqrt(x * x + y * y); }

Vector2 Vector2::Normalized(float length) const {
    float l = Length();
    // Any non-positive length gives the zero vector here, while Normalize below leaves a zero
    // vector untouched.
    if (l <= 0.0f) return Vector2::zero;
    return *this / l * length;
}

void Vector2::Normalize(float length) {
    float l = Length();
    if (l == 0.0f) return;
    x /= l;
    y /= l;
    if (length != 1.0f) *this *= length;
}

void Vector2::Clamp(float max) {
    // Squares are compared to avoid a square root: (3, 4) with max 2 gives 25 > 4, so it becomes
    // (1.2, 1.6).
    if (x * x + y * y <= max * max) return;
    *this = Normalized(max);
}

float Vector2::Angle() const {
    float degrees = std::atan2(y, x) * kRadiansToDegrees;
    // atan2 gives (-180, 180]; negative angles are moved up by 360.
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

void Vector2::Reflect(const Vector2& n) {
    // b is minus the dot product: v (1, -1) with n (0, 1) gives b = 1 and the result (1, 1).
    float b = -(n.x * x + n.y * y);
    x += 2.0f * b * n.x;
    y += 2.0f * b * n.y;
}

Vector2 Vector2::FromAngle(float degrees) {
    float r = degrees * kDegreesToRadians;
    return {std::sin(r), std::cos(r)};
}

// Next() % 360 gives whole degrees from 0 to 359.
Vector2 Vector2::Random() { return FromAngle(static_cast<float>(Random::Next() % 360)); }

} // namespace Vantor
