/*
 * Builds an axis-aligned box from the entity position plus offset, with half extents scaled by the
 * absolute entity scale, so a mirrored entity keeps a box of positive size. Overlap, point and
 * segment tests all read the four edge getters, and the segment test walks the sides corner to
 * corner through SegmentsCross.
 */
#include "RectangleCollider.h"

#include "Entity.h"

#include <cmath>

namespace Vantor {

namespace {

// Segment p1 -> p2 against q1 -> q2; parallel segments never cross. A NaN
// parameter fails the range tests, so degenerate input is a miss.
bool SegmentsCross(const Vector2& p1, const Vector2& p2, const Vector2& q1, const Vector2& q2, Vector2* hit) {
    Vector2 r = p2 - p1;
    Vector2 s = q2 - q1;
    // e is the 2D cross product of the two directions; it is zero when they are parallel or either
    // segment has zero length.
    float e = s.y * r.x - s.x * r.y;
    if (e == 0.0f) return false;
    // t places the crossing along p1 to p2 and u along q1 to q2; both inside [0, 1] means it lies
    // on both segments.
    float u = ((p1.y - q1.y) * r.x - (p1.x - q1.x) * r.y) / e;
    float t = ((p1.y - q1.y) * s.x - (p1.x - q1.x) * s.y) / e;
    if (!(u >= 0.0f && u <= 1.0f && t >= 0.0f && t <= 1.0f)) return false;
    if (hit) *hit = p1 + r * t;
    return true;
}

} // namespace

RectangleCollider::RectangleCollider(float width, float height, Vector2 offset)
    : Collider(offset), width(width), height(height) {}

float RectangleCollider::GetLeft() const {
    // Entity at x 100 with scale.x -2, width 10 and offset 0: left is 100 - 2 * 10 / 2 = 90, right
    // is 110.
    return GetEntityPosition().x + offset.x - std::fabs(entity->scale.x) * width / 2.0f;
}
float RectangleCollider::GetRight() const {
    return GetEntityPosition().x + offset.x + std::fabs(entity->scale.x) * width / 2.0f;
}
float RectangleCollider::GetTop() const {
    return GetEntityPosition().y + offset.y - std::fabs(entity->scale.y) * height / 2.0f;
}
float RectangleCollider::GetBottom() const {
    return GetEntityPosition().y + offset.y + std::fabs(entity->scale.y) * height / 2.0f;
}

bool RectangleCollider::Overlap(const RectangleCollider& a, const RectangleCollider& b) {
    return b.GetTop() <= a.GetBottom() && b.GetBottom() >= a.GetTop() && b.GetLeft() <= a.GetRight() &&
           b.GetRight() >= a.GetLeft();
}

bool RectangleCollider::IntersectsPoint(const Vector2& p, void*) const {
    return GetLeft() < p.x && GetTop() < p.y && p.x < GetRight() && p.y < GetBottom();
}

bool RectangleCollider::IntersectsLine(const Vector2& a, const Vector2& b, float, CollisionData* data) const {
    // Without data, an endpoint inside the box is enough. With data, only side crossings count, so
    // a segment lying wholly inside reports no hit.
    if (!data && (IntersectsPoint(a) || IntersectsPoint(b))) return true;
    Vector2 corners[4] = {GetTopLeft(), GetTopRight(), GetBottomRight(), GetBottomLeft()};
    for (int i = 0; i < 4; ++i) {
        Vector2 hit;
        // The first crossing side in top, right, bottom, left order wins, and its crossing point
        // is stored, not the one nearest to a.
        if (SegmentsCross(a, b, corners[i], corners[(i + 1) % 4], &hit)) {
            if (data) data->hitPoint = hit;
            return true;
        }
    }
    return false;
}

} // namespace Vantor
