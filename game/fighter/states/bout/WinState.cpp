/*
 * Runs the celebration in two phases split by _landed: a fighter on the ground celebrates on
 * entry, while an airborne one falls frame by frame in ExcuseState until Land does the same.
 * Either way WinnerLanded is sent once per entry, because _landed then makes ExcuseState return
 * early.
 */
#include "game/fighter/states/bout/WinState.h"

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fx/CharacterOutline.h"
#include "game/fx/GhostEffect.h"

namespace vaeloria {

void WinState::EnterState(StateParamPtr) {
    RecordResult();
    if (CharacterOutline* o = _parent->outlineEffect.Get()) o->DisableOutline();
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->SetSprSortingOrder(2);
    _parent->StopFacingEnemy();
    _velocity = engine::Vector2::zero();
    FighterMoveController2D* m = _parent->moveHandler.Get();
    // Without a move controller there is nothing to fall with, so the fighter counts as landed and
    // still celebrates.
    _landed = !m || m->IsGrounded();
    if (_landed) {
        BattleContext::Current().WinnerLanded();
        _parent->PlayAnimation(AnimationIndex::WIN);
    } else {
        _parent->PlayAnimation(AnimationIndex::MOVE_DOWN);
    }
}

void WinState::ExcuseState() {
    if (_landed) return;
    FighterMoveController2D* m = _parent->moveHandler.Get();
    if (!m) return;
    if (m->IsGrounded()) {
        Land();
        return;
    }
    float dt = engine::Time::deltaTime;
    // Speed changes before the move: from rest, a 0.02 s frame at gravity 500 gives a y speed of
    // -10 and a step of -0.2 units.
    _velocity.y -= gravity * dt;
    m->Move(_velocity * dt);
    _velocity = m->velocity;
}

void WinState::Land() {
    _landed = true;
    BattleContext::Current().WinnerLanded();
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->SpawnJumpFX();
    _parent->PlayAnimation(AnimationIndex::WIN);
}

} // namespace vaeloria
