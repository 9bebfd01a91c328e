#pragma once

#include "CollisionData.h"
#include "Vector2.h"

namespace Vantor {

class Entity;

// A collision shape attached to an entity. There is no broad phase: game code
// picks the pairs and calls Collide. Every measurement reads the entity at the
// time of the call, so a collider must be attached before it is tested.
class Collider {
public:
    enum Type { RECTANGLE = 0, CIRCLE = 1 };

    Vector2 offset;
    Entity* entity = nullptr;

    explicit Collider(Vector2 offset = Vector2::zero) : offset(offset) {}
    virtual ~Collider() = default;

    virtual int GetType() const = 0;
    // The second argument is unused by both shapes; callers pass null.
    virtual bool IntersectsPoint(const Vector2& point, void* unused = nullptr) const = 0;
    virtual bool IntersectsLine(const Vector2& a, const Vector2& b, float lineRadius,
                                CollisionData* data = nullptr) const = 0;

    Vector2 GetEntityPosition() const;

    // Dispatches on the two shapes; circle data always describe the circle's side.
    static bool Collide(const Collider* a, const Collider* b, CollisionData* data = nullptr);
};

} // namespace Vantor
