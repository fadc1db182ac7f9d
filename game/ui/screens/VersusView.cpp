/*
 * Runs the two-step choice of player, rival and stage, then hands the result to GameManager as two
 * fighter ids and a stage number. Setup builds the lists once, sorts the tiles and returns to step
 * one; WalkedIn marks the current fighter and stage through ResetData, so it needs the lists Setup
 * built. Choices of a ready tile end in OnChooseFighter, which fills the player's or the rival's
 * side by currentStep, so a change of step must set currentStep first. Fighters are addressed by
 * position in fighterDataList, which runs parallel to itemUIList and is independent of the tiles'
 * order on screen.
 */
#include "game/ui/screens/VersusView.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldSet.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/UISystem.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/GlobalData.h"
#include "game/services/RQ_Interface.h"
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
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}
std::string Upper(std::string s) {
    // toupper is undefined for negative values, and a plain char may be signed, hence the cast.
    // The conversion goes byte by byte, so it never changes the length of the text.
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// "<pack><name>.svg" when that sprite exists; empty (after one log line naming what is missing) otherwise.
std::string PackSprite(const std::string& pack, const std::string& name, const char* what) {
    std::string path = pack + name + ".svg";
    // The empty name is ruled out first, since it would otherwise look up a file called just
    // "<pack>.svg".
    if (!name.empty() && engine::AssetStore::Exists(path)) return path;
    engine::Log::Warning("[VersusView] no " + std::string(what) + " sprite '" + path + "'");
    return {};
}
bool VideoAllowedToday() {
    RQ_Interface* ads = RQ_Interface::Current();
    // Without a service object the answer is no, so UpdateUI then offers no trial tiles.
    return ads && ads->canRewardView();
}
// The scroll area's position along one axis, tweened.
void ScrollTo(engine::ScrollRect* scroll, bool vertical, float target) {
    if (!scroll) return;
    // A quick second choice can arrive while the last scroll still runs; ending that one keeps two
    // tweens from pulling the same position to different targets.
    engine::Tween::KillTweensOf(scroll);
    // The tween's callbacks hold a Ref and look the widget up at each call, because the scroll
    // area may be gone before the tween ends.
    engine::Ref<engine::ScrollRect> ref(scroll);
    engine::Tween::Float(
        scroll,
        [ref, vertical] {
            engine::ScrollRect* s = ref.Get();
            if (!s) return 0.0f;
            return vertical ? s->normalizedPosition().y : s->normalizedPosition().x;
        },
        [ref, vertical](float v) {
            engine::ScrollRect* s = ref.Get();
            if (!s) return;
            // The whole position is read again and one axis replaced, so the other axis keeps
            // whatever value it has at that moment.
            engine::Vector2 p = s->normalizedPosition();
            (vertical ? p.y : p.x) = v;
            s->SetNormalizedPosition(p);
        },
        target, VersusView::SCROLL_SECONDS);
}
} // namespace

// These handlers capture a plain this and so must not outlive the view. Callbacks given to tweens,
// tiles and dialogs go through a Ref instead.
VersusView::VersusView() {
    Handle("OnDone", [this] { OnDone(); });
    Handle("OnTrialWarrior", [this] { OnTrialWarrior(); });
    Handle("OnResetChoose", [this] { OnResetChoose(); });
    Handle("OnShopSkin", [this] { OnShopSkin(); });
    Handle("OnShop", [this] { OnShopSkin(); }); // the top bar's shop button
    Handle("OnSetting", [this] { OnSetting(); });
    Handle("OnBack", [this] { OnBack(); });
}

// ---------------------------------------------------------------------------------------------------------
// Pure rules
// ---------------------------------------------------------------------------------------------------------
float VersusView::FighterScrollTarget(int s, int n) {
    // Integer division counts the full rows before the last tile: 10 tiles give 9 / 4 = 2 rows
    // below the first, while 4 tiles give 3 / 4 = 0. An empty list also gives 0.
    const int rowsBelowFirst = (n - 1) / TILES_PER_ROW;
    if (rowsBelowFirst <= 0) return 1.0f; // one row: nothing to scroll, stay at the top
    // 1 is the top and 0 the bottom. With n = 10, the tile at s = 5 is on row 5 / 4 = 1, so the
    // target is 1 - 1/2 = 0.5; s = 9 is on row 2 and gives 0.
    return std::clamp(1.0f - float(s / TILES_PER_ROW) / float(rowsBelowFirst), 0.0f, 1.0f);
}

