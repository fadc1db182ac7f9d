#pragma once
// The page before a challenge fight: a rewarded video buys a power boost for the next battle
// (GameManager::isUsedBoostItem: +0.5 base damage and +50 move speed on the player's fighter), once; FIGHT
// enters the battle with or without it.
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class PrepareFightView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<PrepareFightView>& fields);
    static constexpr const char* TEXT_POWERED = "Your warrior is power up!\nSPEED UP!!!\nSTRENGTH UP!!!";
    static constexpr const char* TEXT_NO_VIDEO = "No Video";
    static constexpr const char* TEXT_OFFER = "Watch a short video\nto power up your warrior.";
    engine::Ref<engine::Button> BOOST_BTN;
    engine::Ref<engine::Text> BOOST_LBL;

    PrepareFightView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;

    void OnUseBoostItem();
    void EnterBattle();
    void OnBack();

private:
    void ShowPowered();
    void SetBoostButton(bool enabled);
};

} // namespace vaeloria
