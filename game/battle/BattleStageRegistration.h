#pragma once
// Start-up registration for the battle camera and the stages. Call both once at boot, next to
// engine::RegisterEngineComponents(), before the first stage template loads. Running them again is harmless.

namespace vaeloria {

// Lets stage templates name MapInfo, the camera controllers, CameraShake and the decoration movers
// (Parallax, ParallaxSpr, ParallaxChar, StageObjectMove, Rotate) and CameraParallax.
void RegisterBattleStageComponents();

// Sorting layers of the battle, back to front: "Background", "Stage", "CHARACTER", "Effect", "Foreground".
void RegisterStageSortingLayers();

} // namespace vaeloria