// The strip runs from 0 at the first stage to 1 at the last: index 2 of 5 gives 2 / 4 = 0.5. The
// early return also avoids dividing by zero when there is one stage.
float VersusView::StageScrollTarget(int index, int m) {
    if (m <= 1) return 0.0f;
    return std::clamp(float(index) / float(m - 1), 0.0f, 1.0f);
}

// With player 0 and unlocked {0, 2, 5} the pool is {2, 5}. With unlocked {0} and count 3 it is
// empty after the first loop, and the second fills it with {1, 2}, so the rival may then be a
// fighter the player does not own.
int VersusView::DrawOpponent(int player, const std::vector<int>& unlocked, int count) {
    std::vector<int> pool;
    for (int u : unlocked)
        if (u != player) pool.push_back(u);
    if (pool.empty()) // the player owns only his own fighter: any other fighter of the list
        for (int i = 0; i < count; ++i)
            if (i != player) pool.push_back(i);
    if (pool.empty()) return player; // a list of one: a mirror match
    // The pool's size is passed as the upper bound, which relies on Range leaving that bound out;
    // the same holds for the stage draw in ResetData.
    return pool[size_t(engine::Random::Range(0, int(pool.size())))];
}

// ---------------------------------------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------------------------------------
bool VersusView::Owned(int position) const {
    // An invalid position counts as not owned, so a false result does not prove that the position
    // can be used as an index.
    if (position < 0 || position >= int(fighterDataList.size())) return false;
    return DataManager::I()->IsUnlockCharacter(fighterDataList[size_t(position)].id);
}

// Gives null both for a position outside the list and for a tile that no longer exists, so callers
// need one check for both.
CharacterItem* VersusView::Tile(int position) const {
    if (position < 0 || position >= int(itemUIList.size())) return nullptr;
    return itemUIList[size_t(position)].Get();
}

void VersusView::BuildFighterList() {
    // Set before the table is looked at, so a failed build is not tried again by a later Setup of
    // this view.
    _listBuilt = true;
    fighterDataList.clear();
    itemUIList.clear();
    auto table = ConfigDataManager::configWarrior;
    if (!table) {
        engine::Log::Error("[VersusView] the fighter table is not loaded");
        return;
    }
    // Skipped rows make list positions differ from table rows: if row 3 is coming soon, row 4
    // lands at position 3. Anything that needs the fighter itself must use the record's id.
    for (const ConfigWarriorRecord& row : table->records)
        if (row.price_type != PriceType::COMMING_SOON) fighterDataList.push_back(row);
    engine::Ref<VersusView> self(this);
    for (size_t i = 0; i < fighterDataList.size(); ++i) {
        const ConfigWarriorRecord& row = fighterDataList[i];
        engine::GameObject* go = engine::Templates::Instantiate(characterItem, warriorListContent.Get());
        CharacterItem* tile = go ? go->GetComponent<CharacterItem>() : nullptr;
        if (!tile) {
            engine::Log::Error("[VersusView] '" + characterItem + "' is not a fighter tile template");
            // Cuts the records back to the tiles built so far. Other methods check a position
            // against one list and then index the other, so both must have the same length.
            fighterDataList.resize(i);
            break;
        }
        go->name = "Fighter" + std::to_string(i);
        go->transform().localScale = {1, 1, 1};
        // The tile is given its list position, which comes back as fighterId in OnSelectFighterUI.
        // The callback may run when the view is gone, so it looks the view up first.
        tile->Init(int(i), PackSprite(warriorAvatarPack, row.avatar, "avatar"), [self](CharacterItem* t) {
            if (VersusView* v = self.Get(); v && t) v->OnSelectFighterUI(*t);
        });
        SetText(tile->LBL_NAME, Upper(row.name));
        itemUIList.emplace_back(tile);
    }
    const GameSaveData& save = DataManager::I()->saveData;
    // The save holds a list position, not a fighter id, so it has to be checked against the list
    // just built before anything indexes with it.
    currentP1Warrior = save.lastHeroChoose;
    if (currentP1Warrior < 0 || currentP1Warrior >= int(fighterDataList.size())) {
        // A save from a larger table (or a damaged one): the list opens at its start.
        engine::Log::Warning("[VersusView] the last fighter position " + std::to_string(currentP1Warrior) +
                             " is not in today's list of " + std::to_string(fighterDataList.size()));
        currentP1Warrior = 0;
    } else if (!Owned(currentP1Warrior) &&
               (save.warriorTried || !fighterDataList[size_t(currentP1Warrior)].Trial)) {
        // Neither owned nor today's trial: the list opens at its start instead of on a fighter
        // the player could not take into the fight.
        currentP1Warrior = 0;
    }
}

