/*
 * Lets the player browse the game modes and choose one to play. The mode being browsed stays in
 * currentGameMode and reaches GameManager only in OnGo, so leaving by back or the shop keeps the
 * earlier mode. The difficulty works differently: OnChangeDiff writes it to GameManager at once.
 * Each change redraws the page through ShowMode or ShowDifficult, which share the reward label.
 */
#include "game/ui/screens/SelectModeView.h"

#include "engine/assets/FieldSet.h"
#include "game/data/ConfigDataManager.h"
#include "game/frame/GlobalData.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

namespace {
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
} // namespace

SelectModeView::SelectModeView() {
    HandleArg("OnSelectMode", [this](int mode) { OnSelectMode(GameMode(mode)); });
    Handle("OnChangeDiff", [this] { OnChangeDiff(); });
    Handle("OnGo", [this] { OnGo(); });
    Handle("OnBack", [this] { OnBack(); });
    Handle("OnShop", [this] { OnShop(); });
    Handle("OnSetting", [this] { OnSetting(); });
    Handle("OnMultiPlay", [this] { OnMultiPlay(); });
}

void SelectModeView::Setup(std::shared_ptr<ViewParams>) {
    SetText(LBL_MONEY, MenuBalanceText());
    // Browsing starts from the mode GameManager holds now, so the page opens on the last one
    // confirmed.
    currentGameMode = GameManager::I()->gameMode;
    ShowMode();
}

bool SelectModeView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::SELECTMODE);
    return true;
}

// Fills the labels from the mode's config row; without a table or row they keep their previous
// text. ShowDifficult must come last, because for versus it replaces the reward written here.
void SelectModeView::ShowMode() {
    auto table = ConfigDataManager::configGameMode;
    const ConfigGameModeRecord* row = table ? table->GetRecord(int(currentGameMode)) : nullptr;
    if (row) {
        SetText(LBL_MODE_NAME, row->name);
        SetText(LBL_RULE, row->rule);
        SetText(LBL_REWARD, row->reward < 0 ? std::string("x???") : "x" + std::to_string(row->reward));
    }
    if (engine::GameObject* marks = ACTIVE_BTN.Get()) {
        const auto& children = marks->transform().children();
        // The marks are matched by position: child i belongs to the mode whose number is i, so the
        // order of the children has to follow the GameMode values.
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->gameObject().SetActive(int(i) == int(currentGameMode));
    }
    ShowDifficult();
}

// Only versus has a difficulty to choose. The other modes hide the button and return early, which
// leaves the table's reward on the label. The amounts here are fixed text, so they must be kept in
// step with what a versus win pays.
void SelectModeView::ShowDifficult() {
    engine::GameObject* button = BTN_DIFF.Get();
    if (currentGameMode != GameMode::VERSUS) {
        if (button) button->SetActive(false);
        return;
    }
    if (button) button->SetActive(true);
    switch (GameManager::I()->gameDiff) {
    case GAME_DIFFICULT::EASY:
        SetText(LBL_DIFF, "DIFFICULT: EASY");
        SetText(LBL_REWARD, "x100");
        break;
    case GAME_DIFFICULT::NORMAL:
        SetText(LBL_DIFF, "DIFFICULT: NORMAL");
        SetText(LBL_REWARD, "x200");
        break;
    case GAME_DIFFICULT::HARD:
        SetText(LBL_DIFF, "DIFFICULT: HARD");
        SetText(LBL_REWARD, "x300");
        break;
    }
}

void SelectModeView::OnSelectMode(GameMode mode) {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    currentGameMode = mode;
    ShowMode();
}

void SelectModeView::OnChangeDiff() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    // A reference, so the assignment below changes GameManager's own value. The choice cycles from
    // easy to normal to hard and back to easy.
    GAME_DIFFICULT& diff = GameManager::I()->gameDiff;
    diff = diff == GAME_DIFFICULT::EASY     ? GAME_DIFFICULT::NORMAL
           : diff == GAME_DIFFICULT::NORMAL ? GAME_DIFFICULT::HARD
                                            : GAME_DIFFICULT::EASY;
    ShowDifficult();
}

void SelectModeView::OnGo() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    // Stored before the switch, because versus and training open the same page and only this value
    // tells them apart.
    GameManager::I()->gameMode = currentGameMode;
    switch (currentGameMode) {
    case GameMode::CHALLENGES:
        ViewManager::SwitchView(ViewIndex::ChallengesView);
        break;
    case GameMode::TOURNAMENT:
        ViewManager::SwitchView(ViewIndex::TournamentView);
        break;
    case GameMode::BOSS:
        ViewManager::SwitchView(ViewIndex::BossView);
        break;
    case GameMode::VERSUS:
    case GameMode::TRAINING:
        ViewManager::SwitchView(ViewIndex::VersusView);
        break;
    }
}

void SelectModeView::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    ViewManager::BackEmptyWithView(ViewIndex::MenuView);
}

void SelectModeView::OnShop() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GlobalData::char_id = 0; // a shop button opens on the first fighter for sale
    ViewManager::BackEmptyWithView(ViewIndex::ShopView);
}

void SelectModeView::OnSetting() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::SettingDialog);
}

void SelectModeView::DeclareFields(engine::FieldBuilder<SelectModeView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("LBL_MONEY", &SelectModeView::LBL_MONEY)
        .Field("LBL_MODE_NAME", &SelectModeView::LBL_MODE_NAME)
        .Field("LBL_REWARD", &SelectModeView::LBL_REWARD)
        .Field("LBL_RULE", &SelectModeView::LBL_RULE)
        .Field("ACTIVE_BTN", &SelectModeView::ACTIVE_BTN)
        .Field("LBL_DIFF", &SelectModeView::LBL_DIFF)
        .Field("BTN_DIFF", &SelectModeView::BTN_DIFF);
}

} // namespace vaeloria
