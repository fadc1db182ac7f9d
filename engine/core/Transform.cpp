/*
 * Computes world values by composing local matrices up the parent chain, and writes them back
 * through the inverse of the parent's matrix. Nothing is cached, so a world read costs a walk to
 * the root. World rotation goes through direction vectors: SetRotation hands over to SetRight, and
 * rotation() reads right(). SetParent builds on these to keep an object in place while its parent
 * changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The translation of o passes through this map's linear part, because o is applied first.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
}

Affine2D Affine2D::Inverse() const {
    Affine2D r;
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return r; // a collapsed scale has no inverse; identity is the safe answer
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the translation along the already inverted axes: scale 2 with tx 6 gives a = 0.5 and
    // tx = -3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    // The determinant covers only x and y, so a zero z scale needs its own check.
    r.sz = sz != 0 ? 1.0f / sz : 1.0f;
    r.tz = -tz * r.sz;
    return r;
}

Affine2D Transform::LocalMatrix() const {
    float rad = localRotation * DEG2RAD;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2D m;
    // Scale applies before rotation: the matrix columns are the turned x and y axes, each
    // stretched by its own factor. At 90 degrees with scale (2, 1), the vector (1, 0) maps to (0,
    // 2).
    m.a = cs * localScale.x;
    m.b = sn * localScale.x;
    m.c = -sn * localScale.y;
    m.d = cs * localScale.y;
    m.tx = localPosition.x;
    m.ty = localPosition.y;
    m.sz = localScale.z;
    m.tz = localPosition.z;
    return m;
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    // Each parent multiplies on the left, since the child's matrix has to act on a point first.
    for (const Transform* p = _parent; p; p = p->_parent)
        m = p->LocalMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    // localPosition is already in the parent's space, so this object's own rotation and scale play
    // no part.
    return _parent ? _parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Affine2D m = LocalToWorld();
    Vector2 v = m.ApplyVector({local.x, local.y});
    return {v.x, v.y, local.z * m.sz};
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Affine2D m = WorldToLocal();
    Vector2 v = m.ApplyVector({world.x, world.y});
    return {v.x, v.y, world.z * m.sz};
}

Vector3 Transform::right() const {
    float rad = localRotation * DEG2RAD;
    Vector2 dir{std::cos(rad), std::sin(rad)};
    if (_parent) dir = _parent->LocalToWorld().ApplyVector(dir);
    return Vector3(dir.Normalized());
}

// Built from the object's own angle plus 90 degrees rather than turned from right(): under a
// parent scaled (-1, 1, 1), an upright child has up (0, 1) while right is (-1, 0).
Vector3 Transform::up() const {
    float rad = (localRotation + 90.0f) * DEG2RAD;
    Vector2 dir{std::cos(rad), std::sin(rad)};
    if (_parent) dir = _parent->LocalToWorld().ApplyVector(dir);
    return Vector3(dir.Normalized());
}

void Transform::SetRight(Vector3 worldDir) {
    Vector2 dir{worldDir.x, worldDir.y};
    if (dir.SqrMagnitude() < 1e-12f) {
        localRotation = 0.0f;
        return;
    }
    // localRotation is measured in the parent's space, so the direction is taken there first.
    // Under a parent turned 90 degrees, world (0, 1) becomes (1, 0), which gives an angle of 0.
    if (_parent) dir = _parent->WorldToLocal().ApplyVector(dir);
    localRotation = std::atan2(dir.y, dir.x) * RAD2DEG;
}

float Transform::rotation() const {
    Vector3 r = right();
    return std::atan2(r.y, r.x) * RAD2DEG;
}

void Transform::SetRotation(float worldDegrees) {
    float rad = worldDegrees * DEG2RAD;
    SetRight({std::cos(rad), std::sin(rad), 0});
}

// Multiplies axis by axis without looking at rotations: (2, 1, 1) under (3, 1, 1) gives (6, 1, 1).
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = _parent; p; p = p->_parent) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
        s.z *= p->localScale.z;
    }
    return s;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(_children.size())) return nullptr;
    return _children[size_t(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->_gameObject->name == part) {
                next = c;
                // The first sibling with a matching name wins; later ones are not tried if the
                // rest of the path fails below it.
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves this object and reads as not found.
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

// A transform counts as a child of itself, so SetParent also refuses to make an object its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    // World values are computed through _parent, so they must be read before it changes.
    Vector3 worldPos = position();
    Vector3 worldRight = right();
    Vector3 worldScale = lossyScale();
    if (_parent) {
        auto& sib = _parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRight(worldRight);
        // Dividing by the new parent's scale keeps the product: world scale 6 under a parent of 2
        // gives local 3. A zero axis cannot be divided out, so the world value is used as it is.
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    _gameObject->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& sib = _parent->_children;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the highest index means the end of the list; SetAsLastSibling
    // relies on this with its oversized index.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

} // namespace engine