void VersusView::BuildStageList() {
    _stagesBuilt = true;
    mapList.clear();
    auto table = ConfigDataManager::configBattleMap;
    if (!table) {
        engine::Log::Error("[VersusView] the stage table is not loaded");
        return;
    }
    // One tile is made per row in table order, and the loop stops at the first failure instead of
    // skipping it. That keeps a position in mapList equal to its table row, which OnChooseStage
    // uses for the name and OnDone for map_id.
    for (const ConfigBattleMapRecord& row : table->records) {
        engine::GameObject* go = engine::Templates::Instantiate(mapItem, mapListContent.Get());
        StageItem* tile = go ? go->GetComponent<StageItem>() : nullptr;
        if (!tile) {
            engine::Log::Error("[VersusView] '" + mapItem + "' is not a stage tile template");
            break;
        }
        go->name = "Stage" + std::to_string(mapList.size());
        go->transform().localScale = {1, 1, 1};
        tile->InitItem(PackSprite(mapImagePack, row.image, "stage"));
        SetText(tile->LBL_NAME, Upper(row.name));
        mapList.emplace_back(tile);
    }
}

// Runs at each Setup over tiles that are built once. It leaves no stage marked; ResetData marks
// the current one again through OnChooseStage with init set.
void VersusView::CheckMapData() {
    engine::Ref<VersusView> self(this);
    for (size_t i = 0; i < mapList.size(); ++i) {
        StageItem* tile = mapList[i].Get();
        if (!tile) continue;
        tile->SetChoosed(false);
        engine::Button* button = tile->BTN_CHOOSE.Get();
        if (!button) continue;
        // Without clearing, each further Setup would add one more subscriber and a single click
        // would choose the stage several times.
        button->onClick.Clear();
        button->onClick.Subscribe([self, i] {
            PlayMenuSound(MenuSoundIndex::CHOOSE);
            if (VersusView* v = self.Get()) v->OnChooseStage(int(i), false);
        });
    }
}

// Moves the tile to the next place at the front. It depends on numReady being reset to 0 at the
// start of UpdateUI and on the tiles being placed in the order they should appear.
void VersusView::Place(CharacterItem& tile) {
    tile.transform().SetSiblingIndex(numReady);
    ++numReady;
}

