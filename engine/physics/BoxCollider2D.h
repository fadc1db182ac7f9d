#pragma once
// An oriented box that physics queries can find: a hitbox, a hurtbox or a wall.
// Its world shape is the local box (offset ± size / 2) carried by the object's full transform: position,
// z rotation and scale, so a body mirrored with scale x = -1 mirrors the box offset too.
// The object's layer (0..31) is matched against query masks and its tag classifies the hit; both are read
// at query time, so changing them needs no refresh. Only enabled colliders on objects active in the
// hierarchy take part. A box with zero area (size or scale 0) takes part in nothing.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
template <class T> class FieldBuilder;

class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};     // local units, before the transform's scale; negative sizes are bad data (logged)
    Vector2 offset;         // centre of the box in local units
    bool isTrigger = false; // informational: queries report triggers like any other collider

    // The fields templates may set; registered by RegisterPhysicsComponents().
    static void DeclareFields(FieldBuilder<BoxCollider2D>& fields);

    BoxCollider2D();
    ~BoxCollider2D() override;

    // World corners computed from the transform now, counter-clockwise.
    void GetWorldCorners(Vector2 out[4]) const;
    // Position of this collider in creation order; ties in query results are broken by it.
    uint64_t creationOrder() const { return _creationOrder; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    uint64_t _creationOrder;
    PhysicsWorld* _world = nullptr; // set while registered; the world outlives every object
    int _entry = -1;                // index of this collider's entry in the world while registered
};

} // namespace engine
