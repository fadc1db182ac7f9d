/*
 * Draws the tournament bracket from the data held by TournamentManager and handles the page's
 * buttons. Setup first settles a match left open, then LoadTournamentData places the fighters
 * column by column, or HideAll clears the page when there is no tournament. The view keeps no
 * bracket state of its own, so a handler that changes the tournament calls LoadTournamentData
 * again to bring the page in line. Rounds count from 0, and a fighter's currentRound says how far
 * that fighter has come, while the tournament's currentRound says which round is due.
 */
#include "game/ui/screens/TournamentView.h"

#include "engine/assets/FieldSet.h"
#include "game/data/ConfigDataManager.h"
#include "game/modes/TournamentManager.h"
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
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
// Gives null for an index past the end as well as for an unset reference, so a layout with fewer
// slots than fighters is simply filled as far as it goes.
TournamentItem* Item(const std::vector<engine::Ref<TournamentItem>>& items, size_t i) {
    return i < items.size() ? items[i].Get() : nullptr;
}
// Null when the table is not loaded, so callers need a fallback: NameOf gives an empty name and
// AvatarOf the random portrait.
const ConfigWarriorRecord* Warrior(int id) {
    const auto& table = ConfigDataManager::configWarrior;
    return table ? table->GetRecord(id) : nullptr;
}
std::string NameOf(int id) {
    const ConfigWarriorRecord* r = Warrior(id);
    return r ? r->name : std::string();
}
} // namespace

// The lambdas capture this, so the handlers must not be called after the view is gone.
TournamentView::TournamentView() {
    Handle("OnStartFight", [this] { OnStartFight(); });
    Handle("OnNewTournament", [this] { OnNewTournament(); });
    Handle("OnResetTournament", [this] { OnResetTournament(); });
    Handle("OnFinishTournament", [this] { OnFinishTournament(); });
    Handle("OnBack", [this] { OnBack(); });
    Handle("OnSetting", [this] { OnSetting(); });
    Handle("OnShop", [] {
        PlayMenuSound(MenuSoundIndex::CLICK);
        ViewManager::SwitchView(ViewIndex::ShopView);
    });
}

// Any round outside 0 to 2 is treated as finished. With the name "Rex" the result is "CHAMPION:
// Rex"; a champion without a table row has an empty name and gets plain "CHAMPION".
std::string TournamentView::RoundTitle(int round, const std::string& championName) {
    switch (round) {
    case 0:
        return "FIRST ROUND";
    case 1:
        return "SEMI-FINAL";
    case 2:
        return "FINAL";
    default:
        return championName.empty() ? "CHAMPION" : "CHAMPION: " + championName;
    }
}

std::string TournamentView::AvatarOf(int warriorId) const {
    const ConfigWarriorRecord* r = Warrior(warriorId);
    return Sprite(r ? r->avatar : RANDOM_AVATAR);
}

void TournamentView::Setup(std::shared_ptr<ViewParams>) {
    GameManager* gm = GameManager::I();
    // The request is used up here even when there is no RQ_Interface to show it, so coming back to
    // the page does not ask again unless ShowRating is set to 1 anew.
    if (gm->ShowRating == 1) {
        if (RQ_Interface* rq = RQ_Interface::Current()) rq->ShowRateUsDialog();
        gm->ShowRating = -1;
    }
    TournamentManager* tm = TournamentManager::I();
    SetText(LBL_MONEY, MenuBalanceText());
    if (tm->tournamentData) {
        // A match that was started and never recorded counts as lost.
        tm->CheckMatchFinish();
        // Read after CheckMatchFinish, so that the reward and the bracket drawn next both include
        // a match settled by that call.
        SetText(LBL_REWARD, std::to_string(tm->GetReward()));
        LoadTournamentData();
    } else {
        SetText(LBL_REWARD, "");
        HideAll();
    }
}

bool TournamentView::PreWalkIn() {
    UI2DManager::I()->ShowUI(UI2DManager::UI2D::TOURNAMENT);
    return true;
}

void TournamentView::WalkedIn() {
    // A stored bracket that had to be set aside is told once, here where the new tournament is offered.
    if (auto notice = TournamentManager::I()->TakePendingNotice())
        DialogManager::Show(DialogIndex::MessageDialog,
                            std::make_shared<MessageDialogParams>("Tournament", *notice));
}

