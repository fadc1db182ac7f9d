#pragma once
// Arguments handed to a state on entry or refresh. Built by the sender, passed by pointer (null when a state
// needs no data); the receiver keeps or drops it. Senders own them through shared_ptr so a queued argument
// outlives the frame it was made in.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/CharacterInfo.h"
#include "game/data/FighterEnums.h"
#include "game/frame/GameEnums.h"

namespace vaeloria {

struct StateParam {
    virtual ~StateParam() = default;
};
using StateParamPtr = std::shared_ptr<StateParam>;

// The attacker's own state learns that its blow landed or was blocked.
struct AtkStateParam : StateParam {
    bool isHitOP = false;
    bool isHitBlock = false;
    AtkStateParam(bool isHitOP_, bool isHitBlock_) : isHitOP(isHitOP_), isHitBlock(isHitBlock_) {}
};

struct HitSatetParam : StateParam {
    engine::Vector3 atkDirection;
    const HitData* hitData = nullptr; // points into the attacker's definition, which outlives the reaction
    float damageBase = 0;
    HitSatetParam(engine::Vector3 dir, const HitData* data, float damage)
        : atkDirection(dir), hitData(data), damageBase(damage) {}
};

struct PushMoveSateParam : StateParam {
    PushType movePushType = PushType::NONE;
    explicit PushMoveSateParam(PushType type) : movePushType(type) {}
};

struct TeleportSateParam : StateParam {
    Direction teleportDirection = Direction::NONE;
    float teleportTime = 0; // seconds
    bool stopFacing = false;
    TeleportSateParam(Direction dir, float time, bool stop)
        : teleportDirection(dir), teleportTime(time), stopFacing(stop) {}
};

struct UltimateSkillStateParam : StateParam {
    bool isEndSkill = false;
    bool isHitSuperSkill = false;
    bool isLosehitFight = false;
    bool isDrawFight = false;
    UltimateSkillStateParam(bool end, bool hitSuper, bool lose, bool draw)
        : isEndSkill(end), isHitSuperSkill(hitSuper), isLosehitFight(lose), isDrawFight(draw) {}
};

// Makes a state argument. Fights make them on every blow and chained move, so each type keeps a small ring of
// them and hands out one that nobody holds any more (only the ring does), refilled with the new values: after
// the first seconds of a fight no argument is allocated. One that is still held is never reused.
template <class T, class... Args> std::shared_ptr<T> NewParam(Args&&... args) {
    static constexpr size_t RING = 16; // more than are ever held at once: queued, refreshing, in flight
    static thread_local std::vector<std::shared_ptr<T>> ring;
    for (auto& p : ring)
        if (p.use_count() == 1) {
            *p = T(std::forward<Args>(args)...);
            return p;
        }
    auto p = std::make_shared<T>(std::forward<Args>(args)...);
    if (ring.size() < RING) ring.push_back(p);
    return p;
}

} // namespace vaeloria
