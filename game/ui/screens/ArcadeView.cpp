/*
 * Lets the player pick a fighter from a tile list and starts a tournament with it. Setup builds
 * the list on the first visit and refreshes balance and ownership on each one; WalkedIn then
 * selects the remembered fighter and scrolls to it. fighterDataList, itemUIList, a tile's
 * fighterId and currentWarrior share one index, the position in the filtered list, which is
 * neither the fighter's id nor the tile's place on screen. OnDone saves that position but hands
 * the record's id to the tournament.
 */
#include "game/ui/screens/ArcadeView.h"

#include "engine/assets/FieldSet.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/GridLayoutGroup.h"
#include "engine/widgets/UIRect.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/GlobalData.h"
#include "game/modes/TournamentManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameManager.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"
#include "game/ui/screens/MenuLinks.h"

namespace vaeloria {

namespace {
constexpr engine::Vector2 TILE_SIZE{140, 140};
constexpr engine::Vector2 TILE_GAP{14, 14};
} // namespace

ArcadeView::ArcadeView() {
    // Handlers are registered under text names, so renaming a method does not change the name it
    // is reached by.
    Handle("OnDone", [this] { OnDone(); });
    Handle("OnBack", [this] { OnBack(); });
    Handle("OnShop", [this] { OnShop(); });
    Handle("OnSetting", [] {
        PlayMenuSound(MenuSoundIndex::CLICK);
        DialogManager::Show(DialogIndex::SettingDialog);
    });
}

// For 1 the text reads "Own 1 more fighter to enter."; for 3 it reads "Own 3 more fighters to
// enter."
std::string ArcadeView::MissingFightersText(int missing) {
    return "A tournament needs seven rivals. Own " + std::to_string(missing) + " more fighter" +
           (missing == 1 ? "" : "s") + " to enter.";
}

engine::ScrollRect* ArcadeView::Scroll() const {
    engine::GameObject* root = warriorListRoot.Get();
    return root ? root->GetComponent<engine::ScrollRect>() : nullptr;
}

void ArcadeView::BuildList() {
    engine::GameObject* content = warriorListContent.Get();
    if (!content) {
        engine::Log::Error("[ArcadeView] no warriorListContent");
        return;
    }
    // The list lays itself out in rows of four and grows with its tiles; the area around it scrolls.
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = TILE_SIZE;
    grid->spacing = TILE_GAP;
    grid->constraint = engine::GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
    grid->constraintCount = TILES_PER_ROW;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PREFERRED_SIZE;
    if (engine::GameObject* root = warriorListRoot.Get(); root && !root->GetComponent<engine::ScrollRect>()) {
        auto* scroll = root->AddComponent<engine::ScrollRect>();
        scroll->content = content->GetComponent<engine::UIRect>();
        scroll->horizontal = false;
    }

    fighterDataList.clear();
    // Fighters marked as coming soon are left out, so a position in this list can differ from the
    // row in the config table. The records are copied, and later lookups use the copies.
    if (const auto& table = ConfigDataManager::configWarrior)
        for (const ConfigWarriorRecord& r : table->records)
            if (r.price_type != PriceType::COMMING_SOON) fighterDataList.push_back(r);
    for (size_t i = 0; i < fighterDataList.size(); ++i) {
        engine::GameObject* tile = engine::Templates::Instantiate(characterItem, &content->transform());
        CharacterItem* item = tile ? tile->GetComponent<CharacterItem>() : nullptr;
        if (!item) {
            engine::Log::Error("[ArcadeView] the tile template '" + characterItem + "' has no CharacterItem");
            // Stopping, rather than skipping one tile, keeps itemUIList[i] in step with
            // fighterDataList[i]. The tile list may then be shorter than the data list, which is
            // why the methods below check against itemUIList's size.
            break;
        }
        tile->name = "Tile_" + fighterDataList[i].avatar;
        tile->transform().localScale = engine::Vector3::one();
        item->Init(int(i), warriorAvatarPack + fighterDataList[i].avatar + ".svg",
                   [this](CharacterItem* it) { OnSelectFighterUI(it); });
        itemUIList.emplace_back(item);
    }
    // The save holds a list position, not an id. The range tests come first so that the ownership
    // test never indexes outside the list; a position that is out of range or not owned falls back
    // to 0.
    currentWarrior = DataManager::I()->saveData.lastHeroChoose;
    if (currentWarrior < 0 || currentWarrior >= int(fighterDataList.size()) ||
        !DataManager::I()->IsUnlockCharacter(fighterDataList[size_t(currentWarrior)].id))
        currentWarrior = 0;
}

void ArcadeView::Setup(std::shared_ptr<ViewParams>) {
    if (engine::Text* t = LBL_MONEY.Get()) t->SetText(MenuBalanceText());
    // The tiles are built once, while the balance above and the ownership below are read again on
    // each visit, since a purchase may have changed them.
    if (!_built) {
        _built = true;
        BuildList();
    }
    CheckUnlockData();
}

// Moves owned tiles to the front in list order. If positions 0, 2 and 5 are owned, their tiles get
// sibling indices 0, 1 and 2 and the locked ones end up behind them. Only the order on screen
// changes; itemUIList keeps its own, so positions stay valid.
void ArcadeView::CheckUnlockData() {
    int placed = 0;
    for (auto& ref : itemUIList) {
        CharacterItem* item = ref.Get();
        if (!item) continue;
        if (DataManager::I()->IsUnlockCharacter(fighterDataList[size_t(item->fighterId)].id)) {
            item->isReady = true;
            item->gameObject().transform().SetSiblingIndex(placed++);
            item->ShowData(2);
        } else {
            item->isReady = false;
            item->ShowData(0);
        }
    }
}

bool ArcadeView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::ARCADE);
    return true;
}

