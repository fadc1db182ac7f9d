#pragma once
// The shipped fighters face to face on the test stage (player kael, level 1, on the left; the bot's mira,
// level 1, on the right), with AI rows written by the test: the rolls are steered by rates of 0 and 100.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../fighter/states/MeleeTestSupport.h"
#include "../fighter/states/StateTestSupport.h"
#include "game/ai/BOTControl.h"

namespace vaeloria::testing {

// Every rate 0 (the bot never rolls a success), ranges and delay of a plain first level; `edit` sets the
// rates a test wants.
inline ConfigAIRecord AiRow(const std::function<void(ConfigAIRecord&)>& edit = {}) {
    ConfigAIRecord r;
    r.id = 1;
    r.melee_range = 70;
    r.defend_move_range = 180;
    r.strong_atk_range = 220;
    r.action_delay = 0;
    if (edit) edit(r);
    return r;
}

// Records what the bot asks of its fighter instead of doing it: the way another controller reuses the rules.
struct RecordingBot : BOTControl {
    struct Call {
        enum Kind { CHANGE, QUEUE, FULL_BEAM } kind;
        StateID state;
        StateParamPtr param;
    };
    std::vector<Call> calls;
    std::vector<StateID> Changes() const {
        std::vector<StateID> out;
        for (const Call& c : calls)
            if (c.kind == Call::CHANGE) out.push_back(c.state);
        return out;
    }

protected:
    void ChangeFighterState(StateID s, StateParamPtr p) override { calls.push_back({Call::CHANGE, s, p}); }
    void QueueFighterState(StateID s, StateParamPtr p) override { calls.push_back({Call::QUEUE, s, p}); }
    void AskFullBeamCharge() override { calls.push_back({Call::FULL_BEAM, StateID::NULL_STATE, nullptr}); }
};

struct BotWorld : MeleeWorld {
    BOTControl* bot = nullptr;

    // Distance 2 * |x| apart on the ground.
    explicit BotWorld(float halfDistance = 100, const ConfigAIRecord& row = AiRow())
        : MeleeWorld({-halfDistance, 20, 0}, {halfDistance, 20, 0}) {
        bot = npc->botControl.Get();
        Use(row);
    }
    // Puts `row` in the table as `level` and starts the bot over on it.
    void Use(const ConfigAIRecord& row, int level = 1) {
        ConfigDataManager::configAI->records[size_t(level - 1)] = row;
        bot->InitData(npc, level);
    }
    // Swaps the bot for a recording one on the same row.
    RecordingBot* Record(int level = 1) {
        auto* r = npc->gameObject().AddComponent<RecordingBot>();
        npc->botControl = r;
        r->InitData(npc, level);
        bot = r;
        return r;
    }
    std::vector<StateID> NpcStates() const {
        std::vector<StateID> out;
        for (const auto& c : changes)
            if (!c.player) out.push_back(c.to);
        return out;
    }
    // Frame of the NPC's first entry into `s` recorded by Run; -1 if none.
    int NpcFrame(StateID s) const { return FirstFrame(false, s); }
};

// A normal blow that stuns for `stun` seconds.
inline HitData NormalBlow(float stun = 0.3f) {
    HitData h;
    h.index = HitDataIndexName::ATK_COMBO_1;
    h.hitType = HitType::NORMAL;
    h.hitAnimation = HitAnimation::HIT_BACK;
    h.pushType = PushType(5);
    h.damageType = HitDamageType(1);
    h.stunTime = stun;
    return h;
}

} // namespace vaeloria::testing
