/*
 * Brings the loser to the ground and then starts the opponent's win. EnterState either lands at
 * once or sets up a fall, which ExcuseState moves until the ground is reached; both ways end in
 * Land, and startShowDeadOne then stops further updates.
 */
#include "game/fighter/states/reaction/DeadState.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/data/AnimationIndex.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fighter/FighterMoveController2D.h"
#include "game/fx/CharacterOutline.h"
#include "game/fx/GhostEffect.h"

namespace vaeloria {

bool DeadState::Grounded() const {
    FighterMoveController2D* m = _parent->moveHandler.Get();
    // A fighter without a move controller counts as grounded, which is why ExcuseState can use the
    // controller unchecked after this test.
    return !m || m->IsGrounded();
}

void DeadState::EnterState(StateParamPtr) {
    if (CharacterOutline* o = _parent->outlineEffect.Get()) o->DisableOutline();
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->SetSprSortingOrder(1);
    OnEnterSide();
    startShowDeadOne = false;
    _fell = false;
    _velocity = engine::Vector2::zero();
    if (Grounded()) {
        Land();
        return;
    }
    _fell = true;
    if (GhostEffect* g = _parent->ghostEffect.Get()) g->RunGhostFx();
    _parent->PlayAnimation(AnimationIndex::FALL);
    _velocity.x = _parent->isFacingRight ? -KNOCK_SPEED : KNOCK_SPEED;
}

void DeadState::ExcuseState() {
    if (startShowDeadOne) return;
    if (Grounded()) {
        Land();
        return;
    }
    FighterMoveController2D* m = _parent->moveHandler.Get();
    float dt = engine::Time::deltaTime;
    _velocity.y -= gravity * dt;
    float slow = friction * dt;
    // Clamping at 0 keeps friction from reversing the drift: at 0.02 s per frame 500 drops to 494,
    // and a remaining 3 becomes 0, not -3.
    _velocity.x = _velocity.x > 0 ? std::max(0.0f, _velocity.x - slow) : std::min(0.0f, _velocity.x + slow);
    m->Move(_velocity * dt);
    // The next frame builds on the velocity the controller reports after the move, not on the one
    // requested.
    _velocity = m->velocity;
}

void DeadState::Land() {
    if (_fell)
        if (GhostEffect* g = _parent->ghostEffect.Get()) g->StopGhostFx();
    _parent->PlayAnimation(AnimationIndex::DEAD);
    if (FighterEffectSpam* fx = _parent->effectSpam.Get()) fx->SpawnGroundSmashFX();
    _parent->UpdateFacingEnemy();
    _parent->PlaySound(SoundIndex::GROUND_SMASH);
    BattleContext::Current().LoserLanded();
    startShowDeadOne = true;
    // Comes last, when the loser's own landing is complete.
    if (BaseCharacter* op = _parent->opponent.Get()) op->OnWin();
}

} // namespace vaeloria
