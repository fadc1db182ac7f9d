/*
 * Maps points between world units and screen pixels, and keeps the list of live cameras that
 * main() picks from. Both conversions take their scale from PixelsPerUnitAt and flip y about the
 * screen centre. The constructor and destructor maintain the list without a lock, so cameras need
 * to be created, destroyed and looked up on one thread.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/GameObject.h"

namespace engine {

void Camera::DeclareFields(FieldBuilder<Camera>& fields) {
    fields.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearWithBackground", &Camera::clearWithBackground);
}

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& r = Registry();
    // Keeps the order of the remaining cameras, which decides main()'s pick.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}

Camera* Camera::main() {
    Camera* firstEnabled = nullptr;
    for (Camera* c : Registry()) {
        // A camera awaiting destruction stays registered until its destructor runs, so it is
        // passed over here.
        if (!c->isActiveAndEnabled() || c->IsDestroyRequested() || c->gameObject().IsDestroyRequested())
            continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!firstEnabled) firstEnabled = c;
    }
    return firstEnabled;
}

void Camera::SetPixelSize(Vector2 size) {
    // A zero or negative size leaves the last usable one in place, keeping the scale above zero.
    if (size.x > 0 && size.y > 0) _pixelSize = size;
}

float Camera::PixelsPerUnitAt(float worldZ) const {
    // Size 5 on 1080 rows gives 1080 / 10 = 108 pixels per unit.
    if (orthographic) return _pixelSize.y / (2.0f * std::max(orthographicSize, 1e-4f));
    float d = worldZ - transform().position().z;
    if (d < NEAR_DISTANCE) return 0.0f;
    // The clamp keeps the half angle below 90 degrees, where the tangent has its pole.
    float halfHeight = d * std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * DEG2RAD);
    return _pixelSize.y / (2.0f * halfHeight);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    float ppu = PixelsPerUnitAt(world.z);
    return {_pixelSize.x * 0.5f + (world.x - eye.x) * ppu, _pixelSize.y * 0.5f - (world.y - eye.y) * ppu,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform().position();
    float worldZ = orthographic ? screen.z : (screen.z > 0 ? eye.z + screen.z : 0.0f);
    float ppu = PixelsPerUnitAt(worldZ);
    // A plane nearer than NEAR_DISTANCE has scale 0; returning the eye's x and y avoids dividing
    // by it.
    if (ppu <= 0) return {eye.x, eye.y, worldZ};
    return {eye.x + (screen.x - _pixelSize.x * 0.5f) / ppu, eye.y - (screen.y - _pixelSize.y * 0.5f) / ppu,
            worldZ};
}

} // namespace engine
