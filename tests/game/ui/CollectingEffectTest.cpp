// The coin burst on a real page (the lucky wheel's coin controller and the shipped coin template): the
// shares, the counters, the pool, the flight's end, and a pick-up that pops coins.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/ui/CollectableItem.h"
#include "game/ui/CollectingManager.h"
#include "game/ui/screens/LuckyWheelView.h"
#include "tests/game/ui/MenuGame.h"

using namespace vaeloria;
using namespace vaeloria::testing;

namespace {
struct CoinPage {
    MenuGame g;
    LuckyWheelView* view = nullptr;
    CollectingEffectController* fx = nullptr;
    CoinPage() {
        if (!g.Open(ViewIndex::LukyWheel)) return;
        view = g.ViewOf<LuckyWheelView>(ViewIndex::LukyWheel);
        fx = engine::FindObjectOfType<CollectingEffectController>();
    }
    void Seconds(float s) { g.Step(int(s * 60) + 1); }
    std::string Counter() const { return fx->DestinaText->text(); }
};
} // namespace

TEST(CollectingEffectTest, SevenCoinsOf200LandAs32Then28EachAndThePoolIsReused) {
    CoinPage p;
    ASSERT_NE(p.fx, nullptr);
    ASSERT_EQ(p.fx->DestinaText.Get(), p.view->LBL_MONEY.Get()) << "the wheel's coins count up the balance";
    p.fx->DestinaText->SetText("1,000");
    p.fx->StartText = p.view->LBL_STATUS; // a label counted down as coins leave
    p.fx->StartText->SetText("500");

    p.fx->CollectItem(7, 200);
    p.g.Step(1);
    EXPECT_EQ(p.fx->StartText->text(), "468") << "the first coin carries 28 and the remainder 4";
    EXPECT_EQ(p.Counter(), "1,000") << "nothing has landed yet";
    EXPECT_TRUE(p.g.StepUntil([&] { return p.Counter() != "1,000"; }, 120));
    EXPECT_EQ(p.Counter(), "1,032");
    EXPECT_TRUE(p.g.StepUntil([&] { return p.Counter() != "1,032"; }, 30));
    EXPECT_EQ(p.Counter(), "1,060");
    EXPECT_TRUE(p.g.StepUntil([&] { return p.fx->RunningCount() == 0; }, 240));
    EXPECT_EQ(p.Counter(), "1,200");
    EXPECT_EQ(p.fx->StartText->text(), "300");
    ASSERT_EQ(p.fx->_itemList.size(), 7u);

    // Each coin ended on the counter's coin icon, half its size, and hid.
    const CollectingAnimation* coin = p.fx->_itemList[3].Get();
    ASSERT_NE(coin, nullptr);
    const auto* rect = coin->gameObject().GetComponent<engine::UIRect>();
    const engine::Vector2 dest = coin->DestinationInParent();
    EXPECT_NEAR(rect->anchoredPosition().x, dest.x, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition().y, dest.y, 0.5f);
    EXPECT_LT(coin->gameObject().transform().localScale.x, 0.6f);
    EXPECT_FALSE(coin->_image->enabled());

    // A second burst reuses the seven; a third while it flies needs new coins.
    p.fx->CollectItem(7, 7);
    p.Seconds(0.5f);
    p.fx->CollectItem(3, 3);
    EXPECT_TRUE(p.g.StepUntil([&] { return p.fx->RunningCount() == 0; }, 240));
    EXPECT_EQ(p.Counter(), "1,210");
    EXPECT_GT(p.fx->_itemList.size(), 7u);
    EXPECT_LE(p.fx->_itemList.size(), 10u);
}

TEST(CollectingEffectTest, APickUpTouchedPopsItsCoinsAndGoes) {
    CoinPage p;
    ASSERT_NE(p.fx, nullptr);
    auto* item = engine::GameObject::Create("Pickup");
    item->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    auto* pickup = item->AddComponent<CollectableItem>();
    pickup->_quantity = 3;
    p.g.Step(2);
    EXPECT_EQ(p.fx->RunningCount(), 0) << "nothing touches it yet";

    engine::Ref<engine::GameObject> alive(item);
    auto* other = engine::GameObject::Create("Walker");
    other->transform().localPosition = {0.5f, 0.2f, 0};
    other->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    p.g.Step(2);
    EXPECT_FALSE(alive.Get()) << "picked up";
    EXPECT_GE(p.fx->RunningCount(), 1);
    EXPECT_TRUE(p.g.StepUntil([&] { return p.fx->RunningCount() == 0; }, 240));
}
