// The boss and challenge ladders and the boost page on the real booted game: what each card shows, the
// ends of both ladders, and the fights they start.
#include <gtest/gtest.h>

#include "engine/platform/HouseAdServer.h"
#include "engine/widgets/Button.h"
#include "game/battle/InGameManager.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/fighter/BaseCharacter.h"
#include "game/services/HouseAdScreen.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/GameManager.h"
#include "game/ui/screens/BossView.h"
#include "game/ui/screens/ChallengesView.h"
#include "game/ui/screens/CharacterItem.h"
#include "game/ui/screens/MessageDialog.h"
#include "game/ui/screens/PrepareFightView.h"
#include "game/ui/screens/StageItem.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using vaeloria::testing::MenuGame;

namespace {
std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->text() : "<none>";
}
// An unbound object counts as hidden.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}
// Null until the battle scene is live and the fighter exists, which lets the tests poll it with
// StepUntil. The pointer is fetched again after the wait.
BaseCharacter* BattleFighter(bool player) {
    InGameManager* m = InGameManager::Live();
    if (!m) return nullptr;
    return player ? m->playerP1.Get() : m->npcP2.Get();
}
// The open message box's title and text; empty when none is on top.
std::pair<std::string, std::string> TopMessage() {
    auto* box = dynamic_cast<MessageDialog*>(DialogManager::I()->TopDialog());
    if (!box) return {};
    return {TextOf(box->title), TextOf(box->msg)};
}
// The first boss's health set for a test, put back afterwards (the tables live for the whole run).
struct BossHealth {
    // Must stay declared before saved, because saved is initialised by reading row->hp. The row is
    // dereferenced unchecked, so the boss table has to be loaded first; tests therefore create
    // this after MenuGame.
    ConfigBossRecord* row;
    int saved;
    explicit BossHealth(int hp)
        : row(const_cast<ConfigBossRecord*>(ConfigDataManager::configBoss->GetRecord(0))), saved(row->hp) {
        row->hp = hp;
    }
    // Runs also when a failed ASSERT leaves the test early, so the changed health does not leak
    // into later tests.
    ~BossHealth() { row->hp = saved; }
};
// Waits for the first rewarded video to load; `loaded` false then hides it again, as if none had.
void WaitForVideo(MenuGame& g, bool loaded) {
    // A failed ASSERT here returns from this helper only, and the calling test goes on. The flag
    // is cleared after the load has finished, so that this load cannot turn it back on later. The
    // limit of 120 steps is two seconds at 60 steps a second.
    RQ_Interface* ads = RQ_Interface::Current();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(g.StepUntil([ads] { return ads->RewardLoaded; }, 120));
    ads->RewardLoaded = loaded;
}
} // namespace

