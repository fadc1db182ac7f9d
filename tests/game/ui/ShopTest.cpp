// The fighter shop, the unlock offer and notice, and the free-unlock presentation on the shipped templates,
// in the real booted game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/frame/GlobalData.h"
#include "game/ui/GameManager.h"
#include "game/ui/screens/MenuLinks.h"
#include "game/ui/screens/ShopView.h"
#include "game/ui/screens/UnlockFighterView.h"
#include "game/ui/screens/UnlockWarriorDialog.h"
#include "game/ui/screens/UnlockedWarriorDialog.h"
#include "game/ui/screens/YesNoDialog.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using vaeloria::testing::MenuGame;

namespace {

// Ids of rows in the warrior table. Juno, Kael Ascended and Lyra are locked for a new player and
// can be bought, while VEIL must not be among the fighters for sale.
constexpr int JUNO = 19000000, KAEL_ASCENDED = 11100000, LYRA = 21000000, VEIL = 40000000;

// A missing label yields a text that matches no expected one, so the test fails with a readable
// message instead of crashing.
std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->text() : "<none>";
}
bool Owned(int id) {
    return DataManager::I()->IsUnlockCharacter(id);
}
// False for a missing object as well as for a hidden one. It reads the object's own flag, so a
// hidden parent goes unnoticed.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}
// Gives a pointer into the table itself, so a price written through it changes the table for all
// its readers. An id without a row gives null.
ConfigWarriorRecord* Row(int id) {
    for (auto& r : ConfigDataManager::configWarrior->records)
        if (r.id == id) return &r;
    return nullptr;
}

// Each game starts from a new player's save, whatever earlier tests of this process bought or were given.
struct NewPlayer {
    NewPlayer() {
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
    }
    // The store's writer must be idle before the process ends (it hashes with libcrypto, torn down at exit).
    ~NewPlayer() { DataManager::FlushSaves(); }
};

// The order of the bases matters: NewPlayer is built first, so the old save is gone before the
// game starts, and it is destroyed last, so the saves are flushed after the game has been taken
// down.
struct Shop : NewPlayer, MenuGame {
    ShopView* shop = nullptr;
    // Opens the shop the way its buttons do (GlobalData::char_id = 0 first) from `from`.
    void OpenFrom(ViewIndex from, int charId = 0) {
        // The menu is taken to be on screen already, as it is after the start of the game, so a
        // caller that passes MenuView must be there.
        if (from != ViewIndex::MenuView) {
            ASSERT_TRUE(Open(from));
        }
        // The shop reads char_id when it opens: 0 asks for no one and the first fighter is
        // selected, while an id opens the shop on that fighter. It is set after the move to
        // `from`, so nothing on the way can change it.
        GlobalData::char_id = charId;
        ASSERT_TRUE(Open(ViewIndex::ShopView));
        shop = ViewOf<ShopView>(ViewIndex::ShopView);
        ASSERT_NE(shop, nullptr);
    }
    // The selected index counts within fighterDataList and is not a warrior id. With no valid
    // selection, at() throws instead of reading past the end.
    int SelectedId() const { return shop->fighterDataList.at(shop->currentChoosedIndex).id; }
    // Read from the tiles rather than from the data behind them, so it tells what the player is
    // offered. The extra tile for fighters still to come is not in shopItemList.
    std::vector<int> ForSale() const {
        std::vector<int> ids;
        for (const auto& item : shop->shopItemList)
            ids.push_back(item->warriorId);
        return ids;
    }
};

} // namespace

