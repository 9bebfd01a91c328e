/*
 * Sends a pair of colliders to the overlap test for their two shapes, putting the circle first in
 * mixed pairs.
 */
#include "Collider.h"

#include "CircleCollider.h"
#include "Entity.h"
#include "RectangleCollider.h"

namespace Vantor {

Vector2 Collider::GetEntityPosition() const { return entity->GetWorldPosition(Vector2::zero); }

bool Collider::Collide(const Collider* a, const Collider* b, CollisionData* data) {
    // A missing collider, or one not yet attached to an entity, never collides, since every
    // measurement reads the entity.
    if (!a || !b || !a->entity || !b->entity) return false;
    bool aCircle = a->GetType() == CIRCLE;
    bool bCircle = b->GetType() == CIRCLE;
    // Two rectangles get no CollisionData, so `data` stays as the caller left it.
    if (!aCircle && !bCircle)
        return RectangleCollider::Overlap(*static_cast<const RectangleCollider*>(a),
                                          *static_cast<const RectangleCollider*>(b));
    if (aCircle && bCircle)
        return CircleCollider::Overlap(*static_cast<const CircleCollider*>(a),
                                       *static_cast<const CircleCollider*>(b), data);
    if (aCircle)
        return CircleCollider::Overlap(*static_cast<const CircleCollider*>(a),
                                       *static_cast<const RectangleCollider*>(b), data);
    // The circle is b here, so the arguments swap to keep the data on the circle's side.
    return CircleCollider::Overlap(*static_cast<const CircleCollider*>(b),
                                   *static_cast<const RectangleCollider*>(a), data);
}

} // namespace Vantor
