#include "game/battle/BodySpacing.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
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

// The hurt box as posed: world centre and half extents (a tilted box counts as upright).
struct Body {
    float x = 0, y = 0, hw = 0, hh = 0;
};
bool BodyOf(const BaseCharacter& f, Body& out) {
    const FighterMoveController2D* m = f.moveHandler.Get();
    const engine::BoxCollider2D* box = m ? m->bodyBoxCollider.Get() : nullptr;
    if (!box) return false;
    engine::Vector2 c[4];
    box->GetWorldCorners(c);
    out.x = (c[0].x + c[1].x + c[2].x + c[3].x) / 4;
    out.y = (c[0].y + c[1].y + c[2].y + c[3].y) / 4;
    const engine::Vector3 s = box->transform().lossyScale();
    out.hw = box->size.x * std::fabs(s.x) / 2;
    out.hh = box->size.y * std::fabs(s.y) / 2;
    return true;
}
} // namespace

void BodySpacing::LateUpdate() {
    InGameManager* m = InGameManager::Live();
    if (!m || !m->fightersReleased()) return;
    BaseCharacter* a = m->playerP1.Get();
    BaseCharacter* b = m->npcP2.Get();
    if (!a || !b || !Spaced(*a) || !Spaced(*b)) return;
    Body ba, bb;
    if (!BodyOf(*a, ba) || !BodyOf(*b, bb)) return;
    const float minDistance = (ba.hw + bb.hw) * SPACING;
    float dx = bb.x - ba.x;
    if (std::fabs(bb.y - ba.y) >= (ba.hh + bb.hh) * HEIGHT_SHARE || std::fabs(dx) >= minDistance) return;
    // Coinciding bodies part the way the fighters face each other (the player starts on the left).
    float side = dx != 0 ? (dx > 0 ? 1.0f : -1.0f) : (a->isFacingRight ? 1.0f : -1.0f);
    float push = (minDistance - std::fabs(dx)) * EASE;
    FighterMoveController2D* ma = a->moveHandler.Get();
    FighterMoveController2D* mb = b->moveHandler.Get();
    const float rootsBefore = std::fabs(b->transform().position().x - a->transform().position().x);
    ma->Nudge({-side * push * 0.5f, 0});
    mb->Nudge({side * push * 0.5f, 0});
    // Whatever a wall kept one from taking, the other takes.
    float gained = std::fabs(b->transform().position().x - a->transform().position().x) - rootsBefore;
    float missing = push - gained;
    if (missing > 1e-3f) {
        float beforeA = a->transform().position().x;
        ma->Nudge({-side * missing, 0});
        if (std::fabs(a->transform().position().x - beforeA) < missing - 1e-3f)
            mb->Nudge({side * missing, 0});
    }
}

} // namespace vaeloria
