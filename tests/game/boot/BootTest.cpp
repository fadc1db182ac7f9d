/*
 * Boots the game in a fresh engine, steps it 150 frames and checks what the finished boot leaves
 * behind: its log lines, the active scene and the view that opened. The start page travels through
 * the static RQ_Interface::firstPageId, so it has to be set before the boot scene loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/boot/BootGameManager.h"
#include "game/boot/GameScenes.h"
#include "game/frame/SceneIndex.h"
#include "game/services/RQ_Interface.h"
#include "game/ui/GameManager.h"
#include "game/ui/ViewManager.h"

using namespace vaeloria;

namespace {
// Keeps the lines that begin with "[Boot] " and cuts off that prefix, 7 characters long, so the
// steps compare as plain text.
std::vector<std::string> BootLines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines())
        if (l.text.rfind("[Boot] ", 0) == 0) out.push_back(l.text.substr(7));
    return out;
}

// The capture is a member, so it already exists when the constructor body loads the scene and
// lines logged during the load are kept.
struct BootRun {
    engine::Engine engine;
    engine::LogCapture log;
    explicit BootRun(int firstPage) {
        RQ_Interface::firstPageId = firstPage;
        RegisterGameScenes(engine.Scenes());
        engine.Scenes().LoadScene(SceneIndex::BootScene);
    }
    // The page id is static and outlives the engine: without the reset the next test would start
    // from this one's page.
    ~BootRun() { RQ_Interface::firstPageId = 0; }
};
} // namespace

TEST(BootTest, StepsRunOnceInOrderThenTheMenuLoads) {
    BootRun run(0);
    run.engine.StepFrames(150);
    // The whole list is compared, so a step that is missing, repeated or out of order fails.
    EXPECT_EQ(BootLines(run.log), (std::vector<std::string>{
                                      "tweens ready",
                                      "ViewManager.DoInitalize",
                                      "DialogManager.DoInitalize",
                                      "ConfigDataManager.ProgressLoadConfig",
                                      "DataManager.DoInitalize",
                                      "GameManager.DoInitalize",
                                      "TournamentManager.DoInitalize",
                                      "loadMainMenu.ShowBackground(MainScene)",
                                  }));
    EXPECT_EQ(run.engine.Scenes().GetActiveScene().buildIndex, SceneIndex::MainScene);
    EXPECT_EQ(GameManager::I()->gameDiff, GAME_DIFFICULT::NORMAL);
    EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::MenuView);
    EXPECT_EQ(ViewManager::I()->currentViewIndex, ViewIndex::MenuView);
    EXPECT_NE(engine::GameObject::Find("GlobalData"), nullptr) << "the persistent root survives the load";
}

TEST(BootTest, LuckyWheelNotificationOpensOnTheWheel) {
    BootRun run(1);
    run.engine.StepFrames(150);
    EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::LukyWheel);
    EXPECT_EQ(ViewManager::I()->currentViewIndex, ViewIndex::LukyWheel);
}
