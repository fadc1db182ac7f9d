#pragma once
// A pick-up placed in a scene: once another collider overlaps its box it pops `_quantity` coins, 1 Kroni
// between them, from its place on screen through the last coin controller created
// (CollectingEffectController::_instance), and removes itself. It only shows the coins; it pays nothing.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CollectableItem : public engine::Component {
public:
    static void DeclareFields(engine::FieldBuilder<CollectableItem>& fields);
    int _quantity = 1;
    uint32_t collectMask = engine::LayerMask::ALL; // what may pick it up

    void Update() override;
    // What an overlap does: the coins, then the item goes.
    void Collect();

private:
    bool _collected = false;
};

} // namespace vaeloria
