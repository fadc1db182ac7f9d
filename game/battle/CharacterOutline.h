#pragma once
// Swaps the material of every sprite part of a fighter: the power-up outline, the plain look, the defeat
// tint.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace vaeloria {

class CharacterOutline : public engine::Component {
public:
    // The fighter's sprite root; every SpriteRenderer below it takes the material. Null: this object.
    engine::Ref<engine::Transform> spriteRenderer;
    engine::MaterialSpec defaultMaterial;
    engine::MaterialSpec outlineMaterial{engine::MaterialSpec::OUTLINE};
    engine::MaterialSpec deadMaterial{engine::MaterialSpec::DEAD_TINT};

    CharacterOutline();
    // Outline material in `color` (the "_ColorX" parameter of the outline).
    void SetOutlineColor(engine::Color color);
    void DisableOutline();
    // Called by the dead clip's event.
    void ChangeDeadColor();

    const engine::MaterialSpec& current() const { return _current; }

private:
    void Apply(const engine::MaterialSpec& material);
    engine::MaterialSpec _current;
};

} // namespace vaeloria