void VersusView::UpdateUI() {
    charUnlockedList.clear();
    charTrialList.clear();
    numReady = 0;
    // Trials need both an available video and an unspent trial in the save. If either is missing,
    // a fighter that is not owned is shown as locked even when its record is marked Trial.
    const bool offerTrials = VideoAllowedToday() && !DataManager::I()->saveData.warriorTried;
    if (!offerTrials) {
        for (size_t i = 0; i < itemUIList.size(); ++i) {
            CharacterItem* tile = itemUIList[i].Get();
            if (!tile) continue;
            tile->isTrial = false;
            if (Owned(int(i))) {
                tile->isReady = true;
                Place(*tile);
                // The display states used here are 2 for an owned fighter, 1 for a trial offer and
                // 0 for a locked one. isReady decides what a tap does, so the two must be changed
                // together.
                tile->ShowData(2);
                charUnlockedList.push_back(int(i));
            } else {
                tile->isReady = false;
                tile->ShowData(0);
            }
        }
        return;
    }
    // Owned tiles take a full pass of their own before any trial is placed. With fighters 0 and 2
    // owned and 3 on trial, five tiles in list order end up as 0, 2, 3, 1, 4.
    for (size_t i = 0; i < itemUIList.size(); ++i) {
        CharacterItem* tile = itemUIList[i].Get();
        if (!tile || !Owned(int(i))) continue;
        tile->isTrial = false;
        tile->isReady = true;
        Place(*tile);
        tile->ShowData(2);
        charUnlockedList.push_back(int(i));
    }
    for (size_t i = 0; i < itemUIList.size(); ++i) {
        CharacterItem* tile = itemUIList[i].Get();
        if (!tile || Owned(int(i))) continue;
        // Trials are for the player's own pick only; while a rival is being chosen such a fighter
        // counts as locked.
        if (fighterDataList[i].Trial && currentStep == ChooseStep::CHOOSE_P1) {
            tile->isTrial = true;
            tile->isReady = true;
            Place(*tile);
            tile->ShowData(1);
            charTrialList.push_back(int(i));
        } else {
            tile->isTrial = false;
            tile->isReady = false;
            tile->ShowData(0);
        }
    }
}

void VersusView::setPositionRoot(bool P1) {
    // The scroll target uses the tile's sibling index, not its list position, because UpdateUI has
    // moved the ready tiles to the front. It must therefore run after UpdateUI.
    CharacterItem* tile = Tile(P1 ? currentP1Warrior : currentP2Warrior);
    if (!tile) return;
    ScrollTo(ScrollListRoot.Get(), true,
             FighterScrollTarget(tile->transform().GetSiblingIndex(), int(itemUIList.size())));
}

// ---------------------------------------------------------------------------------------------------------
// Setting up and walking in
// ---------------------------------------------------------------------------------------------------------
void VersusView::Setup(std::shared_ptr<ViewParams>) {
    GameManager* gm = GameManager::I();
    if (gm->ShowRating == 1) {
        if (RQ_Interface* services = RQ_Interface::Current()) services->ShowRateUsDialog();
        // The request is used up even when there is no service to show the dialog, so it is not
        // repeated on the next visit.
        gm->ShowRating = -1;
    }
    SetText(title_text, gm->gameMode == GameMode::VERSUS ? "VERSUS" : "TRAINING");
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::VERSUS);
    if (_listBuilt) {
        // The old markers are removed while both positions still hold the previous visit's
        // choices; step one starts with no rival marked.
        if (CharacterItem* t = Tile(currentP1Warrior)) t->ResetChoosed();
        if (CharacterItem* t = Tile(currentP2Warrior)) t->ResetChoosed();
    } else {
        BuildFighterList();
    }
    if (!_stagesBuilt) BuildStageList();
    // Must come before UpdateUI, which offers trial tiles only in this step.
    currentStep = ChooseStep::CHOOSE_P1;
    UpdateUI();
    CheckMapData();
    setPositionRoot(true);
    SetText(LBL_MONEY, MenuBalanceText());
    SetRandomRival();
    ShowStep();
}

void VersusView::WalkedIn() {
    ResetData();
}

