#pragma once
// Swaps the material of every sprite part of a fighter: the power-up outline in the colour of the new power
// level, the plain look, and the defeat tint. Effect sprites riding on the fighter (drawn on the "Effect"
// sorting layer, such as the super aura) keep their own materials.
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CharacterOutline : public engine::Component {
public:
    // The fields templates may set (CharacterOutline.cpp).
    static void DeclareFields(engine::FieldBuilder<CharacterOutline>& fields);
    static constexpr std::string_view COLOR_PARAM = "_ColorX"; // the outline material's colour parameter
    static constexpr std::string_view EFFECT_LAYER = "Effect";

    // The fighter's sprite root; every SpriteRenderer below it takes the material. Null: this object.
    engine::Ref<engine::Transform> spriteRenderer;
    engine::MaterialSpec defaultMaterial;
    engine::MaterialSpec outlineMaterial{engine::MaterialSpec::OUTLINE};
    engine::MaterialSpec deadMaterial{engine::MaterialSpec::DEAD_TINT};

    CharacterOutline();
    // Outline material with its "_ColorX" = `color`.
    void SetOutlineColor(engine::Color color);
    // Writes a colour parameter of the outline material; an unknown name logs once and is ignored.
    void SetMaterialColor(std::string_view name, engine::Color color);
    void DisableOutline();
    // Called by the dead clip's event.
    void ChangeDeadColor();

    const engine::MaterialSpec& current() const { return _current; }

private:
    void Apply(const engine::MaterialSpec& material);
    engine::MaterialSpec _current;
};

} // namespace vaeloria
