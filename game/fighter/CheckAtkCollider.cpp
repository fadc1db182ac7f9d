/*
 * Turns the overlap of an attack box with a body on the opponent's layers into one call of the
 * owner's HitOpponent. Awake fills the references a template left unset, Update runs the query,
 * and isChecked then holds further tests off until the component is enabled again.
 */
#include "game/fighter/CheckAtkCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria {

namespace {
void Bounds(const engine::BoxCollider2D& box, engine::Vector2& lo, engine::Vector2& hi) {
    engine::Vector2 c[4];
    box.GetWorldCorners(c);
    // Starts from a real corner, not from zero, so a box far from the origin is not stretched to
    // include it.
    lo = hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
        hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
    }
}
} // namespace

void CheckAtkCollider::Awake() {
    _trans = &transform();
    if (!parent) parent = gameObject().GetComponentInParent<BaseCharacter>();
    if (!boxCollider) boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
}

void CheckAtkCollider::Update() {
    if (isChecked) return;
    BaseCharacter* owner = parent.Get();
    engine::BoxCollider2D* box = boxCollider.Get();
    if (!owner || !box) return;
    uint32_t mask = opMask ? opMask : owner->opMask;
    if (mask == 0) return;
    engine::Transform& t = box->transform();
    engine::Vector3 scale = t.lossyScale();
    // A mirrored body has a negative x scale, and the query needs a positive size.
    engine::Vector2 size{box->size.x * std::fabs(scale.x), box->size.y * std::fabs(scale.y)};
    engine::Vector3 centre = t.TransformPoint(engine::Vector3(box->offset.x, box->offset.y, 0));
    engine::BoxCollider2D* other = engine::Physics2D::OverlapBox(centre, size, t.rotation(), mask);
    if (!other) return;
    // The contact point: the middle of the region where the two boxes overlap.
    engine::Vector2 alo, ahi, blo, bhi;
    Bounds(*box, alo, ahi);
    Bounds(*other, blo, bhi);
    engine::Vector2 lo{std::max(alo.x, blo.x), std::max(alo.y, blo.y)};
    engine::Vector2 hi{std::min(ahi.x, bhi.x), std::min(ahi.y, bhi.y)};
    // Set before the blow lands, so a re-arm through OnEnable during HitOpponent is not
    // overwritten.
    isChecked = true;
    owner->HitOpponent(engine::Vector3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0));
}

void CheckAtkCollider::DeclareFields(engine::FieldBuilder<CheckAtkCollider>& fields) {
    fields.Field("opMask", &CheckAtkCollider::opMask);
}

} // namespace vaeloria