void VersusView::ResetData() {
    if (!fighterDataList.empty()) {
        // The trial button is wanted only while the fighter is neither owned nor already paid for
        // by a watched video. Indexing without a check is fine here because BuildFighterList
        // brought the position into range and OnChooseFighter accepts only positions that have a
        // tile.
        const bool isTrial =
            !Owned(currentP1Warrior) && fighterDataList[size_t(currentP1Warrior)].Trial && !rewared;
        OnChooseFighter(currentP1Warrior, isTrial);
    }
    GameManager* gm = GameManager::I();
    const int m = int(mapList.size());
    if (m > 0) {
        // map_id counts from 1 and 0 means no stage yet, so with 6 stages 1 to 6 are valid and a 7
        // is turned into 0 and drawn anew.
        if (gm->map_id != 0 && (gm->map_id < 1 || gm->map_id > m)) {
            engine::Log::Warning("[VersusView] stage " + std::to_string(gm->map_id) +
                                 " is not in the stage table; a random one is drawn");
            gm->map_id = 0;
        }
        if (gm->map_id != 0) {
            currentMap = gm->map_id - 1;
        } else {
            currentMap = engine::Random::Range(0, m);
            // The drawn stage is written back, so a later pass through here finds it and keeps it
            // unless map_id was changed in between.
            gm->map_id = currentMap + 1;
        }
        // currentMap already equals the index at this point, so only the init flag makes
        // OnChooseStage mark the tile.
        OnChooseStage(currentMap, true);
    }
    // The lists' sizes are final now: lay them out once more and stop the fitting.
    engine::Engine::Current().Service<engine::UISystem>().UpdateLayout();
    for (const auto& content : {warriorListContent, mapListContent})
        if (engine::Transform* t = content.Get())
            if (auto* fitter = t->gameObject().GetComponent<engine::ContentSizeFitter>())
                fitter->SetEnabled(false);
}

void VersusView::SetRandomRival() {
    if (engine::Image* img = npc_avt.Get()) {
        std::string random = UI2DManager::I()->GetAvatar("random");
        // If the placeholder sprite is missing, the previous picture stays in place.
        if (!random.empty()) img->sprite = random;
    }
    SetText(npc_name, "???");
}

// Sets only what depends on the step alone. Whether the next or the trial button shows depends on
// the chosen fighter and is left to OnChooseFighter.
void VersusView::ShowStep() {
    const bool p1 = currentStep == ChooseStep::CHOOSE_P1;
    SetText(next_text, p1 ? "NEXT" : "PLAY");
    SetActive(btn_Undo, !p1);
    SetText(hint_text, p1 ? "PICK YOUR FIGHTER" : "PICK YOUR RIVAL AND THE STAGE");
}

void VersusView::ShowAvatar(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Text>& name,
                            int position) const {
    // Does no range check of its own; OnChooseFighter calls it only after Tile has accepted the
    // position.
    const ConfigWarriorRecord& row = fighterDataList[size_t(position)];
    if (engine::Image* img = image.Get()) {
        std::string sprite = UI2DManager::I()->GetAvatar(row.avatar);
        if (sprite.empty()) sprite = UI2DManager::I()->GetAvatar("random");
        img->sprite = sprite;
    }
    SetText(name, Upper(row.name));
}

// ---------------------------------------------------------------------------------------------------------
// Choosing
// ---------------------------------------------------------------------------------------------------------
void VersusView::OnChooseStage(int index, bool init) {
    const int m = int(mapList.size());
    if (index < 0 || index >= m) return;
    // Choosing the current stage again leaves the markers alone but still refreshes the name and
    // scrolls the stage back into view.
    if (index != currentMap || init) {
        if (currentMap >= 0 && currentMap < m)
            if (StageItem* old = mapList[size_t(currentMap)].Get()) old->SetChoosed(false);
        if (StageItem* tile = mapList[size_t(index)].Get()) tile->SetChoosed(true);
        currentMap = index;
    }
    if (auto table = ConfigDataManager::configBattleMap; table && index < int(table->records.size()))
        SetText(stage_name, Upper(table->records[size_t(index)].name));
    ScrollTo(mapScrollRect.Get(), false, StageScrollTarget(index, m));
}

