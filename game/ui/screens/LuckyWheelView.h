#pragma once
// The lucky wheel page: the wheel, its free spin, the video spins and the countdown to the next ones, and
// the balance, which counts up as the payout's coins land. Back and settings do nothing while the wheel
// turns.
#include "engine/widgets/Text.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class MiniGame_Controller;

class LuckyWheelView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<LuckyWheelView>& fields);
    engine::Ref<MiniGame_Controller> SpinControler;
    engine::Ref<engine::Text> LBL_MONEY;
    // The page's parts the controller's hooks show and hide.
    engine::Ref<engine::GameObject> BTN_FREE_SPIN, BTN_VIDEO_SPIN, COUNTDOWN;
    engine::Ref<engine::Text> LBL_STATUS;

    LuckyWheelView();
    void Start() override;
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;
    void OnSpin();
    void OnViewAdsSpin();
    void OnSetting();
    void OnBack();

private:
    void ShowOnly(engine::GameObject* part, const std::string& status);
};

} // namespace vaeloria
