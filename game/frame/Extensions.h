#pragma once
// Small helpers shared by the game.
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {
class Graphic;
}

namespace vaeloria {

struct TransformExtensions {
    // Replace one coordinate of the world position, keeping the other two.
    static void SetX(engine::Transform& t, float x);
    static void SetY(engine::Transform& t, float y);
    static void SetZ(engine::Transform& t, float z);
};

struct Vector2Extensions {
    static constexpr float DegToRad = 0.0174532924f;
    // Counter-clockwise rotation.
    static engine::Vector2 RotateDegrees(engine::Vector2 v, float degrees) {
        return RotateRadians(v, degrees * DegToRad);
    }
    static engine::Vector2 RotateRadians(engine::Vector2 v, float radians);
    static engine::Vector3 ToVector3(engine::Vector2 v, float z = 0) { return {v.x, v.y, z}; }
};

struct Vector3Extensions {
    static engine::Vector2 ToVector2XY(engine::Vector3 v) { return {v.x, v.y}; }
};

struct DateTimeHelper {
    // Whole seconds from now (local time) to 23:59:59.999 of the same day.
    static int64_t TimeEndOfDay();
    // The same for a given moment: seconds into the local day -> seconds left (fraction dropped).
    static int64_t SecondsToEndOfDay(double secondsIntoDay);
};

struct UIExtensions {
    // Images and texts: keep the colour's red, green and blue, replace its alpha.
    static void SetAlpha(engine::Graphic& widget, float alpha);
};

// A random frame delay in [minFrame, maxFrame).
struct DelayAction {
    int minFrame = 0;
    int maxFrame = 0;
    int delay() const { return engine::Random::Range(minFrame, maxFrame); }
};

} // namespace vaeloria
