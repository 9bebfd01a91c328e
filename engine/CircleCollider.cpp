/*
 * Circle tests against points, thickened segments, other circles and rectangles, all measured in
 * world space at the time of the call through the owning entity. The centre is the offset passed
 * through GetWorldPosition, so it follows the whole parent chain's rotation and scale, while the
 * radius uses only the entity's own scale. Circle-versus-rectangle reuses the segment test on each
 * box edge, so its hit data come from the first edge that touches.
 */
#include "CircleCollider.h"

#include "Entity.h"
#include "RectangleCollider.h"

#include <cmath>

namespace Vantor {

CircleCollider::CircleCollider(float radius, Vector2 offset) : Collider(offset), radius(radius) {}

Vector2 CircleCollider::GetCenter() const { return entity->GetWorldPosition(offset); }

// The mean of the absolute scale factors. Example: radius 10 with scale (2, -4) gives 10 * (2 + 4)
// / 2 = 30.
float CircleCollider::GetRadius() const {
    return radius * (std::fabs(entity->scale.x) + std::fabs(entity->scale.y)) / 2.0f;
}

bool CircleCollider::IntersectsPoint(const Vector2& p, void*) const {
    float r = GetRadius();
    return (p - GetCenter()).LengthSquared() <= r * r;
}

bool CircleCollider::IntersectsLine(const Vector2& a, const Vector2& b, float lineRadius,
                                    CollisionData* data) const {
    Vector2 origin = GetEntityPosition();
    Vector2 c = GetCenter();
    float r = GetRadius();

    Vector2 d = b - a;
    float lengthSquared = d.LengthSquared();
    if (lengthSquared == 0.0f) return false;
    // t is the centre's projection onto the segment as a fraction of its length, clamped so the
    // closest point stays on the segment. Example: a (0, 0), b (10, 0), centre (15, 3) gives t
    // 1.5, clamped to 1, closest point (10, 0).
    float t = ((c.x - a.x) * d.x + (c.y - a.y) * d.y) / lengthSquared;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    Vector2 closest = a + d * t;
    Vector2 v = c - closest;
    float reach = r + lineRadius;
    if (!(v.LengthSquared() <= reach * reach)) return false;

    if (data) {
        // The segment's start pulled to within the radius of the entity origin.
        Vector2 w = a - origin;
        w.Clamp(r);
        data->hitPoint = origin + w;
        data->penetration = std::fabs(v.Length() - reach);
        // The normal points from the closest segment point towards the entity origin, not towards
        // the offset centre.
        data->normal = (origin - closest).Normalized();
        data->collider = const_cast<CircleCollider*>(this);
    }
    return true;
}

bool CircleCollider::Overlap(const CircleCollider& a, const CircleCollider& b, CollisionData* data) {
    Vector2 ca = a.GetCenter();
    Vector2 cb = b.GetCenter();
    Vector2 d = ca - cb;
    float reach = a.GetRadius() + b.GetRadius();
    if (!(d.LengthSquared() <= reach * reach)) return false; // NaN is a miss too
    if (data) {
        data->normal = d.Normalized();
        // Example: centres (10, 0) and (0, 0), radii 6 and 6, give reach 12, normal (1, 0),
        // penetration 2 and hit point (5, 0), halfway between the centres.
        data->penetration = reach - d.Length();
        data->hitPoint = cb + d / 2.0f;
    }
    return true;
}

bool CircleCollider::Overlap(const CircleCollider& c, const RectangleCollider& k, CollisionData* data) {
    if (k.IntersectsPoint(c.GetCenter())) return true;
    Vector2 corners[4] = {k.GetTopLeft(), k.GetTopRight(), k.GetBottomRight(), k.GetBottomLeft()};
    for (int i = 0; i < 4; ++i)
        if (c.IntersectsLine(corners[i], corners[(i + 1) % 4], 0.0f, data)) return true;
    return false;
}

} // namespace Vantor
