#pragma once
// The player's fighter: reads the player's controls through its InputManager, drives the left HUD panel and
// the special button, and gets the boost item's bonus.
#include <memory>

#include "game/fighter/FighterControl.h"
#include "game/fighter/InputManager.h"

namespace vaeloria {

class PlayerControl : public FighterControl {
public:
    std::unique_ptr<InputManager> inputCtr;

    std::string TypeName() const override { return "PlayerControl"; }

    void LoadLevelPower() override;
    void TransformPower() override;
    void PowerUpLevel() override;
    void OnDead() override;
    // Faces the dash direction `v` (unit) while keeping the mirror toward the opponent.
    void TeleportFacingEnemy(engine::Vector2 v);

protected:
    TEAM SideTeam() const override { return TEAM::BLUE; }
    const char* ObjectName() const override { return "PLAYER"; }
    Hub* SideHub() const override;
    void MakeDecisionSource() override;
    void BeforeStates() override;
    std::unique_ptr<BasicState> MakeState(StateID id) override;
};

} // namespace vaeloria
