#pragma once
// The world camera. World units, y up; screen pixels, origin top-left, y down. The camera looks along +z
// from its transform's position (its rotation and scale are ignored: screen shake moves the position).
//  - orthographic: `orthographicSize` is half the view height in world units, for any depth.
//  - perspective: `fieldOfView` is the vertical angle in degrees; a point `d` world units in front of the
//    camera (d = z - camera z) scales by 1/d, so parallax layers at larger z move and look smaller.
// The render system sets the pixel size from the painter each frame; before that it is 1920×1080.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> class FieldBuilder;

class Camera : public Component {
public:
    static constexpr float NEAR_DISTANCE = 0.01f; // perspective: nearer (or behind) is not drawn

    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    Color backgroundColor{0.08f, 0.08f, 0.1f, 1.0f};
    bool clearWithBackground = true; // the render system fills the screen with backgroundColor first
    // False while whoever owns the camera has still to place it: the render system then draws no renderer
    // through it (only the background), so nothing is drawn at a size the real view would never ask for.
    bool placed = true;

    // The fields templates may set; registered by RegisterRenderComponents().
    static void DeclareFields(FieldBuilder<Camera>& fields);

    Camera();
    ~Camera() override;

    Vector2 pixelSize() const { return _pixelSize; }
    void SetPixelSize(Vector2 size);
    float aspect() const { return _pixelSize.y > 0 ? _pixelSize.x / _pixelSize.y : 1.0f; }

    // Screen pixels per world unit at world depth `worldZ` (constant when orthographic; 0 behind the camera).
    float PixelsPerUnitAt(float worldZ) const;
    // Screen x, y in pixels; z = distance in front of the camera in world units (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Inverse of WorldToScreenPoint. Perspective: `screen.z` is the distance in front of the camera; zero or
    // less means the z = 0 plane (where the fighters stand). Orthographic: the result has z = 0 + screen.z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // First enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
    static Camera* main();
    // Every live camera, in creation order.
    static const std::vector<Camera*>& All();

private:
    Vector2 _pixelSize{1920, 1080};
};

} // namespace engine
