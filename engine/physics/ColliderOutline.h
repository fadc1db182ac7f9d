#pragma once
// A collider's world shape as the physics world sees it, for the hitbox overlay and debugging.
#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;

struct ColliderOutline {
    const BoxCollider2D* collider = nullptr;
    Vector2 corners[4]; // world corners, counter-clockwise
    int layer = 0;
    bool isTrigger = false;
};

} // namespace engine
