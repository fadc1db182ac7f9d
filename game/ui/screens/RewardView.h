#pragma once
// The page after a knock-out. It tells win or loss and offers the way back to the menu or a replay; the
// reward itself (amount, claim, doubled claim, coin burst) comes with the reward page's own work, and until
// then its claim buttons stay hidden.
#include "engine/widgets/Text.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class RewardView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<RewardView>& fields);
    engine::Ref<engine::Text> LBL_TITLE;
    engine::Ref<engine::Text> LBL_REWARD;
    engine::Ref<engine::Text> TOTAL_COIN;
    engine::Ref<engine::GameObject> BTN_CLAIM, BTN_CLAIM_X2, BTN_END_TOURNAMENT, BTN_REPLAY, BTN_MAIN_MENU;

    RewardView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    void OnMainMenu();
    void OnReplay();
};

} // namespace vaeloria