TEST(ShopTest, ListsTheLockedFightersInTableOrderAndSelectsTheFirst) {
    Shop g;
    g.OpenFrom(ViewIndex::MenuView);
    // Worked out from the table and the save by the shop's own rule, so the test keeps its meaning
    // when rows are added or moved. The steps below use tiles 0 to 2, so at least three fighters
    // must be locked.
    std::vector<int> expected;
    for (const auto& r : ConfigDataManager::configWarrior->records)
        if (r.price_type != PriceType::COMMING_SOON && !Owned(r.id)) expected.push_back(r.id);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(g.ForSale(), expected) << "owned fighters and those not in the game yet are left out";
    EXPECT_EQ(std::count(expected.begin(), expected.end(), VEIL), 0);
    // Opened with char_id 0, the shop has written its own choice back, so the global and the
    // selected tile agree.
    EXPECT_EQ(GlobalData::char_id, expected[0]);
    EXPECT_EQ(g.SelectedId(), expected[0]);
    EXPECT_TRUE(g.shop->shopItemList[0]->choosed->activeSelf());
    EXPECT_FALSE(g.shop->shopItemList[1]->choosed->activeSelf());
    const ConfigWarriorRecord* first = Row(expected[0]);
    EXPECT_EQ(TextOf(g.shop->LBL_NAME), first->name);
    EXPECT_EQ(g.shop->char_choose->sprite, "sprites/avatars/full/" + first->avatar + ".svg");
    EXPECT_TRUE(Shown(g.shop->UNLOCK_BTN));
    EXPECT_FALSE(Shown(g.shop->COMING_SOON));
    // One extra tile, last, for the fighters still to come; it is not a fighter for sale.
    auto* root = g.shop->itemListRoot.Get();
    ASSERT_EQ(root->transform().childCount(), int(expected.size()) + 1);

    // A tile's button selects its fighter.
    g.shop->shopItemList[2]->BTN_UNLOCK->Click();
    EXPECT_EQ(g.shop->currentChoosedIndex, 2);
    EXPECT_FALSE(g.shop->shopItemList[0]->choosed->activeSelf());
    EXPECT_TRUE(g.shop->shopItemList[2]->choosed->activeSelf());
    EXPECT_EQ(TextOf(g.shop->LBL_NAME), Row(expected[2])->name);
}

TEST(ShopTest, PricesAndTheBalanceUseTheGroupedTwoDigitPattern) {
    Shop g;
    // Set once the game is running and before the shop opens, so that the balance label is filled
    // from this value.
    DataManager::I()->saveData.money = 5;
    g.OpenFrom(ViewIndex::MenuView, JUNO);
    EXPECT_EQ(g.SelectedId(), JUNO) << "an offered fighter opens selected";
    EXPECT_EQ(TextOf(g.shop->LBL_PRICE), "<sprite=0><color=#FFF600>1,500</color>");
    // At least two digits are shown, with a comma between thousands: 5 becomes 05, 0 becomes 00
    // and 1500 becomes 1,500.
    EXPECT_EQ(TextOf(g.shop->LBL_MONEY), "05");
}

TEST(ShopTest, BuyingNeedsTheWholePrice) {
    struct Case {
        int balance;
        bool bought;
    };
    // The two balances stand on either side of the limit: 4999 is one short of the price, and 5000
    // meets it exactly and leaves 0.
    for (Case c : {Case{4999, false}, Case{5000, true}}) {
        SCOPED_TRACE(c.balance);
        Shop g;
        // The price is set in the table itself, so the test does not hang on the shipped figure.
        // The last line of the loop puts 4000 back for whoever reads the table next.
        Row(KAEL_ASCENDED)->unlock_price = 5000;
        DataManager::I()->saveData.money = c.balance;
        g.OpenFrom(ViewIndex::MenuView, KAEL_ASCENDED);
        ASSERT_EQ(g.SelectedId(), KAEL_ASCENDED);
        // Taken before the purchase, to show that exactly one tile goes when it succeeds and none
        // when it fails.
        size_t forSale = g.ForSale().size();
        g.shop->OnUnlock();
        EXPECT_EQ(Owned(KAEL_ASCENDED), c.bought);
        if (c.bought) {
            EXPECT_EQ(DataManager::I()->money(), 0);
            EXPECT_EQ(TextOf(g.shop->LBL_MONEY), "00");
            std::vector<int> left = g.ForSale();
            EXPECT_EQ(left.size(), forSale - 1);
            EXPECT_EQ(std::count(left.begin(), left.end(), KAEL_ASCENDED), 0);
            // Wherever the bought fighter stood, the selection returns to the first tile, and
            // char_id follows it.
            EXPECT_EQ(g.shop->currentChoosedIndex, 0);
            EXPECT_EQ(GlobalData::char_id, left[0]) << "the first fighter still for sale is selected";
            // The tiles close up over the bought one's place.
            auto* first = g.shop->shopItemList[0]->gameObject().GetComponent<engine::UIRect>();
            // The first tile stands one gap in from the left and one gap down from the top. The y
            // is negative because positions below the top edge count downwards.
            EXPECT_EQ(first->anchoredPosition().x, g.shop->tileGap);
            EXPECT_EQ(first->anchoredPosition().y, -g.shop->tileGap);
            auto* notice = dynamic_cast<UnlockedWarriorDialog*>(DialogManager::I()->TopDialog());
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(TextOf(notice->msg), "<color=#FFF600>Kael Ascended</color> is Actived");
            EXPECT_EQ(notice->avt->sprite, "sprites/avatars/avatar_kael_ascended.svg");
        } else {
            EXPECT_EQ(DataManager::I()->money(), 4999);
            EXPECT_EQ(g.ForSale().size(), forSale);
            auto* q = dynamic_cast<YesNoDialog*>(DialogManager::I()->TopDialog());
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(TextOf(q->title), "Unlock Fail");
            // The message quotes the whole price of 5,000, not the 1 that is missing.
            EXPECT_EQ(TextOf(q->LBL_CONTENT),
                      "You need <color=#FFF600>5,000</color><sprite=0>\nGo shop to get it.");
            q->OnYES();
            EXPECT_EQ(DataManager::I()->money(), 4999) << "neither answer changes anything";
            EXPECT_FALSE(Owned(KAEL_ASCENDED));
        }
        Row(KAEL_ASCENDED)->unlock_price = 4000;
    }
}

