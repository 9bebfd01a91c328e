#pragma once

#include "Collider.h"

namespace Vantor {

// An axis-aligned box: it follows the entity's position through the parent
// chain and the entity's own scale, but never rotates.
class RectangleCollider : public Collider {
public:
    float width;
    float height;

    RectangleCollider(float width, float height, Vector2 offset = Vector2::zero);

    int GetType() const override { return RECTANGLE; }
    // Open box: a point on the border is outside.
    bool IntersectsPoint(const Vector2& point, void* unused = nullptr) const override;
    bool IntersectsLine(const Vector2& a, const Vector2& b, float lineRadius,
                        CollisionData* data = nullptr) const override;

    float GetLeft() const;
    float GetRight() const;
    float GetTop() const;
    float GetBottom() const;
    Vector2 GetTopLeft() const { return {GetLeft(), GetTop()}; }
    Vector2 GetTopRight() const { return {GetRight(), GetTop()}; }
    Vector2 GetBottomRight() const { return {GetRight(), GetBottom()}; }
    Vector2 GetBottomLeft() const { return {GetLeft(), GetBottom()}; }

    // Closed test: boxes touching along an edge or a corner overlap.
    static bool Overlap(const RectangleCollider& a, const RectangleCollider& b);
};

} // namespace Vantor
