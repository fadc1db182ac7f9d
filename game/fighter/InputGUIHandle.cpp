/*
 * Switches the context buttons, draws the transform gauge as a fill and a caption, and fades the
 * panel in. Each scene object is fetched through its Ref and tested before use. The combo button
 * hides itself by a timer, which ShowCombo and HideCombo both cancel first.
 */
#include "game/fighter/InputGUIHandle.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace vaeloria {

std::string InputGUIHandle::GaugeCaption(int percent) {
    if (percent >= 100) return "UP";
    return std::to_string(percent) + "%";
}

void InputGUIHandle::EnableSpecial(bool _isEnable) {
    Show(specialBtn.Get(), _isEnable);
}

void InputGUIHandle::RefreshTransform(bool _isEnable) {
    if (_isEnable) {
        UpdateTransform(0);
    } else {
        Show(transformBtn.Get(), false);
    }
}

void InputGUIHandle::UpdateTransform(float ki) {
    // The percentage is not clamped but the fill is: 1.2 stores 120 and reads "UP" over a full
    // gauge.
    per_up = GaugePercent(ki);
    if (engine::Image* img = loading_transform.Get()) img->fillAmount = engine::Mathf::Clamp01(ki);
    if (engine::Text* txt = loading_text.Get()) txt->SetText(GaugeCaption(per_up));
}

void InputGUIHandle::ShowCombo(float time) {
    CancelInvoke();
    Show(comboBtn.Get(), true);
    Invoke("HideCombo", time, [this] { HideCombo(); });
}

void InputGUIHandle::HideCombo() {
    CancelInvoke();
    Show(comboBtn.Get(), false);
}

void InputGUIHandle::ShowPush() {
    Show(pushBtn.Get(), true);
}
void InputGUIHandle::HidePush() {
    Show(pushBtn.Get(), false);
}

void InputGUIHandle::ShowControl(bool isShow) {
    engine::CanvasGroup* group = panelGroup.Get();
    // A fade still running would go on raising the alpha of a panel just hidden.
    AllBtn.Kill();
    if (!isShow) {
        if (group) group->alpha = 0;
        return;
    }
    if (!group) return;
    group->alpha = 0;
    engine::Ref<engine::CanvasGroup> g(group);
    AllBtn = engine::Tween::Float(group, 0.0f, 1.0f, ENTRANCE_SECONDS, [g](float a) {
                 if (engine::CanvasGroup* c = g.Get()) c->alpha = a;
             }).SetEase(engine::Ease::OUT_QUAD);
}

} // namespace vaeloria
