#pragma once
// Two fighters from the shipped templates, face to face on the small test stage, with the shipped push
// table and a known AtkDelay; a frame runner that records every state change of either fighter.
#include <functional>
#include <string>
#include <vector>

#include "../FighterTestSupport.h"
#include "engine/input/InputSystem.h"
#include "game/data/ConfigDataManager.h"
#include "game/skills/SkillComponents.h"

namespace vaeloria::testing {

struct StateChange {
    int frame;
    bool player; // else the NPC
    StateID to;
};

struct MeleeWorld {
    static constexpr float ATK_DELAY = 0.1f; // seconds; every power row of these tests

    FighterWorld world;
    std::shared_ptr<ConfigPush> savedPush = ConfigDataManager::configPush;
    engine::InputSystem& input = world.engine.Service<engine::InputSystem>();
    PlayerControl* player = nullptr;
    NpcControl* npc = nullptr;
    std::vector<StateChange> changes;
    int frame = 0;

    // `realTemplates`: pooled effects and skills are built from their templates (else empty stand-ins).
    explicit MeleeWorld(engine::Vector3 p1 = {-40, 20, 0}, engine::Vector3 p2 = {40, 20, 0},
                        bool realTemplates = false) {
        if (realTemplates) {
            RegisterSkillComponents();
            world.engine.Service<engine::PoolManager>().SetTemplateFactory(
                [](const std::string& path) { return engine::Templates::Instantiate(path); });
        }
        ConfigDataManager::configPush = ConfigDataManager::LoadTable<ConfigPush>("DataTable/ConfigPush");
        for (auto& r : ConfigDataManager::configWarriorPower->records)
            r.AtkDelay = ATK_DELAY;
        InGameManager::I()->TeleAtkCounter = 0;
        InGameManager::I()->player_teleport = false;
        auto* pg = engine::Templates::Instantiate("Characters/PLAYER");
        auto* ng = engine::Templates::Instantiate("Characters/AI");
        pg->transform().localPosition = p1;
        ng->transform().localPosition = p2;
        player = pg->GetComponent<PlayerControl>();
        npc = ng->GetComponent<NpcControl>();
        player->InitFighter(FighterWorld::Row(ALPHA)); // kael
        npc->InitFighter(FighterWorld::Row(BETA));     // mira
        player->opponent = npc;
        npc->opponent = player;
        player->OnStartFight();
        npc->OnStartFight();
        world.engine.Step(); // edge contacts and facing settle
    }
    ~MeleeWorld() { ConfigDataManager::configPush = savedPush; }

    // Steps `frames` frames; `script(frame)` runs before each (set buttons there). Records state changes.
    void Run(int frames, const std::function<void(int)>& script = {}) {
        for (int i = 0; i < frames; ++i) {
            StateID p = player->currentStateID(), n = npc->currentStateID();
            if (script) script(frame); // a scripted hit may change states before the frame runs
            world.engine.Step();
            ++frame;
            if (player->currentStateID() != p) changes.push_back({frame, true, player->currentStateID()});
            if (npc->currentStateID() != n) changes.push_back({frame, false, npc->currentStateID()});
        }
    }
    // One press of a named button: down on `frame`, up on the frame after.
    std::function<void(int)> PressAt(const char* button, std::vector<int> frames) {
        return [this, button, frames](int f) {
            bool down = false;
            for (int at : frames)
                down = down || at == f;
            input.SetScriptedButton(button, down);
        };
    }
    std::vector<StateID> PlayerStates() const {
        std::vector<StateID> out;
        for (const auto& c : changes)
            if (c.player) out.push_back(c.to);
        return out;
    }
    int FirstFrame(bool ofPlayer, StateID s) const {
        for (const auto& c : changes)
            if (c.player == ofPlayer && c.to == s) return c.frame;
        return -1;
    }
    // Keeps a fighter's definition but lets a test change a copy of it.
    static std::shared_ptr<CharacterInfo> EditData(FighterControl* f) {
        auto copy = std::make_shared<CharacterInfo>(*f->fighterData);
        f->fighterData = copy;
        return copy;
    }
};

} // namespace vaeloria::testing
