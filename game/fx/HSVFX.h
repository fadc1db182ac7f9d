#pragma once
// Recolours the sprite of an effect part. Two jobs:
//  * the hue/saturation/brightness material ("_ColorHSV_Hue_1" degrees, "_ColorHSV_Saturation_1" and
//    "_ColorHSV_Brightness_1" as multipliers, 1 = unchanged), written when the part starts;
//  * `fighterColor` parts wear the energy colour of the fighter whose spawner took the effect: the authored
//    sprite colour is multiplied by it on every spawn and restored on despawn, so one pooled template serves
//    every fighter.
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class HSVFX : public engine::Component {
public:
    // The fields templates may set (HSVFX.cpp).
    static void DeclareFields(engine::FieldBuilder<HSVFX>& fields);
    static constexpr std::string_view HUE_PARAM = "_ColorHSV_Hue_1";
    static constexpr std::string_view SATURATION_PARAM = "_ColorHSV_Saturation_1";
    static constexpr std::string_view BRIGHTNESS_PARAM = "_ColorHSV_Brightness_1";

    float hue = 0;        // degrees added to the hue
    float saturation = 1; // multiplier
    float brightness = 1; // multiplier
    bool fighterColor = false;

    void Awake() override;
    void Start() override;
    void OnDespawned() override;

    // Writes one named parameter of the sprite's material; an unknown name logs once and is ignored.
    void SetMaterialFloat(std::string_view name, float value);
    // Writes hue, saturation and brightness into the sprite's material.
    void ApplyMaterial();
    // Authored colour times `color` (rgb; the authored alpha stays). Does nothing unless `fighterColor`.
    void SetFighterColor(engine::Color color);
    // The authored colour again.
    void ResetColor();

private:
    engine::SpriteRenderer* Sprite();
    engine::Color _baseColor = engine::Color::White();
    bool _captured = false;
};

} // namespace vaeloria