// Walks the fighters in list order and puts each one into every column reached so far. i and a
// count the fighters who reached the semi-finals and the final, which packs them without gaps: if
// slots 0, 3, 4 and 7 won the first round, they take semi-final places 0 to 3. The list order must
// therefore stay the bracket order, or winners would be drawn beside the wrong opponents.
void TournamentView::LoadTournamentData() {
    TournamentManager* tm = TournamentManager::I();
    if (!tm->tournamentData) {
        HideAll();
        return;
    }
    const TournamentData& d = *tm->tournamentData;
    const int R = d.currentRound;
    size_t i = 0, a = 0;
    std::string champion;
    for (size_t s = 0; s < d.warriorList.size() && s < size_t(TournamentData::SLOTS); ++s) {
        const TournamentWarriorData& f = d.warriorList[s];
        const std::string spr = AvatarOf(f.warriorID);
        const std::string name = NameOf(f.warriorID);
        if (TournamentItem* it = Item(firstRoundItem, s)) {
            // A fighter still at 0 is greyed only once the tournament has moved past round 0;
            // before that nobody has lost. The marks belong to the round due, so list slots 0 and
            // 1 get them while R is 0, and later the value 2 leaves this column unmarked.
            it->SetData(spr, f.currentRound == 0 && R > 0, R != 0 ? 2 : int(s));
            it->SetName(name);
            // The outgoing line is lit for a fighter who won here; the incoming one is lit because
            // the slot is taken.
            it->SetLines(f.currentRound >= 1, true);
        }
        if (R > 0 && f.currentRound > 0) {
            if (TournamentItem* it = Item(secondRoundItem, i)) {
                // With R at 1, places 0 and 1 carry the P1 and P2 marks. With R at 2, a fighter
                // whose currentRound is still 1 turns grey and the marks move on to the final
                // column.
                it->SetData(spr, f.currentRound == 1 && R > 1, R == 1 ? int(i) : 2);
                it->SetName(name);
                it->SetLines(f.currentRound >= 2, true);
            }
            // Counted even when the slot's widget is missing, so the fighters after it keep their
            // right place and mark.
            ++i;
        }
        if (R > 1 && f.currentRound >= 2) {
            if (TournamentItem* it = Item(finalRoundItem, a)) {
                it->SetData(spr, f.currentRound == 2 && R > 2, R == 2 ? int(a) : 2);
                it->SetName(name);
                it->SetLines(f.currentRound >= 3, true);
            }
            ++a;
        }
        if (f.currentRound == TournamentData::FINISHED) {
            if (TournamentItem* it = championItem.Get()) {
                // Takes the list slot as the player number, so a champion from slot 0 carries the
                // P1 mark.
                it->SetData(spr, false, int(s));
                it->SetName(name);
                it->SetLines(false, true);
            }
            // Set outside the widget test, so the round label can name the champion even without a
            // champion slot.
            champion = name;
        }
    }
    // Slots no fighter has reached yet show the placeholder, their lines dim.
    const std::string unknown = Sprite(RANDOM_AVATAR);
    auto unknownItem = [&](TournamentItem* it) {
        if (!it) return;
        it->SetUnknow(unknown);
        it->SetLines(false, false);
    };
    // R at 0 resets both the semi-final and final columns, R at 1 only the final. This also wipes
    // fighters left from an earlier drawing of the page.
    if (R <= 0)
        for (size_t k = 0; k < secondRoundItem.size(); ++k)
            unknownItem(Item(secondRoundItem, k));
    if (R <= 1)
        for (size_t k = 0; k < finalRoundItem.size(); ++k)
            unknownItem(Item(finalRoundItem, k));
    if (R != TournamentData::FINISHED) unknownItem(championItem.Get());

    const bool finished = R == TournamentData::FINISHED;
    // The start button also stays hidden when the manager gives 0 as the enemy's id, even with
    // rounds left.
    Show(BTN_START_FIGHT, !finished && tm->GetEnemyWarriorID() != 0);
    Show(BTN_NEW_TOURNAMENT, finished);
    Show(BTN_RESET, !finished);
    Show(LINE_GROUP, true);
    SetText(LBL_ROUND, RoundTitle(R, champion));
    Show(OBJ_REWARD, !finished);
    Show(OBJ_NO_BRACKET, false);
}

