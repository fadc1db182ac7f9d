#pragma once
// A drifting object that wraps: it slides left at speed × 0.3 units per second (local x) and, once it is no
// longer right of −statPos, jumps back to x = statPos at the height and depth it started with.
#include "engine/core/Component.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class ParallaxChar : public engine::Component {
public:
    // The fields templates may set (ParallaxChar.cpp).
    static void DeclareFields(engine::FieldBuilder<ParallaxChar>& fields);
    int speed = 1000;
    int statPos = 1000;
    float posY = 0, posZ = 0; // remembered at Start

    void Start() override;
    void Update() override;
};

} // namespace vaeloria
