#pragma once
// A drifting object with explicit ends (world x): moves at moveSpeed units per second towards
// moveDirection until it passes endPosition, then jumps back to startPosition.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/frame/GameEnums.h"

namespace vaeloria {

class StageObjectMove : public engine::Component {
public:
    Direction moveDirection = Direction::LEFT; // LEFT or RIGHT; any other direction stands still
    float moveSpeed = 0.5f;
    float startPosition = 0, endPosition = 0;
    engine::Transform* _trans = nullptr;

    void Start() override { _trans = &transform(); }
    void Update() override;
};

} // namespace vaeloria
