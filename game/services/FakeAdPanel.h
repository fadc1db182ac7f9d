/*
 * Builds UI trees in code with two free functions: Panel makes the root object, and PanelButton
 * hangs a button under the panel passed to it, so the panel has to be created first. Neither
 * function keeps state; the caller holds the returned pointers and wires up what a click does.
 * Both turn raycasts off on their texts, which leaves taps to the images behind them.
 */
#pragma once
// The widgets of the two placeholder ad panels (RQ_FakeInterstitial, RQ_FakeReward): a dark full-screen
// panel with a title, and accent buttons on it.
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"

namespace vaeloria {

namespace adpanel {
using engine::GameObject;
using engine::Vector2;

// With a null parent the panel becomes a root of its own and gets a Canvas at sorting order 30000;
// under a parent no Canvas is added.
inline GameObject* Panel(engine::Transform* parent, const char* name, const char* title) {
    auto* root = GameObject::Create(name, parent);
    root->AddComponent<engine::UIRect>()->SetFillParent();
    if (!parent) root->AddComponent<engine::Canvas>()->sortingOrder = 30000;
    auto* bg = root->AddComponent<engine::Image>();
    bg->color = {0.05f, 0.05f, 0.08f, 0.92f};
    auto* label = GameObject::Create("Title", &root->transform());
    auto* rect = label->AddComponent<engine::UIRect>();
    rect->SetAnchors({0.1f, 0.55f}, {0.9f, 0.8f});
    rect->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText(title);
    text->SetFont("fonts/BebasNeue-Regular.otf");
    text->SetFontSize(96);
    text->SetAlignment(engine::TextStyle::Align::CENTER, engine::TextStyle::VAlign::MIDDLE);
    text->raycastTarget = false;
    return root;
}

// Returns the Button rather than its GameObject, so the caller can subscribe to the click
// directly. The position is the anchored offset inside the panel, and two buttons need different
// ones to avoid covering each other.
inline engine::Button* PanelButton(GameObject* panel, const char* name, const char* caption,
                                   Vector2 position) {
    auto* go = GameObject::Create(name, &panel->transform());
    auto* rect = go->AddComponent<engine::UIRect>();
    rect->SetSizeDelta({360, 120});
    rect->SetAnchoredPosition(position);
    auto* image = go->AddComponent<engine::Image>();
    image->color = {1.0f, 0.965f, 0.0f, 1.0f};
    auto* button = go->AddComponent<engine::Button>();
    auto* labelGo = GameObject::Create("Label", &go->transform());
    labelGo->AddComponent<engine::UIRect>()->SetFillParent();
    auto* text = labelGo->AddComponent<engine::Text>();
    text->SetText(caption);
    text->SetFont("fonts/BebasNeue-Regular.otf");
    text->SetFontSize(56);
    text->color = {0.08f, 0.08f, 0.1f, 1.0f};
    text->SetAlignment(engine::TextStyle::Align::CENTER, engine::TextStyle::VAlign::MIDDLE);
    text->raycastTarget = false;
    return button;
}
} // namespace adpanel

} // namespace vaeloria