// Follows one number through save, card and battle. UpdateBossDamged takes the health that is left
// and stores the damage: 5000 - 3200 = 1800. The card turns it back into 5000 - 1800 = 3200 and a
// bar of 3200 / 5000 = 0.64, and the next fight starts the boss at 3200 of 5000.
TEST(BossViewTest, ADamagedBossShowsWhatIsLeftAndTheNextFightStartsItThere) {
    MenuGame g;
    BossHealth health(5000);
    DataManager* data = DataManager::I();
    data->saveData.bossData = BossData(0, 0);
    data->UpdateBossDamged(3200); // the boss won the last attempt with 3200 left
    EXPECT_EQ(data->saveData.bossData.bossDamaged, 1800);

    GameManager* gm = GameManager::I();
    gm->gameMode = GameMode::BOSS;
    // Zero stands for no stage chosen yet, which makes the view draw one as it opens.
    gm->map_id = 0;
    ASSERT_TRUE(g.Open(ViewIndex::BossView));
    auto* v = g.ViewOf<BossView>(ViewIndex::BossView);
    EXPECT_EQ(TextOf(v->LBL_BOSS_HP), "3200/5000");
    EXPECT_FLOAT_EQ(v->BOSS_HP->fillAmount, 0.64f);
    EXPECT_EQ(TextOf(v->LBL_REWARD), "x2000");
    const ConfigWarriorRecord* boss = ConfigDataManager::configWarrior->GetRecord(15100000);
    EXPECT_EQ(v->BOSS_AVATAR->sprite, "sprites/avatars/" + boss->avatar + ".svg");
    EXPECT_EQ(TextOf(v->LBL_BOSS_NAME), boss->name);
    EXPECT_EQ(TextOf(v->LBL_BOSS_RANK), "BOSS 1 OF 6");
    EXPECT_FALSE(Shown(v->OBJ_LADDER_END));
    EXPECT_TRUE(v->haveNextBoss);

    // A first visit draws a stage and stores it; the player picks another stage and a fighter.
    EXPECT_GE(gm->map_id, 1);
    // map_id counts from 1 here while currentMap is an index from 0, hence the + 1.
    EXPECT_EQ(gm->map_id, v->currentMap + 1);
    // The argument is an index into the stage list, so 2 is the third stage. Its own id is looked
    // up further down and compared with what the battle received.
    v->OnChooseStage(2);
    EXPECT_TRUE(Shown(v->mapList[2]->CHOOOSED));
    for (size_t i = 0; i < v->mapList.size(); ++i)
        EXPECT_EQ(Shown(v->mapList[i]->CHOOOSED), i == 2) << "stage " << i;
    // Looks for an owned fighter other than the one already chosen, so that the click has a
    // visible effect. The loop does not stop at the first hit; the last match wins. The assertion
    // after it keeps -1 from being used as an index.
    int chosen = -1;
    for (size_t i = 0; i < v->ItemUIList.size(); ++i)
        if (v->ItemUIList[i]->isReady && int(i) != v->currentWarrior) chosen = int(i);
    ASSERT_GE(chosen, 0);
    v->ItemUIList[chosen]->BTN_CHOOSE->Click();
    EXPECT_EQ(v->currentWarrior, chosen);
    EXPECT_TRUE(Shown(v->ItemUIList[chosen]->P1_CHOOOSED));
    EXPECT_FALSE(v->ItemUIList[chosen]->BTN_CHOOSE->interactable) << "the chosen tile is not tapped again";

    // Both ids are copied before OnDone because v must not be read once the battle has replaced
    // the menus.
    const int chosenId = v->fighterDataList[chosen].id;
    const int stageId = ConfigDataManager::configBattleMap->records[2].id;
    v->OnDone(); // the menus (and this view) are gone once the battle has loaded
    // Loading the battle takes many frames; 1200 steps allow it twenty seconds of game time.
    ASSERT_TRUE(g.StepUntil([] { return BattleFighter(false) != nullptr; }, 1200));
    BaseCharacter* npc = BattleFighter(false);
    EXPECT_EQ(npc->HP(), 3200) << "the damage of the lost attempt stays dealt";
    EXPECT_EQ(npc->maxHP.Get(), 5000);
    EXPECT_EQ(gm->npc_id, 15100000);
    EXPECT_EQ(gm->player_id, chosenId);
    EXPECT_EQ(gm->map_id, stageId) << "the stage's own id";
    // The save remembers the position in the fighter list, unlike player_id, which holds the
    // fighter's own id.
    EXPECT_EQ(data->saveData.lastHeroChoose, chosen);
}

