#pragma once
// The mode selection: the five modes with their names, rules and rewards, the versus difficulty, and the
// way into the chosen mode's screen. The mode reaches GameManager only with the go button; the difficulty
// is written at once.
#include "engine/widgets/Text.h"
#include "game/frame/GameEnums.h"
#include "game/ui/View.h"

namespace engine {
template <class T> class FieldBuilder;
}

namespace vaeloria {

class SelectModeView : public View {
public:
    static void DeclareFields(engine::FieldBuilder<SelectModeView>& fields);
    engine::Ref<engine::Text> LBL_MONEY;
    engine::Ref<engine::Text> LBL_MODE_NAME;
    engine::Ref<engine::Text> LBL_REWARD;
    engine::Ref<engine::Text> LBL_RULE;
    engine::Ref<engine::GameObject> ACTIVE_BTN; // children 0..4: highlights of VERSUS..TRAINING
    engine::Ref<engine::Text> LBL_DIFF;
    engine::Ref<engine::GameObject> BTN_DIFF;
    GameMode currentGameMode = GameMode::VERSUS;

    SelectModeView();
    void Setup(std::shared_ptr<ViewParams> viewParams) override;
    bool PreWalkIn() override;

    void ShowMode();
    void ShowDifficult();
    void OnSelectMode(GameMode mode);
    void OnChangeDiff();
    void OnGo();
    void OnBack();
    void OnShop();
    void OnSetting();
    void OnMultiPlay() {}
};

} // namespace vaeloria
