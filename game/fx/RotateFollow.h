#pragma once
// Keeps an effect on its fighter: every frame it copies the sprite root's local rotation and scale (so the
// effect mirrors with the facing) and stands at the fighter's effect point placed at `mOffset`.
#include "engine/core/Engine.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class RotateFollow : public engine::Component {
public:
    // The fields templates may set (RotateFollow.cpp).
    static void DeclareFields(engine::FieldBuilder<RotateFollow>& fields);
    engine::Ref<engine::Transform> mRotateTarget; // rotation and scale are copied from it (the sprite root)
    engine::Ref<engine::Transform> mPosTarget;    // the effect point that converts the offset
    engine::Vector3 mOffset;                      // in the fighter's mirrored space

    void SetTarget(engine::Transform* rotateTarget, engine::Transform* posTarget, engine::Vector3 offset);
    // Places the effect now (the spawn frame draws it in place, not a frame late).
    void Follow();

    // After the fighters have moved, so the effect never trails a frame behind.
    void LateUpdate() override { Follow(); }
    // A reused copy must not keep following the fighter that used it last.
    void OnDespawned() override;
};

} // namespace vaeloria
