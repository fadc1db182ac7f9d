#pragma once
// The battle scene's control panel: shows and hides the context buttons (combo, push, special, transform),
// draws the transform gauge and plays the panel's entrance. The buttons themselves are touch controls
// (TouchControls) feeding named buttons; this class only decides what is visible.
// Every operation is safe on a panel whose scene objects are missing (a bare singleton).
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TweenHandle.h"
#include "game/frame/SingletonMono.h"

namespace engine {
class Image;
class Text;
class CanvasGroup;
} // namespace engine

namespace vaeloria {

class InputGUIHandle : public SingletonMono<InputGUIHandle> {
public:
    static constexpr float ENTRANCE_SECONDS = 0.35f;

    engine::Ref<engine::GameObject> pushBtn;
    engine::Ref<engine::GameObject> comboBtn;
    engine::Ref<engine::GameObject> specialBtn;
    engine::Ref<engine::GameObject> transformBtn;
    engine::Ref<engine::Image> loading_transform; // the gauge; fill amount = progress
    engine::Ref<engine::Text> loading_text;       // "UP" or "NN%"
    engine::Ref<engine::CanvasGroup> panelGroup;  // transparency of the whole panel
    engine::TweenHandle AllBtn;                   // the panel's entrance (fade and settle)
    int per_up = 0;                               // the last gauge percentage shown

    void EnableSpecial(bool _isEnable);
    // true: gauge back to 0 (the button is not re-shown); false: the transform button goes away.
    void RefreshTransform(bool _isEnable);
    // `ki` is a fraction, 1 = full.
    void UpdateTransform(float ki);
    // Shows the combo button for `time` seconds; a second call restarts the timer.
    void ShowCombo(float time);
    void HideCombo();
    void ShowPush();
    void HidePush();
    // false: the panel becomes fully transparent; true: the entrance plays from its start.
    void ShowControl(bool isShow);

    // The gauge caption of a percentage: "UP" at 100 and above, else "NN%".
    static std::string GaugeCaption(int percent);
    // The percentage of a fraction, truncated (0.999 gives 99).
    static int GaugePercent(float ki) { return int(ki * 100.0f); }

private:
    static void Show(engine::GameObject* g, bool show) {
        if (g) g->SetActive(show);
    }
};

} // namespace vaeloria