TEST(BossViewTest, TheFighterListPutsOwnedFightersFirstAndALockedOneOpensTheUnlockOffer) {
    MenuGame g;
    GameManager::I()->gameMode = GameMode::BOSS;
    ASSERT_TRUE(g.Open(ViewIndex::BossView));
    auto* v = g.ViewOf<BossView>(ViewIndex::BossView);
    // Fighters marked COMMING_SOON get no tile, so they are taken off the expected count.
    int comingSoon = 0;
    for (const auto& r : ConfigDataManager::configWarrior->records)
        comingSoon += r.price_type == PriceType::COMMING_SOON ? 1 : 0;
    ASSERT_EQ(int(v->ItemUIList.size()), ConfigDataManager::configWarrior->Count() - comingSoon);
    int owned = 0;
    for (const auto& tile : v->ItemUIList)
        owned += tile->isReady ? 1 : 0;
    // At least one owned and one locked fighter are required; with only one kind the order check
    // below would pass without testing anything.
    ASSERT_GT(owned, 0);
    ASSERT_LT(owned, int(v->ItemUIList.size()));
    CharacterItem* locked = nullptr;
    for (size_t i = 0; i < v->ItemUIList.size(); ++i) {
        CharacterItem* tile = v->ItemUIList[i].Get();
        // ItemUIList keeps its own order, while the order on screen is the sibling index. With
        // three owned fighters, siblings 0 to 2 must be the ready tiles and the rest locked,
        // wherever they stand in the list.
        const int sibling = tile->gameObject().transform().GetSiblingIndex();
        EXPECT_EQ(sibling < owned, tile->isReady) << "tile " << i << " at " << sibling;
        EXPECT_EQ(Shown(tile->OBJ_LOCK), !tile->isReady);
        if (!tile->isReady && !locked) locked = tile;
    }
    ASSERT_NE(locked, nullptr);
    const int before = v->currentWarrior;
    // The click on a locked tile must reach the tile and open the offer, yet leave the selection
    // where it was.
    locked->BTN_CHOOSE->Click();
    EXPECT_EQ(v->currentWarrior, before) << "a locked fighter is not chosen";
    ASSERT_NE(DialogManager::I()->TopDialog(), nullptr);
    EXPECT_EQ(DialogManager::I()->TopDialog()->dialogID, DialogIndex::UnlockWarriorDialog);
}

TEST(BossViewTest, PastTheLastBossTheCardShowsQuestionMarksAndNoFightStarts) {
    MenuGame g;
    // Boss ids count from 0, so the table's count is the first id past the last boss. With six
    // bosses the last is 5, and 6 means the ladder is finished.
    DataManager::I()->saveData.bossData = BossData(ConfigDataManager::configBoss->Count(), 0);
    GameManager::I()->gameMode = GameMode::BOSS;
    ASSERT_TRUE(g.Open(ViewIndex::BossView));
    auto* v = g.ViewOf<BossView>(ViewIndex::BossView);
    EXPECT_FALSE(v->haveNextBoss);
    EXPECT_EQ(TextOf(v->LBL_BOSS_HP), "????");
    EXPECT_EQ(TextOf(v->LBL_REWARD), "???");
    EXPECT_FLOAT_EQ(v->BOSS_HP->fillAmount, 1.0f);
    EXPECT_EQ(v->BOSS_AVATAR->sprite, "sprites/avatars/random.svg");
    EXPECT_TRUE(Shown(v->OBJ_LADDER_END));
    // Called directly, so the refusal has to come from OnDone itself and not from a disabled
    // button.
    v->OnDone();
    g.Step(30);
    EXPECT_EQ(TopMessage(), std::make_pair(std::string("Boss"), std::string("This boss haven't open yet!!")));
    // Gives a battle that was started by mistake time to load, so that the null check after it
    // means something.
    g.Step(120);
    EXPECT_EQ(InGameManager::Live(), nullptr);
    EXPECT_EQ(DataManager::I()->saveData.bossData.bossID, ConfigDataManager::configBoss->Count());
}

