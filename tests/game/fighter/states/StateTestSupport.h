#pragma once
// Both fighters from the shipped templates on the test stage (ground at y 0, so a standing fighter's root
// is at y 20; ceiling 300; walls at +-300), released into the fight, with scripted controls.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "../FighterTestSupport.h"
#include "engine/input/InputSystem.h"
#include "game/fighter/InputGUIHandle.h"

namespace vaeloria::testing {

// A table entry that refuses to be entered, so a check falls to the next choice or stops.
struct RefusingState : ProbeState {
    using ProbeState::ProbeState;
    bool CanEnterState() override { return false; }
};

struct StateWorld {
    static constexpr float GROUND_Y = 20; // root height of a standing fighter
    static constexpr float DT = 1.0f / 60.0f;

    FighterWorld world;
    engine::InputSystem& input = world.engine.Service<engine::InputSystem>();
    PlayerControl* player = nullptr;
    NpcControl* npc = nullptr;

    explicit StateWorld(engine::Vector3 p1 = {-100, GROUND_Y, 0}, engine::Vector3 p2 = {100, GROUND_Y, 0},
                        float kiRecoverSpeed = 30, GameMode mode = GameMode::VERSUS) {
        GameManager::I()->gameMode = mode;
        for (auto& r : ConfigDataManager::configWarriorPower->records)
            r.KiRecoverSpeed = kiRecoverSpeed;
        auto* pg = engine::Templates::Instantiate("Characters/PLAYER");
        auto* ng = engine::Templates::Instantiate("Characters/AI");
        EXPECT_TRUE(pg && ng) << engine::Templates::LastError().message;
        pg->transform().localPosition = p1;
        ng->transform().localPosition = p2;
        player = pg->GetComponent<PlayerControl>();
        npc = ng->GetComponent<NpcControl>();
        player->InitFighter(FighterWorld::Row(ALPHA));
        npc->InitFighter(FighterWorld::Row(BETA));
        player->opponent = npc;
        npc->opponent = player;
        InGameManager::I()->playerP1 = player;
        InGameManager::I()->npcP2 = npc;
        player->moveHandler->UpdateCollisionState();
        npc->moveHandler->UpdateCollisionState();
    }

    void Start() {
        player->OnStartFight();
        npc->OnStartFight();
    }
    void Step(int frames = 1) { world.engine.StepFrames(frames); }
    void Hold(const char* button, bool down = true) { input.SetScriptedButton(button, down); }
    void Stick(float x, float y) {
        input.SetScriptedAxis(InputManager::AXIS_HORIZONTAL, x);
        input.SetScriptedAxis(InputManager::AXIS_VERTICAL, y);
    }
    // Holds the buttons for exactly one frame.
    void Press(std::initializer_list<const char*> buttons) {
        for (const char* b : buttons)
            Hold(b, true);
        Step();
        for (const char* b : buttons)
            Hold(b, false);
    }
    void ReleaseAll() {
        for (const char* b :
             {InputManager::BTN_ATK, InputManager::BTN_CHARGE, InputManager::BTN_BLOCK, InputManager::BTN_KI,
              InputManager::BTN_TELEPORT, InputManager::BTN_COMBO, InputManager::BTN_TRANSFORM_POWER,
              InputManager::BTN_SPECIAL, InputManager::BTN_PUSH_KI})
            Hold(b, false);
        Stick(0, 0);
    }

    static int Clip(BaseCharacter* f) { return f->animator->GetCurrentClipHash(); }
    static engine::Vector3 Pos(BaseCharacter* f) { return f->transform().position(); }
    template <class S> static S* State(BaseCharacter* f, StateID id) {
        return dynamic_cast<S*>(f->GetState(id));
    }

    // Probes in every entry of `ids`, refusing ones in `refused`.
    static void Probes(BaseCharacter* f, std::initializer_list<StateID> ids,
                       std::initializer_list<StateID> refused = {}) {
        for (StateID id : ids)
            f->allState[size_t(id)] = std::make_unique<ProbeState>(id, nullptr);
        for (StateID id : refused)
            f->allState[size_t(id)] = std::make_unique<RefusingState>(id, nullptr);
    }
};

} // namespace vaeloria::testing
