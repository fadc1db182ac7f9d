/*
 * Gives a button node its struggle look and makes it throb while enabled. Dress prepares the node
 * once and attaches the component, which then scales the node around the size remembered in Awake.
 */
#include "game/skills/BeamPushButton.h"

#include <cmath>

#include "engine/assets/FieldSet.h"
#include "engine/core/Layers.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"

namespace vaeloria {

// Can be called again on the same node: an existing LBL_PUSH child or component is kept instead of
// doubled.
BeamPushButton* BeamPushButton::Dress(engine::GameObject& pushNode) {
    if (auto* image = pushNode.GetComponent<engine::Image>()) {
        image->sprite = ART;
        image->spriteAspect = 1;
    }
    if (!pushNode.transform().Find("LBL_PUSH")) {
        auto* caption = engine::GameObject::Create("LBL_PUSH", &pushNode.transform());
        caption->layer = engine::LayerMask::UI;
        auto* rect = caption->AddComponent<engine::UIRect>();
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, 6});
        rect->SetSizeDelta({0, 60});
        auto* text = caption->AddComponent<engine::Text>();
        text->raycastTarget = false;
        text->SetFont("fonts/BebasNeue-Regular.otf");
        text->SetText("PUSH!");
        text->SetFontSize(46);
        text->SetOutline(3);
        text->SetAlignment(engine::TextStyle::Align::CENTER, engine::TextStyle::VAlign::MIDDLE);
        text->color = {1.0f, 0.96f, 0.82f, 1};
    }
    if (auto* existing = pushNode.GetComponent<BeamPushButton>()) return existing;
    return pushNode.AddComponent<BeamPushButton>();
}

void BeamPushButton::Awake() {
    _restScale = transform().localScale;
}

void BeamPushButton::OnEnable() {
    _phase = 0;
}

// The node may be disabled in mid-pulse, so its resting size is put back here.
void BeamPushButton::OnDisable() {
    transform().localScale = _restScale;
}

void BeamPushButton::Update() {
    _phase += engine::Time::deltaTime * pulseRate;
    // Taking off the whole part also covers a long frame that spans several pulses: 2.3 becomes
    // 0.3.
    if (_phase >= 1) _phase -= std::floor(_phase);
    // The cosine gives a smooth swell from 1 at phase 0 to 1 + pulseScale at phase 0.5, that is
    // 1.08 by default. Scaling from _restScale keeps the factor from piling up frame after frame.
    const float s = 1 + pulseScale * 0.5f * (1 - std::cos(_phase * 2 * engine::PI));
    transform().localScale = {_restScale.x * s, _restScale.y * s, _restScale.z};
}

void BeamPushButton::DeclareFields(engine::FieldBuilder<BeamPushButton>& fields) {
    fields.Field("pulseScale", &BeamPushButton::pulseScale).Field("pulseRate", &BeamPushButton::pulseRate);
}

} // namespace vaeloria