TEST(ChallengesViewTest, TheRungsCardThenTheEndOfTheLadder) {
    MenuGame g;
    GameManager::I()->gameMode = GameMode::CHALLENGES;
    // challengesID counts from 0 while the card counts from 1: id 0 reads "STAGE: 1", and an id
    // equal to the number of rungs reads one more than that number.
    DataManager::I()->saveData.challengesID = 0;
    ASSERT_TRUE(g.Open(ViewIndex::ChallengesView));
    auto* v = g.ViewOf<ChallengesView>(ViewIndex::ChallengesView);
    const ConfigChallengesRecord* rung = ConfigDataManager::configChallenges->GetRecord(0);
    EXPECT_TRUE(v->canPlayChallenges);
    EXPECT_EQ(TextOf(v->LBL_STAGE_NUMBER), "STAGE: 1");
    EXPECT_EQ(TextOf(v->LBL_STAGE_REWARD), "+" + std::to_string(rung->reward));
    EXPECT_EQ(TextOf(v->LBL_CHALLENGE_NAME), rung->name);
    const auto* map = ConfigDataManager::configBattleMap->GetRecord(rung->map_id);
    EXPECT_EQ(v->SPR_MAP->sprite, "sprites/stages/" + map->image + ".svg");
    EXPECT_EQ(TextOf(v->LBL_PLAYER_NAME), ConfigDataManager::configWarrior->GetRecord(rung->player_id)->name);
    EXPECT_EQ(TextOf(v->LBL_ENEMY_NAME), ConfigDataManager::configWarrior->GetRecord(rung->enemy_id)->name);
    EXPECT_FALSE(Shown(v->OBJ_LADDER_END));

    const int rungs = ConfigDataManager::configChallenges->Count();
    DataManager::I()->saveData.challengesID = rungs;
    // The save was changed behind the open page. Leaving and entering again makes the card read
    // it; v stays usable because the view object is kept while another page is shown.
    ASSERT_TRUE(g.Open(ViewIndex::SelectModeView));
    ASSERT_TRUE(g.Open(ViewIndex::ChallengesView));
    EXPECT_FALSE(v->canPlayChallenges);
    EXPECT_EQ(TextOf(v->LBL_STAGE_NUMBER), "STAGE: " + std::to_string(rungs + 1));
    EXPECT_EQ(TextOf(v->LBL_STAGE_REWARD), "????");
    EXPECT_EQ(v->SPR_MAP->sprite, "sprites/stages/" + map->image + ".svg") << "the picture is left as it was";
    EXPECT_TRUE(Shown(v->OBJ_LADDER_END));
    // Pressing fight past the end must bring the message and stay on this page, where a playable
    // rung goes on to PrepareFightView.
    v->OnFight();
    g.Step(30);
    EXPECT_EQ(TopMessage(),
              std::make_pair(std::string("Challenges"), std::string("This Challenges haven't open yet!!")));
    EXPECT_EQ(MenuGame::Shown(), ViewIndex::ChallengesView);
}

