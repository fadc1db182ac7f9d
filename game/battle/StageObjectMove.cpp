/*
 * Steps an object's world x each frame and wraps it to startPosition once the end is reached.
 */
#include "game/battle/StageObjectMove.h"

#include "engine/assets/FieldSet.h"
#include "engine/core/Time.h"
#include "game/frame/Extensions.h"

namespace vaeloria {

void StageObjectMove::Update() {
    if (!_trans) _trans = &transform();
    const float x = _trans->position().x;
    // The end test uses x before the step, so the last step may overshoot: with LEFT, end -10 and
    // x -9.99, the object passes -10 and jumps back a frame later.
    const float step = engine::Time::deltaTime * moveSpeed;
    if (moveDirection == Direction::LEFT)
        TransformExtensions::SetX(*_trans, x > endPosition ? x - step : startPosition);
    else if (moveDirection == Direction::RIGHT)
        TransformExtensions::SetX(*_trans, x < endPosition ? x + step : startPosition);
}

void StageObjectMove::DeclareFields(engine::FieldBuilder<StageObjectMove>& fields) {
    fields.Field("moveDirection", &StageObjectMove::moveDirection)
        .Field("moveSpeed", &StageObjectMove::moveSpeed)
        .Field("startPosition", &StageObjectMove::startPosition)
        .Field("endPosition", &StageObjectMove::endPosition);
}

} // namespace vaeloria
