#pragma once
// An endless band of equal pieces (hills, a skyline, a cloud bank), each sprWidth wide. The start piece
// moves `speed` world units per second towards `direction`; the others follow it edge to edge. When the
// start piece passes `endPoint` the next piece becomes the start one, so the band never runs out.
// Only world x changes; y and z stay as placed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/frame/GameEnums.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class ParallaxSpr : public engine::Component {
public:
    // The fields templates may set (ParallaxSpr.cpp).
    static void DeclareFields(engine::FieldBuilder<ParallaxSpr>& fields);
    Direction direction = Direction::LEFT; // LEFT or RIGHT; any other direction stands still
    int startIndex = 0;
    float endPoint = 0;
    float speed = 0;
    float sprWidth = 0;
    std::vector<engine::Ref<engine::Transform>> sprList;

    void Update() override;
};

} // namespace vaeloria
