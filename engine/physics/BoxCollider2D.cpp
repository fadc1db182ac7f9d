#include "engine/physics/BoxCollider2D.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BoxCollider2D::DeclareFields(FieldBuilder<BoxCollider2D>& fields) {
    fields.Field("size", &BoxCollider2D::size)
        .Field("offset", &BoxCollider2D::offset)
        .Field("isTrigger", &BoxCollider2D::isTrigger);
}

namespace {
// Only ever grows, so creation order survives swap-removal inside the world and slot reuse of ids.
uint64_t g_nextCreationOrder = 1;
} // namespace

BoxCollider2D::BoxCollider2D() : _creationOrder(g_nextCreationOrder++) {}

BoxCollider2D::~BoxCollider2D() {
    // OnDisable normally unregisters; this covers a collider torn down without one.
    if (_world) _world->Unregister(this);
}

void BoxCollider2D::GetWorldCorners(Vector2 out[4]) const {
    Affine2D m = transform().LocalToWorld();
    Vector2 h = size * 0.5f;
    const Vector2 local[4] = {{offset.x - h.x, offset.y - h.y},
                              {offset.x + h.x, offset.y - h.y},
                              {offset.x + h.x, offset.y + h.y},
                              {offset.x - h.x, offset.y + h.y}};
    // A mirrored transform flips the winding; read the corners backwards to keep them counter-clockwise.
    bool mirrored = m.Determinant() < 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 p = local[mirrored ? 3 - i : i];
        out[i] = {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
    }
}

void BoxCollider2D::OnEnable() {
    Engine::Current().Service<PhysicsWorld>().Register(this);
}

void BoxCollider2D::OnDisable() {
    if (_world) _world->Unregister(this);
}

} // namespace engine
