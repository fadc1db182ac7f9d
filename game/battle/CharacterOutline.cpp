/*
 * Gives a fighter's sprite parts one shared material and remembers which is in use. The public
 * calls each pick a material and pass it to Apply.
 */
#include "game/battle/CharacterOutline.h"

#include "engine/render/SpriteRenderer.h"

namespace vaeloria {

CharacterOutline::CharacterOutline() {
    RegisterMessage("ChangeDeadColor", [this](const engine::MessageArg&) { ChangeDeadColor(); });
}

void CharacterOutline::Apply(const engine::MaterialSpec& material) {
    _current = material;
    engine::Transform* root = spriteRenderer.Get();
    engine::GameObject& top = root ? root->gameObject() : gameObject();
    for (engine::SpriteRenderer* r : top.GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->material = material;
}

void CharacterOutline::SetOutlineColor(engine::Color color) {
    // The colour is stored in outlineMaterial itself, so it stays there after DisableOutline.
    outlineMaterial.outlineColor = color;
    Apply(outlineMaterial);
}

void CharacterOutline::DisableOutline() {
    Apply(defaultMaterial);
}
void CharacterOutline::ChangeDeadColor() {
    Apply(deadMaterial);
}

} // namespace vaeloria
