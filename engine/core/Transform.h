#pragma once
// Position, z rotation and scale of a game object, relative to its parent. World values are computed
// through the parents on every read (hierarchies are shallow), so they are never stale.
//
// Mirroring: a parent with scale (-1, 1, 1) mirrors its children, including their `right()` axis.
// `right()` of an object itself ignores its own scale (a mirrored body still reports (1, 0) when upright),
// so setting and reading `right` agree.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// 2D affine map with a z pass-through: [x y] -> [a c; b d][x y] + [tx ty], z -> sz * z + tz.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const; // this after o
    Affine2D Inverse() const;
    float Determinant() const { return a * d - b * c; }
};

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}

    // Local values, relative to the parent. Plain fields: write them freely.
    Vector3 localPosition;
    float localRotation = 0.0f; // degrees about z, counter-clockwise
    Vector3 localScale = Vector3::one();

    GameObject& gameObject() const { return *_gameObject; }

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const; // world z angle in degrees, from right()
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    // World direction of this object's x axis (unit, or zero if degenerate). See the header note on
    // mirroring.
    Vector3 right() const;
    // Turns this object so that right() points along `worldDir`; a zero vector means upright.
    void SetRight(Vector3 worldDir);
    Vector3 up() const;

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().Apply(world); }
    // Directions include rotation and the sign/size of scale (as a vector would be carried).
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Reparents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Direct child by name, or a path "a/b/c" of names. Null when absent.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

} // namespace engine
