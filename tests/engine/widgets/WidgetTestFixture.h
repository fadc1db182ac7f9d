#pragma once
// A UI test world: an engine, the UI service at a chosen screen size, and helpers that build nodes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "tests/engine/widgets/WidgetTestPainter.h"

namespace widgets_test {

struct WidgetFixture : ::testing::Test {
    engine::Engine engine;
    engine::UISystem& ui = engine.Service<engine::UISystem>();
    WidgetTestPainter painter;

    WidgetFixture() { SetScreen(1920, 1080); }

    void SetScreen(int w, int h) {
        ui.SetScreenSize(w, h);
        painter.screen = {float(w), float(h)};
    }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::UIRect>();
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A node under `parent`, centred with the given size unless anchors are changed afterwards.
    engine::UIRect* Node(const std::string& name, engine::Component* parent,
                         engine::Vector2 size = {100, 100}, engine::Vector2 position = {0, 0}) {
        auto* go = engine::GameObject::Create(name, &parent->transform());
        auto* r = go->AddComponent<engine::UIRect>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return r;
    }

    // A node with an Image whose sprite is named after the node, so draw calls read as names.
    engine::Image* ImageNode(const std::string& name, engine::Component* parent,
                             engine::Vector2 size = {100, 100}, engine::Vector2 position = {0, 0}) {
        auto* img = Node(name, parent, size, position)->gameObject().AddComponent<engine::Image>();
        img->sprite = name;
        return img;
    }

    void Draw() {
        painter.calls.clear();
        ui.Draw(painter);
    }

    const PaintCall* FindCall(const std::string& op, const std::string& name) const {
        for (const PaintCall& c : painter.calls)
            if (c.op == op && c.name == name) return &c;
        return nullptr;
    }
};

inline void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected, float tol = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

} // namespace widgets_test
