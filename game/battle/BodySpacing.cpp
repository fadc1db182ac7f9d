#include "game/battle/BodySpacing.h"

#include <cmath>

#include "game/battle/InGameManager.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/FighterMoveController2D.h"

namespace vaeloria {

namespace {
bool Spaced(const BaseCharacter& f) {
    StateID s = f.currentStateID();
    // The special-combo rush must close to 30 units to strike, inside the spacing kept between bodies.
    return !f.IsDead() && s != StateID::NULL_STATE && s != StateID::INTRO && s != StateID::TELEPORT_STATE &&
           s != StateID::SPECIAL_COMBO_BEGIN && s != StateID::WIN_STATE && s != StateID::DEAD_STATE &&
           f.moveHandler.Get();
}
} // namespace

void BodySpacing::LateUpdate() {
    InGameManager* m = InGameManager::Live();
    if (!m || !m->fightersReleased()) return;
    BaseCharacter* a = m->playerP1.Get();
    BaseCharacter* b = m->npcP2.Get();
    if (!a || !b || !Spaced(*a) || !Spaced(*b)) return;
    engine::Vector3 pa = a->transform().position(), pb = b->transform().position();
    float dx = pb.x - pa.x;
    if (std::fabs(pb.y - pa.y) >= HEIGHT_OVERLAP || std::fabs(dx) >= MIN_DISTANCE) return;
    // Coinciding roots part the way the fighters face each other (the player starts on the left).
    float side = dx != 0 ? (dx > 0 ? 1.0f : -1.0f) : (a->isFacingRight ? 1.0f : -1.0f);
    float push = (MIN_DISTANCE - std::fabs(dx)) * EASE;
    FighterMoveController2D* ma = a->moveHandler.Get();
    FighterMoveController2D* mb = b->moveHandler.Get();
    ma->Nudge({-side * push * 0.5f, 0});
    mb->Nudge({side * push * 0.5f, 0});
    // Whatever a wall kept one from taking, the other takes.
    float gained = std::fabs(b->transform().position().x - a->transform().position().x) - std::fabs(dx);
    float missing = push - gained;
    if (missing > 1e-3f) {
        float beforeA = a->transform().position().x;
        ma->Nudge({-side * missing, 0});
        if (std::fabs(a->transform().position().x - beforeA) < missing - 1e-3f)
            mb->Nudge({side * missing, 0});
    }
}

} // namespace vaeloria
