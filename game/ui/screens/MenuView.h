#pragma once
// The hub of the menu scene: the balance and a way to every part of the game. While the menu group is
// loaded the back key asks whether to quit, on whichever menu screen is showing.
#include "engine/widgets/Text.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class MenuView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<MenuView>& fields);
    engine::Ref<engine::Text> LBL_MONEY;
    engine::Ref<engine::GameObject> DAILY_BADGE; // shown while today's login point is open

    MenuView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    // The balance and the daily badge again (after a dialog changed them).
    void Refresh() override;
    bool PreWalkIn() override;
    // Tells the player, once, when the save had to be recovered at start.
    void WalkedIn() override;
    void Update() override;

    void OnStartGame();
    void OnVersus();
    void OnTraning();
    void OnTournament();
    void OnStory();
    void OnShopSkin();
    void OnLuckyWheel();
    void OnSetting();
    // The daily login calendar and the free money offer (a rewarded video pays FreeMoneyDialog::AMOUNT).
    void OnDailyLogin();
    void OnFreeMoney();
    // The free money answer: yes plays the video, a watched one pays.
    void GetFreeMoney(bool yes);
    // The free unlock: the first locked fighter the balance covers is given away (no currency taken).
    void CheckUnlockNew();
    void ExitGame();
    void DoExit(bool yes);
};

} // namespace vaeloria
