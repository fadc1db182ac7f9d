/*
 * Ties the component names and field keys used in templates to the C++ classes and members that
 * receive the values, with one registration chain for each effect class. The strings are what
 * template data refers to, so a member can be renamed freely while its string stays, but a changed
 * string no longer matches templates written with the old one.
 */
#include "game/boot/EffectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fx/AutoDestroyFX.h"
#include "game/fx/AutoMoveFX.h"
#include "game/fx/CharacterOutline.h"
#include "game/fx/GhostEffect.h"
#include "game/fx/HSVFX.h"
#include "game/fx/RotateFollow.h"

namespace vaeloria {

void RegisterEffectComponents() {
    using engine::ComponentRegistry;
    // The type argument and the member pointers are checked when compiling; the quoted names are
    // not, so a misspelt key still builds.
    ComponentRegistry::Register<RotateFollow>("RotateFollow")
        .Field("mRotateTarget", &RotateFollow::mRotateTarget)
        .Field("mPosTarget", &RotateFollow::mPosTarget)
        .Field("mOffset", &RotateFollow::mOffset);
    ComponentRegistry::Register<AutoDestroyFX>("AutoDestroyFX")
        .Field("lifeTime", &AutoDestroyFX::lifeTime)
        .Field("fadeTime", &AutoDestroyFX::fadeTime);
    // canBePause is inherited, and taking its address gives a pointer to a BaseObject member; the
    // cast turns it into a pointer to an AutoMoveFX member like its neighbours.
    ComponentRegistry::Register<AutoMoveFX>("AutoMoveFX")
        .Field("moveDirection", &AutoMoveFX::moveDirection)
        .Field("speed", &AutoMoveFX::speed)
        .Field("canBePause", static_cast<bool AutoMoveFX::*>(&BaseObject::canBePause));
    ComponentRegistry::Register<HSVFX>("HSVFX")
        .Field("hue", &HSVFX::hue)
        .Field("saturation", &HSVFX::saturation)
        .Field("brightness", &HSVFX::brightness)
        .Field("fighterColor", &HSVFX::fighterColor);
    // spriteRenderer and sprRenderer are two separate members with separate keys, so a template
    // has to use the exact spelling of the one it means.
    ComponentRegistry::Register<GhostEffect>("GhostEffect")
        .Field("ghostPrefabs", &GhostEffect::ghostPrefabs)
        .Field("spriteRenderer", &GhostEffect::spriteRenderer)
        .Field("sprRenderer", &GhostEffect::sprRenderer)
        .Field("color", &GhostEffect::color)
        .Field("destroyFrame", &GhostEffect::destroyFrame);
    ComponentRegistry::Register<CharacterOutline>("CharacterOutline")
        .Field("spriteRenderer", &CharacterOutline::spriteRenderer)
        .Field("defaultMaterial", &CharacterOutline::defaultMaterial)
        .Field("outlineMaterial", &CharacterOutline::outlineMaterial)
        .Field("deadMaterial", &CharacterOutline::deadMaterial);
    ComponentRegistry::Register<FighterEffectSpam>("FighterEffectSpam")
        .Field("ghostPrefab", &FighterEffectSpam::ghostPrefab)
        .Field("energyColor", &FighterEffectSpam::energyColor);
}

} // namespace vaeloria