void VersusView::OnChooseFighter(int index, bool isTrial) {
    CharacterItem* tile = Tile(index);
    if (!tile) return;
    // Exactly one of the two buttons is active: a trial fighter has to go through the video before
    // the choice can move on.
    SetActive(btn_trial, isTrial);
    SetActive(btn_next, !isTrial);
    if (currentStep == ChooseStep::CHOOSE_P1) {
        ShowAvatar(player_avt, player_name, index);
        // The old marker goes before the new one is set. In the other order, choosing the same
        // fighter again would wipe the marker just placed.
        if (CharacterItem* old = Tile(currentP1Warrior)) old->ResetChoosed();
        tile->SetChoosed(true, true);
        currentP1Warrior = index;
    } else {
        ShowAvatar(npc_avt, npc_name, index);
        // When both sides share a tile, resetting it would also remove the player's marker.
        if (currentP2Warrior != currentP1Warrior)
            if (CharacterItem* old = Tile(currentP2Warrior)) old->ResetChoosed();
        tile->SetChoosed(true, false);
        // A mirror match (a list of one) keeps the player's marker on the shared tile.
        if (index == currentP1Warrior) SetActive(tile->P1_CHOOOSED, true);
        currentP2Warrior = index;
    }
}

void VersusView::OnSelectFighterUI(CharacterItem& tile) {
    // A ready tile is chosen at once, and after a watched video a trial tile counts like an owned
    // one. A tile that is not ready leads to the purchase dialog instead and leaves the current
    // choice as it is.
    if (tile.isReady) {
        OnChooseFighter(tile.fighterId, tile.isTrial && !rewared);
        return;
    }
    if (tile.fighterId < 0 || tile.fighterId >= int(fighterDataList.size())) return;
    // fighterId serves as a list position here, while the dialog gets the record's own id.
    const ConfigWarriorRecord& row = fighterDataList[size_t(tile.fighterId)];
    DialogManager::Show(DialogIndex::UnlockWarriorDialog,
                        std::make_shared<UnlockDialogParams>("Unlock", row.unlock_price, row.id));
}

void VersusView::OnDone() {
    if (fighterDataList.empty()) {
        engine::Log::Error("[VersusView] no fighter to choose: the fighter list is empty");
        return;
    }
    if (currentStep == ChooseStep::CHOOSE_P1) {
        PlayMenuSound(MenuSoundIndex::CLICK);
        currentStep = ChooseStep::CHOOSE_P2;
        ShowStep();
        // Drawn before the scroll below, which reads currentP2Warrior, and only from fighters the
        // player owns, so trial fighters are not in the first pool.
        currentP2Warrior = DrawOpponent(currentP1Warrior, charUnlockedList, int(fighterDataList.size()));
        setPositionRoot(false);
        // Trial tiles turn locked for step two, including the one the player may have just taken,
        // so a tap on them cannot make them the rival. charTrialList is kept, as OnResetChoose
        // needs it to bring them back.
        for (int i : charTrialList)
            if (CharacterItem* t = Tile(i)) {
                t->isReady = false;
                t->ShowData(0);
            }
        OnChooseFighter(currentP2Warrior, false);
        return;
    }
    // Without this check an empty table would still send map_id 1, a stage that does not exist.
    if (mapList.empty()) {
        engine::Log::Error("[VersusView] no stage to fight on: the stage table is empty");
        return;
    }
    DataManager* dm = DataManager::I();
    // Only here is the pick written to the save; leaving the screen earlier keeps the former one.
    // A trial fighter may be stored too, and BuildFighterList falls back to position 0 if it can
    // no longer be played.
    dm->saveData.lastHeroChoose = currentP1Warrior;
    dm->SetDirty();
    PlayMenuSound(MenuSoundIndex::JOIN_GAME);
    GameManager* gm = GameManager::I();
    // Position to number: currentMap 0 is stage 1. The stage and both ids have to be in place
    // before OnPlay is called.
    gm->map_id = currentMap + 1;
    gm->player_id = fighterDataList[size_t(currentP1Warrior)].id;
    gm->npc_id = fighterDataList[size_t(currentP2Warrior)].id;
    // A refused set-up (logged) stays here and does not spend the day's trial.
    if (gm->OnPlay() && rewared) dm->UpdateTriedWarrior();
}

