/*
 * Fills the challenge card from the saved position in the challenge table and answers the page's
 * buttons. Setup looks up the current row and keeps in canPlayChallenges whether there is one;
 * OnFight later goes by that flag alone, so it refuses until a Setup has found a row. The stage
 * and both fighters are then looked up by the ids the row holds. Labels and images may be unset,
 * in which case the small helpers skip the write.
 */
#include "game/ui/screens/ChallengesView.h"

#include "engine/assets/FieldSet.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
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
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.Get()) i->sprite = sprite;
}
// Returns null when the warrior table is not loaded, so callers have to test the result before
// using it.
const ConfigWarriorRecord* Warrior(int id) {
    auto table = ConfigDataManager::configWarrior;
    return table ? table->GetRecord(id) : nullptr;
}
} // namespace

ChallengesView::ChallengesView() {
    Handle("OnFight", [this] { OnFight(); });
    Handle("OnBack", [this] { OnBack(); });
    Handle("OnShop", [] {
        PlayMenuSound(MenuSoundIndex::CLICK);
        // Cleared before the switch, so the shop opens with no id left over from an earlier
        // screen.
        GlobalData::char_id = 0;
        ViewManager::SwitchView(ViewIndex::ShopView);
    });
    Handle("OnSetting", [] {
        PlayMenuSound(MenuSoundIndex::CLICK);
        DialogManager::Show(DialogIndex::SettingDialog);
    });
}

void ChallengesView::Setup(std::shared_ptr<ViewParams>) {
    SetText(LBL_MONEY, MenuBalanceText());
    const int id = DataManager::I()->saveData.challengesID;
    auto table = ConfigDataManager::configChallenges;
    // The saved id counts from 0 and is checked against the row count before the lookup. With 10
    // rows, id 9 gives the last one, while id 10 leaves row null, which is treated as the end of
    // the ladder. A missing table ends the same way.
    const ConfigChallengesRecord* row = table && id < table->Count() ? table->GetRecord(id) : nullptr;
    canPlayChallenges = row != nullptr;
    // Shown counting from 1, so id 0 reads "STAGE: 1".
    SetText(LBL_STAGE_NUMBER, "STAGE: " + std::to_string(id + 1));
    if (engine::GameObject* end = OBJ_LADDER_END.Get()) end->SetActive(!canPlayChallenges);
    // Stands in for both fighters past the end of the ladder, and further down for a single
    // fighter whose record is not found.
    const std::string random = UI2DManager::I()->GetAvatar("random");
    if (!canPlayChallenges) {
        // The stage picture keeps whatever it showed; the fighters are unknown.
        SetText(LBL_STAGE_REWARD, "????");
        SetText(LBL_CHALLENGE_NAME, "LADDER COMPLETE");
        SetText(LBL_LEVEL, "LEVEL ??");
        SetSprite(IMG_PLAYER, random);
        SetSprite(IMG_ENEMY, random);
        SetText(LBL_PLAYER_NAME, "???");
        SetText(LBL_ENEMY_NAME, "???");
        return;
    }
    SetText(LBL_STAGE_REWARD, "+" + std::to_string(row->reward));
    SetText(LBL_CHALLENGE_NAME, row->name);
    SetText(LBL_LEVEL, "LEVEL " + std::to_string(row->difficult));
    auto maps = ConfigDataManager::configBattleMap;
    // Without a table or a record for map_id the picture stays as it was, so a null here is
    // harmless.
    if (const ConfigBattleMapRecord* map = maps ? maps->GetRecord(row->map_id) : nullptr)
        SetSprite(SPR_MAP, mapImagePack + map->image + ".svg");
    const ConfigWarriorRecord* player = Warrior(row->player_id);
    const ConfigWarriorRecord* enemy = Warrior(row->enemy_id);
    SetSprite(IMG_PLAYER, player ? UI2DManager::I()->GetAvatar(player->avatar) : random);
    SetSprite(IMG_ENEMY, enemy ? UI2DManager::I()->GetAvatar(enemy->avatar) : random);
    SetText(LBL_PLAYER_NAME, player ? player->name : "???");
    SetText(LBL_ENEMY_NAME, enemy ? enemy->name : "???");
}

bool ChallengesView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::VERSUS);
    return true;
}

void ChallengesView::OnFight() {
    // The flag dates from the last Setup; the table is not consulted again here.
    if (!canPlayChallenges) {
        PlayMenuSound(MenuSoundIndex::JOIN_GAME);
        DialogManager::Show(
            DialogIndex::MessageDialog,
            std::make_shared<MessageDialogParams>("Challenges", "This Challenges haven't open yet!!"));
        return;
    }
    // The rung is fought after the boost page; that page's FIGHT enters the battle.
    PlayMenuSound(MenuSoundIndex::CLICK);
    ViewManager::SwitchView(ViewIndex::PrepareFightView);
}

void ChallengesView::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    // Leaving the ladder drops the boost flag, so it is not carried over into the mode selection.
    GameManager::I()->isUsedBoostItem = false;
    ViewManager::SwitchView(ViewIndex::SelectModeView);
}

void ChallengesView::DeclareFields(engine::FieldBuilder<ChallengesView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("LBL_MONEY", &ChallengesView::LBL_MONEY)
        .Field("LBL_STAGE_NUMBER", &ChallengesView::LBL_STAGE_NUMBER)
        .Field("LBL_STAGE_REWARD", &ChallengesView::LBL_STAGE_REWARD)
        .Field("LBL_POWER", &ChallengesView::LBL_POWER)
        .Field("SPR_MAP", &ChallengesView::SPR_MAP)
        .Field("mapImagePack", &ChallengesView::mapImagePack)
        .Field("LBL_CHALLENGE_NAME", &ChallengesView::LBL_CHALLENGE_NAME)
        .Field("LBL_LEVEL", &ChallengesView::LBL_LEVEL)
        .Field("IMG_PLAYER", &ChallengesView::IMG_PLAYER)
        .Field("IMG_ENEMY", &ChallengesView::IMG_ENEMY)
        .Field("LBL_PLAYER_NAME", &ChallengesView::LBL_PLAYER_NAME)
        .Field("LBL_ENEMY_NAME", &ChallengesView::LBL_ENEMY_NAME)
        .Field("OBJ_LADDER_END", &ChallengesView::OBJ_LADDER_END);
}

} // namespace vaeloria
