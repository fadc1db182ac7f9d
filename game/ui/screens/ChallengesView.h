#pragma once
// The challenge ladder: the next rung's number, its two fixed fighters, stage, AI level and reward. FIGHT
// goes through the pre-fight boost page (PrepareFightView), which enters the battle; past the last rung the
// page shows the end of the ladder and refuses to start a fight.
#include <string>

#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class ChallengesView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<ChallengesView>& fields);
    engine::Ref<engine::Text> LBL_MONEY;
    engine::Ref<engine::Text> LBL_STAGE_NUMBER;
    engine::Ref<engine::Text> LBL_STAGE_REWARD;
    engine::Ref<engine::Text> LBL_POWER; // kept for the layout; nothing writes it
    engine::Ref<engine::Image> SPR_MAP;
    std::string mapImagePack = "sprites/stages/"; // "<pack><image>.svg"
    // The rung's card: its name, level and the two fighters; and the panel shown past the last rung.
    engine::Ref<engine::Text> LBL_CHALLENGE_NAME;
    engine::Ref<engine::Text> LBL_LEVEL;
    engine::Ref<engine::Image> IMG_PLAYER;
    engine::Ref<engine::Image> IMG_ENEMY;
    engine::Ref<engine::Text> LBL_PLAYER_NAME;
    engine::Ref<engine::Text> LBL_ENEMY_NAME;
    engine::Ref<engine::GameObject> OBJ_LADDER_END;
    bool canPlayChallenges = false;

    ChallengesView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;

    void OnFight();
    void OnBack();
};

} // namespace vaeloria
