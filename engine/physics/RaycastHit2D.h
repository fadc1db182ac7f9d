#pragma once
// Result of a ray or box cast. Reads false when nothing was hit; every other field is then zero.
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr; // valid until the end of the frame at least (destruction is deferred)
    Vector2 point;                     // world point of contact
    Vector2 normal;                    // unit surface normal of the hit collider, facing the caster
    float distance = 0;                // world units travelled along the cast before the contact
    float fraction = 0;                // distance / the cast's distance, 0..1

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
