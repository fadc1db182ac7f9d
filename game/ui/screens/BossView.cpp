/*
 * Shows the next boss of the ladder and lets the player choose a fighter and a stage before the
 * fight. Setup fills the boss panel, builds each tile list if it is still empty and refreshes the
 * tiles; WalkedIn makes the first selection. Fighter positions index both fighterDataList and
 * ItemUIList, and stage positions index both mapList and the battle map table, so these pairs must
 * keep the same order. OnDone turns the two positions into ids on GameManager and then calls
 * OnPlay.
 */
#include "game/ui/screens/BossView.h"

#include "engine/assets/FieldSet.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/GlobalData.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/CharacterItem.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/StageItem.h"

namespace vaeloria {

namespace {
// The two helpers skip a label or image that is not set, so callers can write to each field
// without a check.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.Get()) i->sprite = sprite;
}
} // namespace

BossView::BossView() {
    Handle("OnDone", [this] { OnDone(); });
    Handle("OnBack", [this] { OnBack(); });
    Handle("OnShop", [this] { OnShop(); });
    Handle("OnSetting", [] {
        PlayMenuSound(MenuSoundIndex::CLICK);
        DialogManager::Show(DialogIndex::SettingDialog);
    });
}

// Takes a tile's place on screen (s) and the tile count (n), and returns 1 for the first row down
// to 0 for the last. If a row held four tiles, n = 9 would give rows = 8 / 4 = 2, and s = 4, in
// the middle row, would give 0.5. A single row or an empty list gives 1 and avoids a division by
// zero.
float BossView::FighterScrollY(int s, int n) {
    const int rows = (n - 1) / TILES_PER_ROW;
    if (rows <= 0) return 1.0f;
    return 1.0f - float(s / TILES_PER_ROW) / float(rows);
}

// Spreads the stages evenly from 0 to 1: index 2 of 5 gives 2 / 4 = 0.5. With one stage or none it
// returns 0, since m - 1 could not serve as a divisor.
float BossView::StageScrollX(int index, int m) {
    return m > 1 ? float(index) / float(m - 1) : 0.0f;
}

void BossView::Setup(std::shared_ptr<ViewParams>) {
    SetText(LBL_MONEY, MenuBalanceText());
    ShowBoss();
    // An empty list is the sign that building is due, so a build that produced no tiles is tried
    // again on the next visit.
    if (ItemUIList.empty()) BuildFighterList();
    if (mapList.empty()) BuildStageList();
    // Must come before ScrollToFighter, which reads the tile order that this call sets.
    CheckUnlockData();
    CheckMapData();
    ScrollToFighter();
}

void BossView::ShowBoss() {
    const BossData& boss = DataManager::I()->saveData.bossData;
    auto table = ConfigDataManager::configBoss;
    const int count = table ? table->Count() : 0;
    // bossID counts from 0, so a value equal to the table's count means that each boss has been
    // beaten. A missing table gives count 0 and ends in the same ladder-complete display.
    const ConfigBossRecord* row = boss.bossID < count ? table->GetRecord(boss.bossID) : nullptr;
    // Kept as a member because OnDone uses it to refuse the fight when no boss is left.
    haveNextBoss = row != nullptr;
    if (engine::GameObject* end = OBJ_LADDER_END.Get()) end->SetActive(!haveNextBoss);
    if (!haveNextBoss) {
        SetText(LBL_BOSS_HP, "????");
        SetText(LBL_REWARD, "???");
        if (engine::Image* bar = BOSS_HP.Get()) bar->fillAmount = 1.0f;
        SetSprite(BOSS_AVATAR, UI2DManager::I()->GetAvatar("random"));
        SetText(LBL_BOSS_NAME, ""); // the end-of-ladder plaque sits there
        SetText(LBL_BOSS_RANK, "LADDER COMPLETE");
        SetText(LBL_BOSS_LEVEL, "");
        return;
    }
    // Damage is carried in the save and taken off the full health. With 500 hp and 120 damage the
    // label reads "380/500" and the bar is filled to 0.76.
    const int left = row->hp - boss.bossDamaged;
    SetText(LBL_BOSS_HP, std::to_string(left) + "/" + std::to_string(row->hp));
    SetText(LBL_REWARD, "x" + std::to_string(row->reward));
    if (engine::Image* bar = BOSS_HP.Get())
        bar->fillAmount = row->hp > 0 ? float(left) / float(row->hp) : 0.0f;
    auto warriors = ConfigDataManager::configWarrior;
    const ConfigWarriorRecord* fighter = warriors ? warriors->GetRecord(row->boss_id) : nullptr;
    SetSprite(BOSS_AVATAR,
              fighter ? warriorAvatarPack + fighter->avatar + ".svg" : UI2DManager::I()->GetAvatar("random"));
    SetText(LBL_BOSS_NAME, fighter ? fighter->name : "???");
    // One is added for display, so bossID 0 reads "BOSS 1".
    SetText(LBL_BOSS_RANK, "BOSS " + std::to_string(boss.bossID + 1) + " OF " + std::to_string(count));
    SetText(LBL_BOSS_LEVEL, "LEVEL " + std::to_string(row->difficult));
}