TEST(ShopTest, BuyingTheLastFighterLeavesTheComingSoonState) {
    Shop g;
    // Every fighter that can be bought, except Lyra, is given to the player, so that she is the
    // only one left in the shop. Those already owned are skipped.
    for (const auto& r : ConfigDataManager::configWarrior->records)
        if (r.price_type != PriceType::COMMING_SOON && r.id != LYRA && !Owned(r.id))
            DataManager::I()->UnlockNewCharacter(0, r.id);
    // Set after the unlocks, so the balance is exactly 20000 when Lyra is bought. Her price of
    // 15000 then leaves 5000.
    DataManager::I()->saveData.money = 20000;
    g.OpenFrom(ViewIndex::MenuView);
    ASSERT_EQ(g.ForSale(), std::vector<int>{LYRA});
    g.shop->OnUnlock();
    EXPECT_TRUE(Owned(LYRA));
    EXPECT_EQ(DataManager::I()->money(), 5000);
    EXPECT_TRUE(g.shop->shopItemList.empty());
    EXPECT_FALSE(Shown(g.shop->UNLOCK_BTN));
    // The label is still there but its object is hidden, so this asks the object and not the text.
    EXPECT_FALSE(g.shop->LBL_NAME->gameObject().activeSelf());
    EXPECT_TRUE(Shown(g.shop->COMING_SOON));
    EXPECT_EQ(g.shop->char_choose->sprite, "sprites/avatars/full/coming_soon.svg");
    auto* notice = dynamic_cast<UnlockedWarriorDialog*>(DialogManager::I()->TopDialog());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(TextOf(notice->msg), "<color=#FFF600>Lyra Dawnblade</color> is Actived");
    g.shop->OnUnlock(); // nothing selected any more: nothing to buy
    EXPECT_EQ(DataManager::I()->money(), 5000);
}

TEST(ShopTest, BackReturnsToTheScreenThatOpenedTheShop) {
    // The shop has no fixed way back, so each screen that can open it is tried, each in a game of
    // its own.
    for (ViewIndex from : {ViewIndex::MenuView, ViewIndex::SelectModeView, ViewIndex::VersusView,
                           ViewIndex::ArcadeView, ViewIndex::BossView}) {
        SCOPED_TRACE(ViewIndexName(from));
        Shop g;
        g.OpenFrom(from);
        g.shop->OnBack();
        EXPECT_TRUE(g.StepUntil([from] { return MenuGame::Shown() == from; }, 30));
    }
}