// Sets the same buttons, line group and panels as the end of LoadTournamentData, with the values
// for no bracket. A new object switched in one of the two needs its counterpart in the other, or
// it keeps its state from the last drawing.
void TournamentView::HideAll() {
    for (auto* list : {&firstRoundItem, &secondRoundItem, &finalRoundItem})
        for (auto& it : *list)
            if (it.Get()) it->Hide();
    if (championItem.Get()) championItem->Hide();
    Show(LINE_GROUP, false);
    Show(BTN_START_FIGHT, false);
    Show(BTN_NEW_TOURNAMENT, true);
    Show(BTN_RESET, false);
    Show(OBJ_REWARD, false);
    Show(OBJ_NO_BRACKET, true);
    SetText(LBL_ROUND, "");
}

// The match is marked as started before the battle is entered, so one that is broken off is
// already on record when Setup next checks for it.
void TournamentView::OnStartFight() {
    PlayMenuSound(MenuSoundIndex::JOIN_GAME);
    TournamentManager* tm = TournamentManager::I();
    GameManager::I()->gameMode = GameMode::TOURNAMENT;
    tm->UpdateMatchStarted();
    // A battle that could not be entered (a fighter missing from the table) was never started.
    if (!GameManager::I()->OnPlay() && tm->tournamentData) {
        // Takes back the mark set by UpdateMatchStarted; left in place, the next Setup would count
        // a battle that never began as a loss.
        tm->tournamentData->startedAMatch = false;
        tm->SetDirty();
    }
}

void TournamentView::OnNewTournament() {
    PlayMenuSound(MenuSoundIndex::CHOOSE);
    ViewManager::SwitchView(ViewIndex::ArcadeView);
}

void TournamentView::OnResetTournament() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    TournamentManager::I()->EndTournament();
    LoadTournamentData();
    ViewManager::SwitchView(ViewIndex::ArcadeView);
}

// Unlike a reset, this stays on the page. The three buttons are set after LoadTournamentData
// because that call sets them too and would overwrite the choice made here.
void TournamentView::OnFinishTournament() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    TournamentManager::I()->EndTournament();
    LoadTournamentData();
    Show(BTN_START_FIGHT, false);
    Show(BTN_NEW_TOURNAMENT, true);
    Show(BTN_RESET, false);
}

void TournamentView::OnBack() {
    PlayMenuSound(MenuSoundIndex::BACK);
    ViewManager::BackEmptyWithView(ViewIndex::SelectModeView);
}

void TournamentView::OnSetting() {
    PlayMenuSound(MenuSoundIndex::CLICK);
    DialogManager::Show(DialogIndex::SettingDialog);
}

void TournamentView::DeclareFields(engine::FieldBuilder<TournamentView>& fields) {
    View::DeclareViewFields(fields);
    fields.Field("LBL_MONEY", &TournamentView::LBL_MONEY)
        .Field("LBL_REWARD", &TournamentView::LBL_REWARD)
        .Field("LBL_ROUND", &TournamentView::LBL_ROUND)
        .Field("OBJ_REWARD", &TournamentView::OBJ_REWARD)
        .Field("OBJ_NO_BRACKET", &TournamentView::OBJ_NO_BRACKET)
        .Field("BTN_START_FIGHT", &TournamentView::BTN_START_FIGHT)
        .Field("BTN_NEW_TOURNAMENT", &TournamentView::BTN_NEW_TOURNAMENT)
        .Field("BTN_RESET", &TournamentView::BTN_RESET)
        .Field("LINE_GROUP", &TournamentView::LINE_GROUP)
        .Field("warriorAvatarPack", &TournamentView::warriorAvatarPack)
        .Field("firstRoundItem", &TournamentView::firstRoundItem)
        .Field("secondRoundItem", &TournamentView::secondRoundItem)
        .Field("finalRoundItem", &TournamentView::finalRoundItem)
        .Field("championItem", &TournamentView::championItem);
}

} // namespace vaeloria