// Takes the boost offer through its states in order: no video, offer, video closed early, video
// watched, and then the battle. The order matters, because each step starts from the page and the
// flag that the step before it left behind.
TEST(PrepareFightViewTest, TheBoostTakesAWatchedVideoIsBoughtOnceAndReachesTheFighter) {
    MenuGame g;
    GameManager* gm = GameManager::I();
    gm->gameMode = GameMode::CHALLENGES;
    DataManager::I()->saveData.challengesID = 0;
    WaitForVideo(g, false);
    ASSERT_TRUE(g.Open(ViewIndex::ChallengesView));
    g.ViewOf<ChallengesView>(ViewIndex::ChallengesView)->OnFight();
    ASSERT_TRUE(g.StepUntil([] { return MenuGame::Shown() == ViewIndex::PrepareFightView; }, 60));
    auto* v = g.ViewOf<PrepareFightView>(ViewIndex::PrepareFightView);
    EXPECT_EQ(TextOf(v->BOOST_LBL), PrepareFightView::TEXT_NO_VIDEO);
    EXPECT_FALSE(v->BOOST_BTN->interactable);

    // Back and in again once a video has loaded.
    v->OnBack();
    ASSERT_TRUE(g.StepUntil([] { return MenuGame::Shown() == ViewIndex::ChallengesView; }, 60));
    // The video did load earlier and was only hidden, so setting the flag back is enough to have
    // one to play. The page is opened again after this so that it shows the new state.
    RQ_Interface::Current()->RewardLoaded = true;
    ASSERT_TRUE(g.Open(ViewIndex::PrepareFightView));
    EXPECT_EQ(TextOf(v->BOOST_LBL), PrepareFightView::TEXT_OFFER);
    EXPECT_TRUE(v->BOOST_BTN->interactable);

    // A video closed early buys nothing.
    v->OnUseBoostItem();
    g.Step(60);
    // Sixty steps are one second, short of the video's full length, so this close must not count
    // as watched.
    engine::FindObjectOfType<HouseAdScreen>()->closeButton()->Click();
    g.Step(12);
    EXPECT_FALSE(gm->isUsedBoostItem);
    EXPECT_EQ(TextOf(v->BOOST_LBL), PrepareFightView::TEXT_OFFER);
    EXPECT_TRUE(v->BOOST_BTN->interactable);

    // Watched to the end (once the next video has loaded): boosted, and the offer is gone.
    ASSERT_TRUE(g.StepUntil([] { return RQ_Interface::Current()->RewardLoaded; }, 600));
    v->OnUseBoostItem();
    // Runs a tenth of a second past the video's end, so the close that follows counts as watched.
    g.Step(int((engine::HouseAdServer::VIDEO_SECONDS + 0.1f) * 60));
    engine::FindObjectOfType<HouseAdScreen>()->closeButton()->Click();
    g.Step(12);
    EXPECT_TRUE(gm->isUsedBoostItem);
    EXPECT_EQ(TextOf(v->BOOST_LBL), PrepareFightView::TEXT_POWERED);
    EXPECT_FALSE(v->BOOST_BTN->interactable);
    v->OnUseBoostItem(); // from a key or a script: no second video
    g.Step(12);
    EXPECT_FALSE(RQ_Interface::Current()->isRewardPlaying);

    v->EnterBattle();
    ASSERT_TRUE(g.StepUntil([] { return BattleFighter(true) != nullptr; }, 1200));
    BaseCharacter* p1 = BattleFighter(true);
    // The fighter's level data is asserted first because the next checks read through the pointer.
    ASSERT_NE(p1->levelPowerInfo, nullptr);
    // The boost adds 0.5 damage, and 50 to the speed on both axes. The comparison is with the
    // plain level values, so a boost applied twice would show up as 1.0 and 100.
    EXPECT_FLOAT_EQ(p1->damage_base.Get(), p1->levelPowerInfo->damage + 0.5f) << "boosted once";
    EXPECT_EQ(p1->MoveSpeed(),
              engine::Vector2(p1->levelPowerInfo->speed_x + 50, p1->levelPowerInfo->speed_y + 50));
    BaseCharacter* npc = BattleFighter(false);
    ASSERT_NE(npc->levelPowerInfo, nullptr);
    EXPECT_FLOAT_EQ(npc->damage_base.Get(), npc->levelPowerInfo->damage) << "the boost is the player's alone";
}

TEST(ChallengesViewTest, BackLeavesForTheModesAndDropsAnUnusedBoost) {
    MenuGame g;
    GameManager::I()->gameMode = GameMode::CHALLENGES;
    ASSERT_TRUE(g.Open(ViewIndex::ChallengesView));
    // Set by hand, since no video is needed to test that leaving drops the flag. A flag left on
    // would carry the boost into a later fight.
    GameManager::I()->isUsedBoostItem = true;
    g.ViewOf<ChallengesView>(ViewIndex::ChallengesView)->OnBack();
    EXPECT_TRUE(g.StepUntil([] { return MenuGame::Shown() == ViewIndex::SelectModeView; }, 60));
    EXPECT_FALSE(GameManager::I()->isUsedBoostItem);
}