TEST(ShopTest, TheUnlockOfferLeadsToTheShopWithThatFighter) {
    Shop g;
    ASSERT_TRUE(g.Open(ViewIndex::VersusView));
    // Cleared first, so that finding Juno in it further down proves that the offer put her there.
    GlobalData::char_id = 0;
    DialogManager::Show(DialogIndex::UnlockWarriorDialog,
                        std::make_shared<UnlockDialogParams>("Unlock", 1500, JUNO));
    auto* offer = dynamic_cast<UnlockWarriorDialog*>(DialogManager::I()->TopDialog());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(TextOf(offer->LBL_PRICE),
              "You need <color=#FFF600>1,500</color><sprite=0> to unlock this fighter");
    // The fighter is in char_id as soon as the offer opens, before any answer. The shop reads the
    // same global when it opens, and that is how YES ends on Juno.
    EXPECT_EQ(GlobalData::char_id, JUNO);
    EXPECT_EQ(offer->avatar->sprite, "sprites/avatars/avatar_juno.svg");

    offer->OnNO();
    EXPECT_EQ(DialogManager::I()->TopDialog(), nullptr);
    EXPECT_EQ(MenuGame::Shown(), ViewIndex::VersusView);

    DialogManager::Show(DialogIndex::UnlockWarriorDialog,
                        std::make_shared<UnlockDialogParams>("Unlock", 1500, JUNO));
    // The pointer comes from the first showing, so this relies on the dialog manager showing the
    // same dialog object again.
    offer->OnYES();
    EXPECT_EQ(DialogManager::I()->TopDialog(), nullptr);
    ASSERT_TRUE(g.StepUntil([] { return MenuGame::Shown() == ViewIndex::ShopView; }, 30));
    // The shop was opened by the dialog and not by OpenFrom, so the pointer SelectedId reads has
    // to be set here.
    g.shop = g.ViewOf<ShopView>(ViewIndex::ShopView);
    EXPECT_EQ(g.SelectedId(), JUNO);
    g.shop->OnBack();
    EXPECT_TRUE(g.StepUntil([] { return MenuGame::Shown() == ViewIndex::VersusView; }, 30));
}

TEST(ShopTest, TheFreeUnlockPresentsTheFighterAndGoesOnToTheQueuedView) {
    for (ViewIndex queued : {ViewIndex::MenuView, ViewIndex::EmptyView}) {
        SCOPED_TRACE(ViewIndexName(queued));
        Shop g;
        // Opened first so that the case with nothing queued has a page to return to, one that
        // differs from the menu where the game starts.
        ASSERT_TRUE(g.Open(ViewIndex::SelectModeView));
        GiveFighter(LYRA);
        // The view takes both its fighter and its next page from GameManager, so the two are set
        // before it opens.
        GameManager::I()->showUnlockWarrior = LYRA;
        GameManager::I()->queuViewIndex = queued;
        ASSERT_TRUE(g.Open(ViewIndex::UnlockFighterView));
        auto* v = g.ViewOf<UnlockFighterView>(ViewIndex::UnlockFighterView);
        EXPECT_EQ(TextOf(v->LBL_MSG), "<color=#FFF600>Lyra Dawnblade</color> is Actived");
        EXPECT_EQ(v->IMG_FIGHTER->sprite, "sprites/avatars/full/avatar_lyra.svg");
        v->OnOK();
        // Nothing queued: back to the page that switched here, never a blank one.
        ViewIndex next = queued == ViewIndex::EmptyView ? ViewIndex::SelectModeView : queued;
        EXPECT_TRUE(g.StepUntil([next] { return MenuGame::Shown() == next; }, 30));
    }
}

TEST(ShopTest, TheListScrollsToTheFighterItOpensOn) {
    Shop g;
    g.OpenFrom(ViewIndex::MenuView);
    // Learned on a first visit. The shop chooses its fighter when it opens, so it must be left and
    // opened again to start on this one.
    int last = g.ForSale().back();
    g.shop->OnBack();
    ASSERT_TRUE(g.StepUntil([] { return MenuGame::Shown() == ViewIndex::MenuView; }, 30));
    g.OpenFrom(ViewIndex::MenuView, last);
    g.Step(20); // a frame for the layout, then the 0.1 s glide
    auto* scroll = g.shop->CharScroll->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // The vertical position runs from 1 at the top of the list to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.0f) << "the last row is in view";
}

TEST(ShopTest, TheScrollTargetShowsTheSelectedRow) {
    struct Case {
        int position, count;
        float target;
    };
    // The targets fit three tiles to a row. Thirteen tiles make five rows, 0 to 4: position 5 is
    // in row 1 and gives 1 - 1/4 = 0.75, position 6 is in row 2 and gives 0.5, and position 12 is
    // in row 4 and gives 0. With one or two tiles there is a single row and nothing to scroll, so
    // the target stays at the top.
    for (Case c : {Case{0, 13, 1.0f}, Case{12, 13, 0.0f}, Case{6, 13, 0.5f}, Case{5, 13, 0.75f},
                   Case{1, 2, 1.0f}, Case{0, 1, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.position) + " of " + std::to_string(c.count));
        EXPECT_FLOAT_EQ(ShopView::ScrollTarget(c.position, c.count), c.target);
    }
}
