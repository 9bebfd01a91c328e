#pragma once

namespace Vantor {

// A 2D vector of virtual pixels, velocities or directions. Several operations
// are unusual (FromAngle puts the sine in x, Angle is measured from +x) and the
// game depends on them exactly, so keep them as they are.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float x, float y) : x(x), y(y) {}

    static const Vector2 zero;
    static const Vector2 one;

    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator*=(const Vector2& o) { x *= o.x; y *= o.y; return *this; }
    bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    float Length() const;
    float LengthSquared() const { return x * x + y * y; }
    // A copy scaled to `length`; the zero vector when this one has no length.
    Vector2 Normalized(float length = 1.0f) const;
    // In place; a vector of length exactly 0 is left as it is.
    void Normalize(float length = 1.0f);
    // In place: shortened to `max` when longer, otherwise unchanged.
    void Clamp(float max);
    Vector2 Reciprocal() const { return {1.0f / x, 1.0f / y}; }
    // Degrees from the +x axis, in [0, 360).
    float Angle() const;
    // In place reflection of a velocity about the unit normal n.
    void Reflect(const Vector2& n);

    // (sin a, cos a): 0 degrees points down the screen, 90 degrees points right.
    static Vector2 FromAngle(float degrees);
    // FromAngle of a whole number of degrees drawn from the game's generator.
    static Vector2 Random();
};

inline Vector2 operator*(float s, const Vector2& v) { return v * s; }

} // namespace Vantor
