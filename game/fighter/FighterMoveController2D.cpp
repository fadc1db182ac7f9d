/*
 * Every displacement first goes through Clamp, which cuts it to the stage rectangle; MoveATK then
 * also shortens it before the opponent, and Apply moves the root and derives the velocity. Edge
 * contacts are worked out separately in Update from the root's position, so a move made afterwards
 * shows in them only at the next refresh. Teleport destinations are only calculated and returned,
 * and the caller does the moving. All stage limits come through Map(), and without a MapInfo the
 * clamps and edge checks drop out.
 */
#include "game/fighter/FighterMoveController2D.h"

#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/fighter/MapInfo.h"

namespace vaeloria {

void FighterMoveController2D::Awake() {
    _mTrans = &transform();
    mapInfo = MapInfo::Find();
    if (engine::Transform* body = transform().Find("BODY")) {
        bodyBoxCollider = body->gameObject().GetComponent<engine::BoxCollider2D>();
    } else {
        // The rig may keep "BODY" under the body rather than at the root.
        for (engine::BoxCollider2D* box : gameObject().GetComponentsInChildren<engine::BoxCollider2D>(true))
            if (box->gameObject().name == "BODY") {
                bodyBoxCollider = box;
                break;
            }
    }
    if (!bodyBoxCollider)
        engine::Log::Warning("[FighterMoveController2D] " + gameObject().name +
                             " has no \"BODY\" collider; moves are clamped at the root");
    IsLive = true;
    // The point hangs under the first child, so it follows that child rather than the bare root.
    // With no children none is made, and cal_posi measures from the root instead.
    if (!_dashPoint && transform().childCount() > 0) {
        engine::GameObject* point = engine::GameObject::Create("dashPoint", transform().GetChild(0));
        point->transform().localPosition = engine::Vector3::zero();
        point->transform().localScale = engine::Vector3::one();
        _dashPoint = &point->transform();
    }
}

MapInfo* FighterMoveController2D::Map() {
    if (!mapInfo) mapInfo = MapInfo::Find(); // the stage may be built after the fighter
    if (!mapInfo && !_warnedNoMap) {
        _warnedNoMap = true;
        engine::Log::Error("[FighterMoveController2D] no MapInfo on an object tagged \"MAP\"; " +
                           gameObject().name + " moves unclamped");
    }
    return mapInfo.Get();
}

void FighterMoveController2D::Update() {
    UpdateCollisionState();
}

void FighterMoveController2D::UpdateCollisionState() {
    // Last frame's ground contact is copied before `below` is worked out anew, because the landing
    // test at the end compares the two.
    collisionState.wasGroundedLastFrame = collisionState.below;
    collisionState.reset();
    MapInfo* map = Map();
    if (!map) return;
    float hw = colliderSize.x * 0.5f, hh = colliderSize.y * 0.5f;
    engine::Vector3 p = transform().position();
    // The same foot as the move clamp (and the stages' spawn points), so a fighter resting on the floor reads
    // as standing and one above it as airborne, whatever height its body collider has.
    collisionState.below = (p.y - FOOT_DEPTH) - map->limitMoveBottom < 1.0f;
    // These edges use colliderSize, whereas Clamp stops moves by the BODY box, so changing either
    // size shifts when a fighter held at an edge counts as touching it. With width 40 and
    // limitMoveRight 500, right contact begins once x passes 478.
    collisionState.above = map->limitMoveTop - (p.y + hh) < 2.0f;
    collisionState.left = (p.x - hw) - map->limitMoveleft < 2.0f;
    collisionState.right = map->limitMoveRight - (p.x + hw) < 2.0f;
    if (!collisionState.wasGroundedLastFrame && collisionState.below)
        collisionState.becameGroundedThisFrame = true;
}

// The body box's size in world units: a rig box is sized in rig units and carried by the rig's scale.
float FighterMoveController2D::HalfBodyWidth() const {
    // A mirrored rig has a negative x scale, and without fabs the half width would turn negative:
    // a box 40 wide at scale -1.5 gives 30. With no box the result is 0, so the root itself is the
    // edge.
    const engine::BoxCollider2D* box = bodyBoxCollider.Get();
    return box ? box->size.x * std::fabs(box->transform().lossyScale().x) * 0.5f : 0.0f;
}

float FighterMoveController2D::HalfBodyHeight() const {
    const engine::BoxCollider2D* box = bodyBoxCollider.Get();
    return box ? box->size.y * std::fabs(box->transform().lossyScale().y) * 0.5f : 0.0f;
}

// Cuts each axis so that the leading edge lands on the limit. With limitMoveRight 500, root x 470
// and half width 20, a step of 30 becomes 10. From x 490 the edge is already at 510, so a
// rightward step becomes -10 and brings the fighter back. An axis with no movement is left alone,
// even outside the limits.
void FighterMoveController2D::Clamp(engine::Vector2& d) {
    MapInfo* map = Map();
    if (!map) return;
    engine::Vector3 p = transform().position();
    if (d.x != 0) {
        float bw = HalfBodyWidth();
        if (d.x <= 0) {
            float left = p.x - bw;
            if (left + d.x < map->limitMoveleft) d.x = map->limitMoveleft - left;
        } else {
            float right = p.x + bw;
            if (right + d.x > map->limitMoveRight) d.x = map->limitMoveRight - right;
        }
    }
    if (d.y != 0) {
        if (d.y <= 0) {
            float foot = p.y - FOOT_DEPTH;
            if (foot + d.y < map->limitMoveBottom) d.y = map->limitMoveBottom - foot;
        } else {
            float head = p.y + HalfBodyHeight();
            if (head + d.y > map->limitMoveTop) d.y = map->limitMoveTop - head;
        }
    }
}

void FighterMoveController2D::ShortenAgainstOpponent(engine::Vector2& d) {
    float len = d.Magnitude();
    if (len <= 0 || EnemyMask == 0) return;
    float bw = HalfBodyWidth();
    engine::Vector3 root = transform().position();
    engine::Vector2 origin{root.x, root.y};
    // The ray reaches half a body beyond the move, to find an opponent the fighter would end up
    // too close to. With len 50, bw 20 and a hit at 60, the factor is 40 / 50 = 0.8, so the
    // fighter travels 40 and stops 20 short.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, d, len + bw, EnemyMask);
    if (!hit) return;
    float dist = engine::Vector2::Distance(origin, hit.point);
    // Already within half a body: the factor below would be zero or negative and push the fighter
    // backwards.
    if (dist <= bw) {
        d = engine::Vector2::zero();
        return;
    }
    d *= (dist - bw) / len;
}

void FighterMoveController2D::Apply(engine::Vector2 d) {
    transform().Translate(engine::Vector3(d.x, d.y, 0));
    // Uses the displacement left after clamping, so a fully blocked move gives velocity 0. In a
    // frame of zero length the previous velocity stays, which avoids dividing by zero.
    if (engine::Time::deltaTime > 0) velocity = d / engine::Time::deltaTime;
}

void FighterMoveController2D::Move(engine::Vector2 deltaMovement) {
    Clamp(deltaMovement);
    Apply(deltaMovement);
}

void FighterMoveController2D::Nudge(engine::Vector2 deltaMovement) {
    Clamp(deltaMovement);
    transform().Translate(engine::Vector3(deltaMovement.x, deltaMovement.y, 0));
}

void FighterMoveController2D::MoveATK(engine::Vector2 deltaMovement) {
    // Clamping comes first so that the ray follows the move the stage allows, not the one
    // requested.
    Clamp(deltaMovement);
    if (deltaMovement.x != 0 || deltaMovement.y != 0) ShortenAgainstOpponent(deltaMovement);
    Apply(deltaMovement);
}

// RIGHT is in front of the fighter and LEFT behind it, whichever way it faces. Normalizing puts
// diagonals at the same distance as the rest: RIGHT_UP while facing left is (-1, 1), which ends
// about 21.2 left and 21.2 up for a teleportWidth of 30.
engine::Vector3 FighterMoveController2D::cal_posi(Direction dir) {
    // The body's mirror: +1 when this fighter faces right, -1 when it faces left.
    float s = 1.0f;
    if (engine::BoxCollider2D* box = bodyBoxCollider.Get())
        s = box->transform().lossyScale().x < 0 ? -1.0f : 1.0f;
    engine::Vector3 o;
    switch (dir) {
    case Direction::LEFT:
        o = {-s, 0};
        break;
    case Direction::RIGHT:
        o = {s, 0};
        break;
    case Direction::UP:
        o = {0, 1};
        break;
    case Direction::DOWN:
        o = {0, -1};
        break;
    case Direction::LEFT_UP:
        o = {-s, 1};
        break;
    case Direction::LEFT_DOWN:
        o = {-s, -1};
        break;
    case Direction::RIGHT_UP:
        o = {s, 1};
        break;
    case Direction::RIGHT_DOWN:
        o = {s, -1};
        break;
    // Two separate draws pick a side and either level or below, ignoring the facing; the spot is
    // never above or straight down.
    case Direction::NONE: {
        float x = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
        float y = engine::Random::Range(0, 2) == 0 ? -1.0f : 0.0f;
        o = {x, y};
        break;
    }
    default:
        o = {1, 0};
        break;
    }
    engine::Transform* centre = _dashPoint ? _dashPoint.Get() : &transform();
    return centre->position() + o.Normalized() * teleportWidth;
}

engine::Vector3 FighterMoveController2D::CalDashAtkPosition(Direction dashDirection) {
    engine::Vector3 p = cal_posi(dashDirection);
    if (CheckMapBelow(p)) p = cal_posi(Direction::LEFT);
    return p;
}

// Measures from half of colliderSize's height, not FOOT_DEPTH. With height 80 and the ground at 0,
// y 30 gives exactly -10 and passes as false, while y 29 is true. Without a map nothing counts as
// below.
bool FighterMoveController2D::CheckMapBelow(engine::Vector2 posi) {
    MapInfo* map = Map();
    if (!map) return false;
    return (posi.y - colliderSize.y * 0.5f) - map->limitMoveBottom < -10.0f;
}

engine::Vector3 FighterMoveController2D::CalDashPosition(engine::Vector2 direction) {
    engine::Vector2 v = direction.Normalized();
    engine::Vector3 root = transform().position();
    engine::Vector3 out{root.x + v.x * dashDistance, root.y + v.y * dashDistance, root.z};
    if (MapInfo* map = Map()) {
        // The limits apply to the root point itself, without the half width or FOOT_DEPTH that
        // Clamp allows for. Dashing right from x 400 with limitMoveRight 500, 600 becomes 500.
        out.y = engine::Mathf::Clamp(out.y, map->limitMoveBottom, map->limitMoveTop);
        out.x = engine::Mathf::Clamp(out.x, map->limitMoveleft, map->limitMoveRight);
    }
    return out;
}

void FighterMoveController2D::DeclareFields(engine::FieldBuilder<FighterMoveController2D>& fields) {
    fields.Field("EnemyMask", &FighterMoveController2D::EnemyMask)
        .Field("colliderSize", &FighterMoveController2D::colliderSize);
}

} // namespace vaeloria
