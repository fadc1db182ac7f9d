#include "game/battle/BattleResult.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "game/fighter/NpcControl.h"
#include "game/fighter/PlayerControl.h"

namespace vaeloria {

uint64_t HashWorldState() {
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ULL;
    };
    for (engine::GameObject* g : engine::AllGameObjects()) {
        engine::Vector3 pos = g->transform().position();
        engine::Vector3 scale = g->transform().localScale;
        bool active = g->activeInHierarchy();
        mix(&pos, sizeof pos);
        mix(&scale, sizeof scale);
        mix(&active, sizeof active);
    }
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
           ",\"p2_hp\":" + std::to_string(p2_hp) + ",\"state_hash\":\"" + hash + "\"}";
}

} // namespace vaeloria
