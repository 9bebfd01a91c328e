#pragma once

#include "Collider.h"

namespace Vantor {

class RectangleCollider;

// A circle whose offset turns and scales with its entity's full transform.
class CircleCollider : public Collider {
public:
    float radius;

    explicit CircleCollider(float radius, Vector2 offset = Vector2::zero);

    int GetType() const override { return CIRCLE; }
    bool IntersectsPoint(const Vector2& point, void* unused = nullptr) const override;
    // Segment a -> b thickened by lineRadius. A zero-length segment never hits.
    bool IntersectsLine(const Vector2& a, const Vector2& b, float lineRadius,
                        CollisionData* data = nullptr) const override;

    Vector2 GetCenter() const;
    float GetRadius() const;

    static bool Overlap(const CircleCollider& a, const CircleCollider& b, CollisionData* data);
    // A centre inside the box hits without writing `data`; otherwise the box's
    // edges are tried in order top, right, bottom, left.
    static bool Overlap(const CircleCollider& c, const RectangleCollider& k, CollisionData* data);
};

} // namespace Vantor