void VersusView::OnResetChoose() {
    if (currentStep != ChooseStep::CHOOSE_P2) return;
    PlayMenuSound(MenuSoundIndex::CLICK);
    // Set before OnChooseFighter below, which would otherwise put the player's fighter on the
    // rival's side.
    currentStep = ChooseStep::CHOOSE_P1;
    if (currentP2Warrior != currentP1Warrior)
        if (CharacterItem* t = Tile(currentP2Warrior)) t->ResetChoosed();
    // False, because this fighter already got past step one, by the next button or by a watched
    // video, and needs no trial button again.
    OnChooseFighter(currentP1Warrior, false);
    for (int i : charTrialList)
        if (CharacterItem* t = Tile(i)) {
            t->isTrial = true;
            t->isReady = true;
            t->ShowData(1);
        }
    SetRandomRival();
    ShowStep();
    setPositionRoot(true);
}

void VersusView::OnTrialWarrior() {
    RQ_Interface* ads = RQ_Interface::Current();
    // Asked again at the click, since the video may have become unavailable after UpdateUI drew
    // the tiles.
    if (!ads || !ads->canRewardView()) {
        PlayMenuSound(MenuSoundIndex::WARNING);
        DialogManager::Show(DialogIndex::MessageDialog,
                            std::make_shared<MessageDialogParams>(
                                "Reward Failed", "Reward Ads not Available. Come back tomorrow!"));
        return;
    }
    engine::Ref<VersusView> self(this);
    DialogManager::Show(
        DialogIndex::YesNoDialog,
        std::make_shared<YesNoDialogParams>("Trial", "Show ADS to try this fighter!", [self](bool yes) {
            if (!yes) return;
            // The answer comes at a later time, so the service is fetched anew instead of being
            // kept from the check above.
            RQ_Interface* services = RQ_Interface::Current();
            if (!services) return;
            services->Reward_Show([self](bool watched) {
                VersusView* v = self.Get();
                if (!v) return;
                if (watched) {
                    v->rewared = true;
                    // A completed video moves on to step two as the next button would. rewared is
                    // set first, so that OnDone can later record the trial as used.
                    v->OnDone();
                } else {
                    DialogManager::Show(DialogIndex::MessageDialog,
                                        std::make_shared<MessageDialogParams>(
                                            "Not Complete", "Videos Ads not Complete! Plese Try Again!"));
                }
            });
        }));
}

void VersusView::OnShopSkin() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    // Set before the switch, so whatever SwitchView runs already sees 0.
    GlobalData::char_id = 0;
    ViewManager::SwitchView(ViewIndex::ShopView);
}

void VersusView::OnSetting() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::SettingDialog);
}

void VersusView::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    ViewManager::BackEmptyWithView(ViewIndex::SelectModeView);
}

// Declares the inherited fields first, then the widgets, template paths and sprite folders. The
// state of the selection, such as currentStep or the chosen positions, is not declared and starts
// from the header's defaults.
void VersusView::DeclareFields(engine::FieldBuilder<VersusView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("ScrollListRoot", &VersusView::ScrollListRoot)
        .Field("mapScrollRect", &VersusView::mapScrollRect)
        .Field("warriorListContent", &VersusView::warriorListContent)
        .Field("characterItem", &VersusView::characterItem)
        .Field("mapListContent", &VersusView::mapListContent)
        .Field("mapItem", &VersusView::mapItem)
        .Field("btn_next", &VersusView::btn_next)
        .Field("btn_trial", &VersusView::btn_trial)
        .Field("btn_Undo", &VersusView::btn_Undo)
        .Field("title_text", &VersusView::title_text)
        .Field("next_text", &VersusView::next_text)
        .Field("LBL_MONEY", &VersusView::LBL_MONEY)
        .Field("hint_text", &VersusView::hint_text)
        .Field("player_name", &VersusView::player_name)
        .Field("npc_name", &VersusView::npc_name)
        .Field("stage_name", &VersusView::stage_name)
        .Field("warriorAvatarPack", &VersusView::warriorAvatarPack)
        .Field("mapImagePack", &VersusView::mapImagePack)
        .Field("player_avt", &VersusView::player_avt)
        .Field("npc_avt", &VersusView::npc_avt);
}

} // namespace vaeloria
