#pragma once
// COUNTER_ATK_0_STATE / COUNTER_ATK_1_STATE: the strikes after a successful counter. Each lunges, spawns its
// particles and projectiles at their times, and returns what it kept to the pool when it ends. The first
// leads to the second when the fighter has two.
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/CharacterInfo.h"
#include "game/data/ConfigRecords.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class FighterControl;

class CounterATKState : public BasicState {
public:
    static constexpr int POOL_PRELOAD = 1; // copies made in advance per template
    static constexpr int POOL_LIMIT = 5;   // copies alive at most per template

    // `id` is COUNTER_ATK_0_STATE or COUNTER_ATK_1_STATE.
    CounterATKState(StateID id, FighterControl* parent);

    void LoadConfigData() override;
    void EnterState(StateParamPtr runData) override;
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

    // True for the second step, and for the first when the fighter has only one.
    bool IsLastStep() const;

    float _runStateTime = 0;
    CounterStateData stateData;
    int spawnFXIndex = 0;    // particles spawned so far (in list order)
    int projectileIndex = 0; // projectiles spawned so far
    std::vector<engine::Ref<engine::Transform>> prepareFxSpawn;
    std::vector<engine::Ref<engine::Transform>> projectileSpawn;
    int fx_num = 0;
    int projec_num = 0;
    PushData movePushData;
    float _moveSpeed = 0;
    engine::Vector2 _moveDirection;

protected:
    // The last step is over: the player goes idle, the NPC's bot ends its task.
    virtual void OnFinished() = 0;
    FighterControl* _parent;

private:
    void SpawnDue();
    float PointAlongOpponent();
};

} // namespace vaeloria
