#pragma once
// TELEPORT_ATK_STATE: the blow struck on reappearing next to a reeling opponent. Chains of them follow a
// combo's last step; the battle counts them (InGameManager::TeleAtkCounter) and allows four per chain.
#include "game/data/CharacterInfo.h"
#include "game/fighter/BasicState.h"

namespace vaeloria {

class BaseCharacter;
class FighterControl;

class TeleportAtkState : public BasicState {
public:
    static constexpr int MAX_CHAIN = 4; // teleport attacks per chain

    explicit TeleportAtkState(FighterControl* parent);

    // Queues TELEPORT_ATK_STATE behind a teleport to a random side (one of the eight directions) of the
    // opponent, taking `teleportTime` seconds, and starts the teleport.
    static void StartTeleportAtk(BaseCharacter& fighter, float teleportTime);
    // The clip of a teleport attack that arrives from `direction`.
    static int ClipFor(Direction direction);

    void LoadConfigData() override;
    // The opponent reels (canBeTeleAtk), ki covers the cost and the chain is shorter than MAX_CHAIN.
    bool CanEnterState() override;
    void EnterState(StateParamPtr runData) override;
    void RefreshState(StateParamPtr reloadData) override;
    void ExcuseState() override;
    void ExitState() override;

    TeleportAtkStateData stateData;
    float _runStateTime = 0;
    float _chargeTime = 0; // from entry until the next teleport attack may be asked for
    bool _isHitOP = false;

protected:
    FighterControl* _parent;
};

} // namespace vaeloria