void BossView::BuildFighterList() {
    // Cleared first because this method can run again if no tile was made; otherwise the records
    // would be added twice.
    fighterDataList.clear();
    if (auto table = ConfigDataManager::configWarrior)
        for (const ConfigWarriorRecord& r : table->records)
            if (r.price_type != PriceType::COMMING_SOON) fighterDataList.push_back(r);
    engine::GameObject* content = warriorListContent.Get();
    // Without a content object the records are still collected but no tile is made.
    for (size_t i = 0; i < fighterDataList.size() && content; ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(characterItem, &content->transform());
        CharacterItem* tile = go ? go->GetComponent<CharacterItem>() : nullptr;
        if (!tile) {
            engine::Log::Error("[BossView] the fighter tile template '" + characterItem +
                               "' has no CharacterItem; the list stops at " + std::to_string(i));
            // Leaving the loop, rather than skipping a tile, keeps ItemUIList[i] matched to
            // fighterDataList[i].
            break;
        }
        go->transform().localScale = engine::Vector3::one();
        go->name = fighterDataList[i].name; // scripts and the log name the tile by its fighter
        tile->Init(int(i), warriorAvatarPack + fighterDataList[i].avatar + ".svg",
                   [this](CharacterItem* t) { OnSelectFighterUI(*t); });
        ItemUIList.emplace_back(tile);
    }
    // The last fighter fought with, unless it is no longer (or never was) owned.
    currentWarrior = DataManager::I()->saveData.lastHeroChoose;
    if (currentWarrior < 0 || currentWarrior >= int(fighterDataList.size()) ||
        !IsFighterUnlocked(fighterDataList[currentWarrior].id))
        currentWarrior = 0;
}

void BossView::BuildStageList() {
    engine::GameObject* content = mapListContent.Get();
    auto table = ConfigDataManager::configBattleMap;
    if (!content || !table) return;
    // No record is left out, so tile i stands for table record i; OnDone relies on this when it
    // reads the stage id.
    for (const ConfigBattleMapRecord& r : table->records) {
        engine::GameObject* go = engine::Templates::Instantiate(mapItem, &content->transform());
        StageItem* tile = go ? go->GetComponent<StageItem>() : nullptr;
        if (!tile) {
            engine::Log::Error("[BossView] the stage tile template '" + mapItem + "' has no StageItem");
            break;
        }
        go->transform().localScale = engine::Vector3::one();
        go->name = r.name;
        tile->InitItem(mapImagePack + r.image + ".svg");
        tile->SetChoosed(false);
        mapList.emplace_back(tile);
    }
}

// Refreshes ownership without rebuilding. If positions 1 and 4 are owned, their tiles move to
// sibling indices 0 and 1, while ItemUIList keeps its order.
void BossView::CheckUnlockData() {
    int numReady = 0;
    for (size_t i = 0; i < ItemUIList.size(); ++i) {
        CharacterItem* tile = ItemUIList[i].Get();
        if (!tile) continue;
        tile->isTrial = false;
        if (IsFighterUnlocked(fighterDataList[i].id)) {
            tile->isReady = true;
            tile->gameObject().transform().SetSiblingIndex(numReady++); // owned fighters first, in list order
            tile->ShowData(2);
        } else {
            tile->isReady = false;
            tile->ShowData(0);
        }
    }
}

