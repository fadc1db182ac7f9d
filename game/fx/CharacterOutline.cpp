/*
 * Gives one material to all the sprites of a fighter except those on the effect layer. The
 * outline, plain and defeat looks all go through Apply, which remembers the material and walks the
 * sprite tree. The last call wins, as no look is stacked on another.
 */
#include "game/fx/CharacterOutline.h"

#include <string>

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace vaeloria {

namespace {
template <class Fn> void ForEachSprite(engine::Transform& t, Fn&& fn) {
    if (auto* s = t.gameObject().GetComponent<engine::SpriteRenderer>()) fn(*s);
    for (engine::Transform* child : t.children())
        ForEachSprite(*child, fn);
}
} // namespace

CharacterOutline::CharacterOutline() {
    // Lets the two parameterless looks be triggered by message name as well as by a direct call.
    RegisterMessage("ChangeDeadColor", [this](const engine::MessageArg&) { ChangeDeadColor(); });
    RegisterMessage("DisableOutline", [this](const engine::MessageArg&) { DisableOutline(); });
}

void CharacterOutline::Apply(const engine::MaterialSpec& material) {
    _current = material;
    engine::Transform* root = spriteRenderer.Get();
    ForEachSprite(root ? *root : transform(), [&material](engine::SpriteRenderer& r) {
        // Only the sprite itself is skipped; the walk still goes on to its children.
        if (r.sortingLayerName != EFFECT_LAYER) r.material = material;
    });
}

void CharacterOutline::SetMaterialColor(std::string_view name, engine::Color color) {
    if (name != COLOR_PARAM) {
        // The flag is shared by all instances, so a second unknown name is ignored silently.
        static bool logged = false;
        if (!logged)
            engine::Log::Warning("[CharacterOutline] unknown material parameter '" + std::string(name) + "'");
        logged = true;
        return;
    }
    // Changes the stored material only; sprites get the colour when Apply next hands it out.
    outlineMaterial.outlineColor = color;
}

void CharacterOutline::SetOutlineColor(engine::Color color) {
    // A template may have set another kind, so it is put back here.
    outlineMaterial.kind = engine::MaterialSpec::OUTLINE;
    SetMaterialColor(COLOR_PARAM, color);
    Apply(outlineMaterial);
}

void CharacterOutline::DisableOutline() {
    Apply(defaultMaterial);
}
void CharacterOutline::ChangeDeadColor() {
    Apply(deadMaterial);
}

void CharacterOutline::DeclareFields(engine::FieldBuilder<CharacterOutline>& fields) {
    fields.Field("spriteRenderer", &CharacterOutline::spriteRenderer)
        .Field("defaultMaterial", &CharacterOutline::defaultMaterial)
        .Field("outlineMaterial", &CharacterOutline::outlineMaterial)
        .Field("deadMaterial", &CharacterOutline::deadMaterial);
}

} // namespace vaeloria
