#pragma once
// A drifting object with explicit ends (world x): moves at moveSpeed units per second towards
// moveDirection until it passes endPosition, then jumps back to startPosition.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/frame/GameEnums.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class StageObjectMove : public engine::Component {
public:
    // The fields templates may set (StageObjectMove.cpp).
    static void DeclareFields(engine::FieldBuilder<StageObjectMove>& fields);
    Direction moveDirection = Direction::LEFT; // LEFT or RIGHT; any other direction stands still
    float moveSpeed = 0.5f;
    float startPosition = 0, endPosition = 0;
    engine::Transform* _trans = nullptr;

    void Start() override { _trans = &transform(); }
    void Update() override;
};

} // namespace vaeloria
