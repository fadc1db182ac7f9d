#include "game/battle/BattleResult.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/widgets/Canvas.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

uint64_t HashWorldState() {
    auto fnv = [](uint64_t h, const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ULL;
        return h;
    };
    constexpr uint64_t BASIS = 1469598103934665603ULL;
    // The fight's own state only: the UI is laid out for whatever screen there is (or none), and an
    // inactive object (a pooled effect waiting for use) plays no part until it is taken out again.
    // Each object is hashed alone and the hashes combined in an order-free way (no heap in a fight's
    // frame): the order objects are listed in follows the pools' history (an earlier battle of the run),
    // not the fight.
    uint64_t sum = 0, mixed = 0, count = 0;
    for (engine::GameObject* g : engine::AllGameObjects()) {
        if (!g->activeInHierarchy() || g->GetComponentInParent<engine::Canvas>()) continue;
        engine::Vector3 pos = g->transform().position();
        engine::Vector3 scale = g->transform().localScale;
        uint64_t o = fnv(fnv(BASIS, &pos, sizeof pos), &scale, sizeof scale);
        sum += o;
        mixed ^= (o ^ (o >> 29)) * 0xBF58476D1CE4E5B9ULL;
        ++count;
    }
    uint64_t h = fnv(BASIS, &sum, sizeof sum);
    h = fnv(h, &mixed, sizeof mixed);
    h = fnv(h, &count, sizeof count);
    engine::Random::State rng = engine::Random::GetState();
    h = fnv(h, &rng.state, sizeof rng.state);
    h = fnv(h, &rng.inc, sizeof rng.inc);
    return h;
}

BattleResult BattleResult::Read() {
    BattleResult r;
    r.frames = engine::Time::frameCount;
    auto* player = engine::FindObjectOfType<PlayerControl>();
    auto* npc = engine::FindObjectOfType<NpcControl>();
    r.stateHash = HashWorldState();
    if (!player || !npc) return r;
    r.found = true;
    r.p1_hp = player->HP();
    r.p2_hp = npc->HP();
    auto count = [](const BaseCharacter& f, StateID s) { return int(f.stateEntries[size_t(s)]); };
    r.p1_special =
        count(*player, StateID::SPECIAL_SKILL_STATE) + count(*player, StateID::SPECIAL_COMBO_BEGIN);
    r.p2_special = count(*npc, StateID::SPECIAL_SKILL_STATE) + count(*npc, StateID::SPECIAL_COMBO_BEGIN);
    r.p1_powerup = count(*player, StateID::POWER_UP_STATE);
    r.p2_powerup = count(*npc, StateID::POWER_UP_STATE);
    r.p1_transform = count(*player, StateID::TRANSFORM_STATE);
    r.p2_transform = count(*npc, StateID::TRANSFORM_STATE);
    r.ko = player->IsDead() || npc->IsDead();
    if (npc->IsDead() && !player->IsDead()) r.winner = "player";
    if (player->IsDead() && !npc->IsDead()) r.winner = "npc";
    return r;
}

std::string BattleResult::ToJson() const {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash));
    std::string winnerJson = winner.empty() ? "null" : "\"" + winner + "\"";
    return std::string("{\"result\":\"") + (ko ? "ko" : "timeout") + "\",\"winner\":" + winnerJson +
           ",\"frames\":" + std::to_string(frames) + ",\"p1_hp\":" + std::to_string(p1_hp) +
           ",\"p2_hp\":" + std::to_string(p2_hp) + ",\"p1_special\":" + std::to_string(p1_special) +
           ",\"p2_special\":" + std::to_string(p2_special) + ",\"p1_powerup\":" + std::to_string(p1_powerup) +
           ",\"p2_powerup\":" + std::to_string(p2_powerup) +
           ",\"p1_transform\":" + std::to_string(p1_transform) +
           ",\"p2_transform\":" + std::to_string(p2_transform) + ",\"state_hash\":\"" + hash + "\"}";
}

} // namespace vaeloria