void BossView::CheckMapData() {
    for (size_t i = 0; i < mapList.size(); ++i) {
        StageItem* tile = mapList[i].Get();
        if (!tile) continue;
        tile->SetChoosed(false); // the walk-in selects the stage
        engine::Button* b = tile->BTN_CHOOSE.Get();
        if (!b) continue;
        // Setup calls this on each visit while the tiles persist. Without clearing, handlers would
        // pile up and one click would choose the stage several times.
        b->onClick.Clear();
        // The index is copied into the handler, because the loop variable is gone when the click
        // arrives.
        b->onClick.Subscribe([this, index = int(i)] {
            PlayMenuSound(MenuSoundIndex::CHOOSE);
            OnChooseStage(index);
        });
    }
}

void BossView::ScrollToFighter() {
    engine::ScrollRect* scroll = ScrollListRoot.Get();
    if (!scroll || currentWarrior >= int(ItemUIList.size()) || !ItemUIList[currentWarrior]) return;
    // Ownership sorting may have moved the tile, so its place on screen is read here instead of
    // using currentWarrior.
    const int s = ItemUIList[currentWarrior]->gameObject().transform().GetSiblingIndex();
    const float to = FighterScrollY(s, int(ItemUIList.size()));
    engine::Tween::Float(
        scroll, [scroll] { return scroll->normalizedPosition().y; },
        [scroll](float y) {
            scroll->SetNormalizedPosition({scroll->normalizedPosition().x, y});
        },
        to, SCROLL_SECONDS);
}

void BossView::Refresh() {
    // A fighter bought through the unlock offer becomes choosable at once.
    CheckUnlockData();
}

bool BossView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::BOSS);
    return true;
}

void BossView::WalkedIn() {
    // Done before the stage count is checked, so the fighter's portrait and name appear even if
    // there are no stages.
    OnChooseFighter(currentWarrior);
    GameManager* gm = GameManager::I();
    const int m = int(mapList.size());
    if (m == 0) return;
    // The stage of the last boss fight is offered again; a first visit (or a stage id past the list) draws
    // one.
    if (gm->map_id > 0 && gm->map_id <= m) {
        // Stage ids count from 1 and list positions from 0: map_id 3 selects mapList[2]. This
        // holds as long as the ids in the map table run 1, 2, 3 in table order.
        currentMap = gm->map_id - 1;
    } else {
        currentMap = engine::Random::Range(0, m);
        // The drawn stage is stored at once, so coming back to this page offers the same stage
        // even if no fight took place.
        gm->map_id = currentMap + 1;
    }
    // currentMap has just been overwritten, so OnChooseStage cannot deselect the tile of an
    // earlier visit; CheckMapData already did that during Setup.
    OnChooseStage(currentMap);
}

void BossView::OnSelectFighterUI(CharacterItem& tile) {
    if (tile.isReady) {
        OnChooseFighter(tile.fighterId);
        return;
    }
    // OnChooseFighter checks the position itself, but this path reads the record directly and
    // needs its own check.
    if (tile.fighterId < 0 || tile.fighterId >= int(fighterDataList.size())) return;
    const ConfigWarriorRecord& row = fighterDataList[tile.fighterId];
    DialogManager::Show(DialogIndex::UnlockWarriorDialog,
                        std::make_shared<UnlockDialogParams>("Unlock", row.unlock_price, row.id));
}

void BossView::OnChooseFighter(int position) {
    if (position < 0 || position >= int(ItemUIList.size())) return;
    const ConfigWarriorRecord& row = fighterDataList[position];
    SetSprite(PLAYER_AVATAR, UI2DManager::I()->GetAvatar(row.avatar));
    SetText(LBL_PLAYER_NAME, row.name);
    // Resetting the old tile before marking the new one keeps the mark when the same fighter is
    // chosen again.
    if (currentWarrior >= 0 && currentWarrior < int(ItemUIList.size()) && ItemUIList[currentWarrior])
        ItemUIList[currentWarrior]->ResetChoosed();
    if (CharacterItem* tile = ItemUIList[position].Get()) tile->SetChoosed(true, true);
    currentWarrior = position;
}