void ArcadeView::WalkedIn() {
    OnChooseFighter(currentWarrior);
    ScrollToChosen();
}

void ArcadeView::ScrollToChosen() {
    engine::ScrollRect* scroll = Scroll();
    CharacterItem* item =
        currentWarrior < int(itemUIList.size()) ? itemUIList[size_t(currentWarrior)].Get() : nullptr;
    int n = int(itemUIList.size());
    // With fewer than two tiles there is nothing to scroll to.
    if (!scroll || !item || n < 2) return;
    // The sibling index is used because CheckUnlockData may have moved the tile away from its list
    // position.
    int s = item->gameObject().transform().GetSiblingIndex();
    int lastRow = (n - 1) / TILES_PER_ROW;
    // Maps the tile's row to a scroll position from 1 (first row) to 0 (last row). With 10 tiles
    // lastRow is 9 / 4 = 2; sibling index 5 is in row 1, giving 1 - 1/2 = 0.5. A single row would
    // divide by zero, so it gets 1.
    float to = lastRow == 0 ? 1.0f : 1.0f - float(s / TILES_PER_ROW) / float(lastRow);
    engine::Tween::Float(
        scroll, [scroll] { return scroll->normalizedPosition().y; },
        [scroll](float y) {
            scroll->SetNormalizedPosition({scroll->normalizedPosition().x, y});
        },
        to, SCROLL_SECONDS);
}

// A locked tile opens the unlock offer with its price and id and leaves the current choice as it
// was.
void ArcadeView::OnSelectFighterUI(CharacterItem* item) {
    if (!item) return;
    if (item->isReady) {
        OnChooseFighter(item->fighterId);
        return;
    }
    const ConfigWarriorRecord& row = fighterDataList[size_t(item->fighterId)];
    DialogManager::Show(DialogIndex::UnlockWarriorDialog,
                        std::make_shared<UnlockDialogParams>("Unlock", row.unlock_price, row.id));
}

void ArcadeView::OnChooseFighter(int position) {
    if (position < 0 || position >= int(itemUIList.size())) return;
    const ConfigWarriorRecord& row = fighterDataList[size_t(position)];
    if (engine::Image* avt = PlayerAVT.Get()) avt->sprite = UI2DManager::I()->GetAvatar(row.avatar);
    if (engine::Text* t = LBL_NAME.Get()) t->SetText(row.name);
    // The old tile is reset before the new one is marked. When both are the same tile, as on the
    // walk-in, the reverse order would leave it unmarked. currentWarrior is updated last because
    // it still names the old tile here.
    if (currentWarrior >= 0 && currentWarrior < int(itemUIList.size()))
        if (CharacterItem* old = itemUIList[size_t(currentWarrior)].Get()) old->ResetChoosed();
    if (CharacterItem* chosen = itemUIList[size_t(position)].Get()) chosen->SetChoosed(true, true);
    currentWarrior = position;
}

void ArcadeView::OnDone() {
    if (GameManager::I()->gameMode != GameMode::TOURNAMENT) return;
    if (currentWarrior < 0 || currentWarrior >= int(fighterDataList.size())) return;
    int id = fighterDataList[size_t(currentWarrior)].id;
    // Refused before anything is drawn or saved: the player is told how many more fighters to own.
    if (int missing = TournamentManager::MissingOpponents(id); missing > 0) {
        PlayMenuSound(MenuSoundIndex::WARNING);
        DialogManager::Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>(
                                                            "Tournament", MissingFightersText(missing)));
        return;
    }
    // Saves the position in the list, as BuildList expects to read it back, whereas
    // StartNewTournament receives the fighter's id.
    DataManager::I()->saveData.lastHeroChoose = currentWarrior;
    DataManager::I()->SetDirty();
    TournamentManager::I()->StartNewTournament(id);
    PlayMenuSound(MenuSoundIndex::CLICK);
    ViewManager::SwitchView(ViewIndex::TournamentView);
}

void ArcadeView::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    // In tournament mode Back leads to the tournament page, in other modes to the mode selection.
    // If that view is on top of the back stack, ViewManager treats the switch as a move back.
    ViewManager::SwitchView(GameManager::I()->gameMode == GameMode::TOURNAMENT ? ViewIndex::TournamentView
                                                                               : ViewIndex::SelectModeView);
}

void ArcadeView::OnShop() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    GlobalData::char_id = 0;
    ViewManager::SwitchView(ViewIndex::ShopView);
}

void ArcadeView::DeclareFields(engine::FieldBuilder<ArcadeView>& fields) {
    // The base view registers its own fields first; the names below are then bound to this class's
    // members.
    View::DeclareViewFields(fields);
    fields.Field("warriorListRoot", &ArcadeView::warriorListRoot)
        .Field("warriorListContent", &ArcadeView::warriorListContent)
        .Field("characterItem", &ArcadeView::characterItem)
        .Field("warriorAvatarPack", &ArcadeView::warriorAvatarPack)
        .Field("PlayerAVT", &ArcadeView::PlayerAVT)
        .Field("LBL_NAME", &ArcadeView::LBL_NAME)
        .Field("LBL_MONEY", &ArcadeView::LBL_MONEY);
}

} // namespace vaeloria
