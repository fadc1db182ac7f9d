/*
 * The painter draws nothing: each draw, clip or blur override passes through Push(), which appends
 * one PaintCall that tests can compare by order, name, rect and value. Text measurement is simple
 * arithmetic, so expected layouts can be worked out by hand without a font.
 */
#pragma once
// A painter for widget tests: records every call and measures text as 0.5 x size per byte wide, size tall.
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace widgets_test {

struct PaintCall {
    std::string op;   // "sprite", "sliced", "filled", "rect", "text", "clip", "unclip", "blur"
    std::string name; // sprite path or text
    engine::Rect rect;
    engine::Color color;
    // One field serves several operations, so its meaning depends on op; it stays 0 for plain
    // sprites and rects.
    float value = 0; // border, blur strength, text size
    engine::FillSpec fill;
};

class WidgetTestPainter : public engine::Painter {
public:
    engine::Vector2 screen{1920, 1080};
    std::vector<PaintCall> calls;
    // Counts up for the painter's lifetime and is separate from calls, so compare it with an
    // earlier reading.
    int measureCount = 0;

    engine::Vector2 ScreenSize() const override { return screen; }
    // Only sprite, rect and tint are kept; the unnamed arguments leave no trace that a test could
    // check.
    void DrawSprite(std::string_view sprite, const engine::Rect& dst, engine::Color tint, engine::BlendMode,
                    float, bool, bool, const engine::MaterialSpec&) override {
        Push("sprite", sprite, dst, tint);
    }
    void DrawSpriteSliced(std::string_view sprite, const engine::Rect& dst, engine::Color tint,
                          float border) override {
        Push("sliced", sprite, dst, tint, border);
    }
    void DrawSpriteFilled(std::string_view sprite, const engine::Rect& dst, engine::Color tint,
                          const engine::FillSpec& fill) override {
        // The fill is written through the reference Push() returns, as Push() has no parameter for
        // it.
        Push("filled", sprite, dst, tint).fill = fill;
    }
    void DrawRect(const engine::Rect& dst, engine::Color color, engine::BlendMode) override {
        Push("rect", "", dst, color);
    }
    void DrawGeometry(std::string_view, const engine::Vertex*, int, const int*, int,
                      engine::BlendMode) override {
        Push("geometry");
    }
    void DrawText(std::string_view utf8, const engine::Rect& box, const engine::TextStyle& style) override {
        Push("text", utf8, box, style.color, style.size);
    }
    engine::Vector2 MeasureText(std::string_view utf8, const engine::TextStyle& style) override {
        ++measureCount;
        // Width counts bytes, not characters: five bytes at size 20 are 50 wide and 20 tall, and a
        // two-byte UTF-8 letter counts twice.
        return {0.5f * style.size * float(utf8.size()), style.size};
    }
    void PushClip(const engine::Rect& clip) override { Push("clip", "", clip); }
    void PopClip() override { Push("unclip"); }
    void BlurBackground(float strength) override { Push("blur", "", {}, {}, strength); }

    // The returned reference holds only until the next Push(), since growing the vector can move
    // its elements.
    PaintCall& Push(const char* op, std::string_view name = {}, engine::Rect rect = {},
                    engine::Color color = {}, float value = 0) {
        PaintCall& c = calls.emplace_back();
        c.op = op;
        // The name is copied because the view may refer to text that does not outlive the call.
        c.name = std::string(name);
        c.rect = rect;
        c.color = color;
        c.value = value;
        return c;
    }

    // Names of the draw calls of one kind, in order.
    std::vector<std::string> Names(const std::string& op) const {
        std::vector<std::string> out;
        for (const PaintCall& c : calls)
            if (c.op == op) out.push_back(c.name);
        return out;
    }
};

} // namespace widgets_test
