/*
 * Moves this object onto a target point every LateUpdate, and immediately when SetTarget is
 * called, copying local rotation and scale from a second transform if there is one.
 */
#include "game/fx/RotateFollow.h"

#include "engine/assets/FieldSet.h"

namespace vaeloria {

void RotateFollow::SetTarget(engine::Transform* rotateTarget, engine::Transform* posTarget,
                             engine::Vector3 offset) {
    mRotateTarget = rotateTarget;
    mPosTarget = posTarget;
    mOffset = offset;
    Follow();
}

void RotateFollow::Follow() {
    engine::Transform* pos = mPosTarget.Get();
    if (!pos) return;
    engine::Transform& self = transform();
    if (engine::Transform* rot = mRotateTarget.Get()) {
        self.localRotation = rot->localRotation;
        self.localScale = rot->localScale;
    }
    // The point itself is moved to the offset first, so its parents' mirroring and scale are
    // already applied when its world position is read back.
    pos->localPosition = mOffset;
    self.SetPosition(pos->position());
}

void RotateFollow::OnDespawned() {
    mRotateTarget.Reset();
    mPosTarget.Reset();
}

void RotateFollow::DeclareFields(engine::FieldBuilder<RotateFollow>& fields) {
    fields.Field("mRotateTarget", &RotateFollow::mRotateTarget)
        .Field("mPosTarget", &RotateFollow::mPosTarget)
        .Field("mOffset", &RotateFollow::mOffset);
}

} // namespace vaeloria
