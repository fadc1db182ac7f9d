#include "game/battle/StageObjectMove.h"

#include "engine/core/Time.h"
#include "game/frame/Extensions.h"

namespace vaeloria {

void StageObjectMove::Update() {
    if (!_trans) _trans = &transform();
    const float x = _trans->position().x;
    const float step = engine::Time::deltaTime * moveSpeed;
    if (moveDirection == Direction::LEFT)
        TransformExtensions::SetX(*_trans, x > endPosition ? x - step : startPosition);
    else if (moveDirection == Direction::RIGHT)
        TransformExtensions::SetX(*_trans, x < endPosition ? x + step : startPosition);
}

} // namespace vaeloria
