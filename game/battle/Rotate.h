#pragma once
// Spins an object about its vertical axis at 100 degrees per second (a ring, a crystal, a lantern).
// Our transforms turn only about z, so the turn about y is drawn as the width it would show face-on
// (x scale × cos y), and a turn about x as the height (y scale × cos x); z is the ordinary rotation.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class Rotate : public engine::Component {
public:
    // The fields templates may set (Rotate.cpp).
    static void DeclareFields(engine::FieldBuilder<Rotate>& fields);
    static constexpr float DEGREES_PER_SECOND = 100;

    engine::Vector3 angle; // Euler angles, degrees

    void Start() override;
    void Update() override;

private:
    engine::Vector2 _faceScale{1, 1}; // the scale the object had face-on
};

} // namespace vaeloria
