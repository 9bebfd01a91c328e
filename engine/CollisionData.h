#pragma once

#include "Vector2.h"

namespace Vantor {

class Collider;

// Where and how deep a circle test hit. Callers zero it before the test: some
// hits (a circle centre inside a box) leave it untouched.
struct CollisionData {
    Vector2 hitPoint;
    Vector2 normal;
    float penetration = 0.0f;
    Collider* collider = nullptr;
};

} // namespace Vantor