void BossView::OnChooseStage(int index) {
    const int m = int(mapList.size());
    if (index < 0 || index >= m) return;
    // The old stage is deselected first for the same reason: choosing the current stage again must
    // leave it selected.
    if (currentMap >= 0 && currentMap < m && mapList[currentMap]) mapList[currentMap]->SetChoosed(false);
    if (mapList[index]) mapList[index]->SetChoosed(true);
    currentMap = index;
    if (engine::ScrollRect* scroll = mapScrollRect.Get()) {
        engine::Tween::Float(
            scroll, [scroll] { return scroll->normalizedPosition().x; },
            [scroll](float x) {
                scroll->SetNormalizedPosition({x, scroll->normalizedPosition().y});
            },
            StageScrollX(index, m), SCROLL_SECONDS);
    }
}

void BossView::OnDone() {
    if (!haveNextBoss) {
        PlayMenuSound(MenuSoundIndex::CLICK);
        DialogManager::Show(DialogIndex::MessageDialog,
                            std::make_shared<MessageDialogParams>("Boss", "This boss haven't open yet!!"));
        return;
    }
    // An empty fighter list leaves currentWarrior at 0, which this test turns away before the list
    // is indexed.
    if (currentWarrior < 0 || currentWarrior >= int(fighterDataList.size())) return;
    DataManager* data = DataManager::I();
    data->saveData.lastHeroChoose = currentWarrior;
    data->SetDirty();
    PlayMenuSound(MenuSoundIndex::JOIN_GAME);
    GameManager* gm = GameManager::I();
    auto maps = ConfigDataManager::configBattleMap;
    // The id comes from the table record, not from the position. If no valid stage is selected,
    // map_id keeps its earlier value.
    if (maps && currentMap >= 0 && currentMap < maps->Count()) gm->map_id = maps->records[currentMap].id;
    // Fighter and stage are both stored on GameManager before OnPlay is called.
    gm->player_id = fighterDataList[currentWarrior].id;
    gm->OnPlay();
}

void BossView::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    ViewManager::SwitchView(ViewIndex::SelectModeView);
}

void BossView::OnShop() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GlobalData::char_id = 0;
    ViewManager::SwitchView(ViewIndex::ShopView);
}

void BossView::DeclareFields(engine::FieldBuilder<BossView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("ScrollListRoot", &BossView::ScrollListRoot)
        .Field("mapScrollRect", &BossView::mapScrollRect)
        .Field("warriorListContent", &BossView::warriorListContent)
        .Field("characterItem", &BossView::characterItem)
        .Field("mapListContent", &BossView::mapListContent)
        .Field("mapItem", &BossView::mapItem)
        .Field("PLAYER_AVATAR", &BossView::PLAYER_AVATAR)
        .Field("LBL_REWARD", &BossView::LBL_REWARD)
        .Field("LBL_BOSS_HP", &BossView::LBL_BOSS_HP)
        .Field("BOSS_HP", &BossView::BOSS_HP)
        .Field("BOSS_AVATAR", &BossView::BOSS_AVATAR)
        .Field("warriorAvatarPack", &BossView::warriorAvatarPack)
        .Field("mapImagePack", &BossView::mapImagePack)
        .Field("LBL_MONEY", &BossView::LBL_MONEY)
        .Field("LBL_BOSS_NAME", &BossView::LBL_BOSS_NAME)
        .Field("LBL_BOSS_RANK", &BossView::LBL_BOSS_RANK)
        .Field("LBL_BOSS_LEVEL", &BossView::LBL_BOSS_LEVEL)
        .Field("LBL_PLAYER_NAME", &BossView::LBL_PLAYER_NAME)
        .Field("OBJ_LADDER_END", &BossView::OBJ_LADDER_END);
}

} // namespace vaeloria
