#pragma once
// The page after a knock-out. A win shows the reward for the mode and difficulty and pays it once when
// claimed (doubled after a watched video), then leaves for the mode's menu page after the coin burst; a loss
// offers replay and the menu, or in a tournament only the end of the tournament.
#include "engine/widgets/Text.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class CollectingManager;

class RewardView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<RewardView>& fields);
    static constexpr float CLAIM_X_WITH_VIDEO = -105.0f; // the claim button moves aside for the doubling one
    static constexpr float X2_DELAY = 0.5f;              // after the video, before the doubling shows
    static constexpr float GET_COINS_DELAY = 1.0f;       // after the doubling, before the credit
    static constexpr float CHANGE_SCENE_DELAY = 2.0f;    // after the credit, while the coins fly

    engine::Ref<engine::Text> LBL_TITLE;
    engine::Ref<engine::Text> LBL_REWARD;
    engine::Ref<engine::Text> TOTAL_COIN;
    engine::Ref<engine::GameObject> BTN_CLAIM, BTN_CLAIM_X2, BTN_END_TOURNAMENT, BTN_REPLAY, BTN_MAIN_MENU;
    engine::Ref<engine::GameObject> BTN_SAVE_REPLAY; // keeps the battle's replay in the replay list
    engine::Ref<engine::GameObject> CoinTaget;       // shown while the coins fly
    engine::Ref<engine::GameObject> X2;              // badge shown once the reward is doubled
    engine::Ref<CollectingManager> EffectManager;    // the coins that carry the reward to TOTAL_COIN

    int Kroni = 0;          // the reward in Kroni
    bool isGetting = false; // a claim is under way: no claim button acts
    bool credited = false;  // the reward was paid (never twice per page)

    RewardView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    void OnClaim();
    void OnClaimX2();
    void OnReplay();
    void OnMainMenu();
    void OnEndTournament();
    void OnSaveReplay();
    // Delayed steps of a claim.
    void x2Effect();
    void getCoins();
    void AdvanceProgress(); // the mode's next step (rung, boss, round) for the claimed win
    void ChangeScene();

    // The win text with the amount (the doubled text after a video).
    static std::string RewardText(int amount, bool doubled);
    // The menu page a won battle leaves for, and the one the loss page's MENU leads to.
    static ViewIndex WinViewFor(int gameMode);
    static ViewIndex MenuViewFor(int gameMode);
};

} // namespace vaeloria
