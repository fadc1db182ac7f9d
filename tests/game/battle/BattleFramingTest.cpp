// The fight start on every shipped stage, headless at 16:9 (1280x720): the touch buttons fill the lower
// right of the screen, and the camera must frame both fighters where the player can see them, clear of every
// button and of the HUD's top bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameGUI.h"
#include "game/fighter/BaseCharacter.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/TouchControls.h"
#include "game/sim/StagedBattle.h"

using namespace vaeloria;

namespace {
constexpr engine::Vector2 SCREEN{1280, 720};

// Screen rectangle of a fighter's hurt box (its whole body, head to feet).
engine::Rect BodyOnScreen(BaseCharacter& f, const engine::Camera& cam) {
    for (auto* box : f.gameObject().GetComponentsInChildren<engine::BoxCollider2D>(false)) {
        if (box->gameObject().name != "BODY") continue;
        engine::Vector2 c[4];
        box->GetWorldCorners(c);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::Vector2 p : c) {
            engine::Vector3 s = cam.WorldToScreenPoint({p.x, p.y, 0});
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    ADD_FAILURE() << "no BODY box on " << f.gameObject().name;
    return {};
}
} // namespace

TEST(BattleFramingTest, BothFightersStandClearOfTheTouchButtonsAtTheFightStart) {
    for (int map = 1; map <= 6; ++map) {
        SCOPED_TRACE("stage " + std::to_string(map));
        engine::Engine engine;
        StagedBattle battle(engine, {.map = map, .assetRoot = std::string(VAELORIA_SOURCE_DIR) + "/assets"});
        ASSERT_TRUE(battle.ok());
        engine.Service<engine::UISystem>().SetScreenSize(int(SCREEN.x), int(SCREEN.y));
        for (engine::Camera* c : engine::Camera::All())
            c->SetPixelSize(SCREEN);
        ASSERT_TRUE(battle.ReachFight());
        engine.StepFrames(90); // the camera has settled on its framing
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_TRUE(cam);
        auto* touch = InputGUIHandle::I()->gameObject().GetComponent<TouchControls>();
        ASSERT_TRUE(touch);
        auto* hub = InGameGUI::I()->p1Hub->gameObject().GetComponent<engine::UIRect>();
        ASSERT_TRUE(hub);
        const float topBar = hub->screenRect().y + hub->screenRect().height;
        for (BaseCharacter* f : {battle.player(), battle.npc()}) {
            const engine::Rect body = BodyOnScreen(*f, *cam);
            SCOPED_TRACE(f->gameObject().name);
            EXPECT_GE(body.x, 0);
            EXPECT_LE(body.x + body.width, SCREEN.x);
            EXPECT_GE(body.y, topBar * 0.8f) << "the head may reach into the bar's lower edge at most";
            // The buttons are round: the share of the body under any of them, sampled every 2 px.
            int buttons = 0, covered = 0, samples = 0;
            for (const TouchControls::Control& c : touch->controls)
                if (c.rect && c.rect->gameObject().activeInHierarchy()) ++buttons;
            for (float y = body.y; y < body.y + body.height; y += 2)
                for (float x = body.x; x < body.x + body.width; x += 2) {
                    ++samples;
                    for (const TouchControls::Control& c : touch->controls) {
                        if (!c.rect || !c.rect->gameObject().activeInHierarchy()) continue;
                        const engine::Rect r = c.rect->screenRect();
                        const float dx = x - (r.x + r.width / 2), dy = y - (r.y + r.height / 2);
                        if (dx * dx + dy * dy < r.width * r.width / 4) {
                            ++covered;
                            break;
                        }
                    }
                }
            EXPECT_LT(float(covered), 0.03f * float(samples))
                << covered << " of " << samples << " under buttons";
            EXPECT_GE(buttons, 5);
        }
    }
}
