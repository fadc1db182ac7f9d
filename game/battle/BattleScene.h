#pragma once
// The battle scene's contents: the camera rig (tagged "INGAME_CAM"), the HUD with its developer panel and
// the battle manager, whose set-up then builds the stage and the fighters frame by frame.
namespace engine {
class Scene;
}

namespace vaeloria {
void BuildBattleScene(engine::Scene& scene);
}
