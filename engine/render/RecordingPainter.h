#pragma once
// A painter that draws nothing and remembers every call, for headless runs and tests. Call Clear() at the
// start of each frame. MeasureText approximates: 0.5 × size per character (plus outline), size high.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class RecordingPainter : public Painter {
public:
    enum class Kind {
        SPRITE,
        SLICED,
        FILLED,
        RECT,
        GEOMETRY,
        TEXT,
        PUSH_CLIP,
        POP_CLIP,
        BLUR,
        BEGIN_LAYER,
        END_LAYER
    };

    struct Command {
        Kind kind = Kind::SPRITE;
        std::string sprite; // asset path; empty for rects and untextured geometry
        Rect dst;           // sprite / rect / text box / pushed clip
        Color color;        // tint, rect colour or text colour
        BlendMode blend = BlendMode::ALPHA;
        float rotationDeg = 0;
        bool flipX = false, flipY = false;
        MaterialSpec material;
        FillSpec fill;
        float border = 0;             // SLICED
        std::string text;             // TEXT
        TextStyle style;              // TEXT
        std::vector<Vertex> vertices; // GEOMETRY, expanded through the indices
        float strength = 0;           // BLUR; END_LAYER: the layer's alpha
        Rect clip;                    // effective clip when drawn (the whole screen when none is pushed)
    };

    explicit RecordingPainter(Vector2 screenSize = {1920, 1080}) : _screen(screenSize) {}

    const std::vector<Command>& Commands() const { return _commands; }
    // Commands of one kind, in draw order.
    std::vector<const Command*> OfKind(Kind kind) const;
    void Clear();
    void SetScreenSize(Vector2 size) { _screen = size; }
    // Natural size reported by SpriteSize for `sprite` (default: zero, as for a missing sprite).
    void SetSpriteSize(const std::string& sprite, Vector2 size) { _spriteSizes[sprite] = size; }

    Vector2 ScreenSize() const override { return _screen; }
    Vector2 SpriteSize(std::string_view sprite) override;
    void DrawSprite(std::string_view sprite, const Rect& dst, Color tint, BlendMode blend = BlendMode::ALPHA,
                    float rotationDeg = 0.0f, bool flipX = false, bool flipY = false,
                    const MaterialSpec& material = {}) override;
    void DrawSpriteSliced(std::string_view sprite, const Rect& dst, Color tint, float border) override;
    void DrawSpriteFilled(std::string_view sprite, const Rect& dst, Color tint,
                          const FillSpec& fill) override;
    void DrawRect(const Rect& dst, Color color, BlendMode blend = BlendMode::ALPHA) override;
    void DrawGeometry(std::string_view sprite, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, BlendMode blend = BlendMode::ALPHA) override;
    void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override;
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override;
    void PushClip(const Rect& clip) override;
    void PopClip() override;
    void BlurBackground(float strength) override;
    void BeginLayer() override;
    void EndLayer(float alpha) override;

private:
    Command& Add(Kind kind, std::string_view sprite, const Rect& dst, Color color);
    Rect CurrentClip() const;

    Vector2 _screen;
    std::vector<Command> _commands;
    std::vector<Rect> _clips;
    std::unordered_map<std::string, Vector2> _spriteSizes;
};

} // namespace engine
