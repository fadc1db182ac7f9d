#pragma once
// Builds the battle HUD's widget tree and wires InGameGUI's fields to it. Layout in canvas units of the
// 1920x1080 design; the panels hang from the top corners, so wider or narrower screens keep them in reach.
//
//   "InGameGUI" (Canvas, InGameGUI)
//     "Blur"          full-screen blur behind the pause and reward views (inactive)
//     "top_bar"       slides down from above: "P1" and "P2" panels (Hub each)
//     "pauseBtn"      top centre, 120 x 120 (inactive until the fight starts)
//     "end_fight", "readyImg", "fightImg", "ko"   banners (inactive)
//     "warning_obj"   the missing-ki warning above the controls (inactive)
#include "engine/core/Engine.h"

namespace engine {
class Text;
}

namespace vaeloria {

class InGameGUI;

struct BattleHud {
    static constexpr const char* HEADING_FONT = "fonts/BebasNeue-Regular.otf";
    static constexpr const char* NUMBER_FONT = "fonts/RobotoCondensed-Bold.ttf";
    static constexpr int SORTING_ORDER = 10; // above the world, below views and dialogs

    static InGameGUI* Build(engine::Transform* parent = nullptr);
    // A button of the HUD's look (dark plate, accent rim, heading font) with `label`; at least 110 units
    // tall.
    static engine::GameObject* MakeButton(const char* name, engine::Transform& parent, const char* label,
                                          engine::Vector2 size);
    // A label of the HUD's look: `font` at `size` in `color`, anchored and pivoted at `anchor`, placed at
    // `pos` with `box` size (canvas units), left-aligned when `left`, else centred.
    static engine::Text* MakeLabel(const char* name, engine::Transform& parent, const char* font, float size,
                                   engine::Color color, engine::Vector2 anchor, engine::Vector2 pos,
                                   engine::Vector2 box, bool left);
};

} // namespace vaeloria
