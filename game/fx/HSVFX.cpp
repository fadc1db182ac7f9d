/*
 * Recolours the SpriteRenderer on the same object in two independent ways. Start pushes hue,
 * saturation and brightness into the material, while SetFighterColor multiplies the sprite's own
 * colour. The colour captured in Awake is the base for both tinting and ResetColor, so a pooled
 * copy can be tinted anew on each use.
 */
#include "game/fx/HSVFX.h"

#include <string>

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace vaeloria {

engine::SpriteRenderer* HSVFX::Sprite() {
    return gameObject().GetComponent<engine::SpriteRenderer>();
}

void HSVFX::Awake() {
    if (engine::SpriteRenderer* s = Sprite()) {
        _baseColor = s->color;
        _captured = true;
    }
}

void HSVFX::Start() {
    ApplyMaterial();
}

void HSVFX::OnDespawned() {
    ResetColor();
}

void HSVFX::SetMaterialFloat(std::string_view name, float value) {
    engine::SpriteRenderer* s = Sprite();
    if (!s) return;
    // The painter's HSV material adds to saturation and value; the parameters here are multipliers.
    engine::MaterialSpec& m = s->material;
    if (name == HUE_PARAM) {
        m.hue = value;
    } else if (name == SATURATION_PARAM) {
        m.saturation = value - 1.0f;
    } else if (name == BRIGHTNESS_PARAM) {
        m.value = value - 1.0f;
    } else {
        static bool logged = false;
        if (!logged) engine::Log::Warning("[HSVFX] unknown material parameter '" + std::string(name) + "'");
        logged = true;
        return;
    }
    // Three zero offsets leave the picture unchanged (a multiplier of 1 is stored as 0), so the
    // sprite returns to the default material.
    const bool identity = m.hue == 0 && m.saturation == 0 && m.value == 0;
    m.kind = identity ? engine::MaterialSpec::DEFAULT : engine::MaterialSpec::HSV;
}

void HSVFX::ApplyMaterial() {
    SetMaterialFloat(HUE_PARAM, hue);
    SetMaterialFloat(SATURATION_PARAM, saturation);
    SetMaterialFloat(BRIGHTNESS_PARAM, brightness);
}

// Starts from the captured colour, not the current one, so repeated tints do not compound: base
// red 0.8 with 0.5 gives 0.4 each time. Alpha comes from the live sprite, which leaves a fade
// alone.
void HSVFX::SetFighterColor(engine::Color color) {
    if (!fighterColor) return;
    engine::SpriteRenderer* s = Sprite();
    if (!s) return;
    if (!_captured) Awake();
    s->color = {_baseColor.r * color.r, _baseColor.g * color.g, _baseColor.b * color.b, s->color.a};
}

void HSVFX::ResetColor() {
    engine::SpriteRenderer* s = Sprite();
    if (!s || !_captured) return;
    s->color = {_baseColor.r, _baseColor.g, _baseColor.b, s->color.a};
}

void HSVFX::DeclareFields(engine::FieldBuilder<HSVFX>& fields) {
    fields.Field("hue", &HSVFX::hue)
        .Field("saturation", &HSVFX::saturation)
        .Field("brightness", &HSVFX::brightness)
        .Field("fighterColor", &HSVFX::fighterColor);
}

} // namespace vaeloria
