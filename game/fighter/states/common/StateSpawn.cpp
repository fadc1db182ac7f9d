/*
 * Places effect instances for a fighter and switches the skill cut-in on and off. SkillOf passes
 * null through, so the result of SpawnAt can be handed to it untested. A state that calls
 * CutInStart has to reach CutInEnd on every way out, or the freeze, the hidden sprites and the
 * close camera stay.
 */
#include "game/fighter/states/common/StateSpawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/fighter/BaseSkill.h"
#include "game/fighter/BattleContext.h"
#include "game/fighter/FighterControl.h"
#include "game/fighter/FighterEffectSpam.h"
#include "game/fx/GhostEffect.h"

namespace vaeloria::StateSpawn {

engine::Transform* SpawnAt(FighterControl& fighter, const std::string& prefab, engine::Vector3 offset,
                           engine::Vector3 direction) {
    // A fighter without an effect spawner and a failed spawn both give null; position and
    // direction are set only on a real instance.
    FighterEffectSpam* fx = fighter.effectSpam.Get();
    if (!fx) return nullptr;
    engine::Transform* t = fx->SpawnPrefab(prefab);
    if (!t) return nullptr;
    t->SetPosition(fighter.CalculatorSpawnPosition(offset));
    t->SetRight(direction);
    return t;
}

BaseSkill* SkillOf(engine::Transform* spawned) {
    return spawned ? spawned->gameObject().GetComponentInChildren<BaseSkill>(true) : nullptr;
}

void CutInStart(FighterControl& fighter) {
    // Sent here while someone else's freeze held it (a delayed change of state): the caster has to run, or
    // nothing would ever end its own cut-in.
    if (fighter._isPause) fighter.OnPauseGame(false);
    fighter.PauseGame(true);
    if (BaseCharacter* op = fighter.opponent.Get())
        if (GhostEffect* g = op->ghostEffect.Get()) g->hideChar();
    BattleContext::Current().CameraShowTarget(&fighter.transform(),
                                              fighter.bodyTrans ? fighter.bodyTrans->rotation() : 0.0f);
}

// The opponent is looked up again here, so if it is gone by now its sprites are skipped while the
// freeze and the camera are still undone.
void CutInEnd(FighterControl& fighter) {
    fighter.PauseGame(false);
    if (BaseCharacter* op = fighter.opponent.Get())
        if (GhostEffect* g = op->ghostEffect.Get()) g->showChar();
    BattleContext::Current().CameraShowAll();
}

} // namespace vaeloria::StateSpawn
