#pragma once
// The 2D drawing contract shared by world rendering and the UI. Coordinates are screen pixels, origin at the
// top-left, y down. Sprites are named by asset path ("sprites/ui/panel.svg", "sprites/fx/glow.png"); a
// painter loads, rasterises (SVG at the size it is drawn) and caches them itself. Implementations: the SDL
// painter (window or off-screen screenshot) and the recording painter (headless, records commands so tests
// can read what would be drawn).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

template <class T> class FieldBuilder;

enum class BlendMode { ALPHA, ADDITIVE };

enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };

struct FillSpec {
    FillMethod method = FillMethod::HORIZONTAL;
    float amount = 1.0f; // 0..1
    int origin =
        0; // HORIZONTAL: 0 left, 1 right; VERTICAL: 0 bottom, 1 top; RADIAL: 0 bottom,1 right,2 top,3 left
    bool clockwise = true; // RADIAL only
};

// Per-draw material effects, computed once per texture and cached by the painter.
struct MaterialSpec {
    enum Kind { DEFAULT, OUTLINE, DEAD_TINT, HSV } kind = DEFAULT;
    Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 2.0f;                // pixels
    float hue = 0, saturation = 0, value = 0; // HSV shifts: hue in degrees, saturation and value -1..1
    constexpr bool operator==(const MaterialSpec&) const = default;
    // Its fields in data (registered by RegisterRenderComponents()).
    static void DeclareFields(FieldBuilder<MaterialSpec>& fields);
};

struct TextStyle {
    enum class Align { LEFT, CENTER, RIGHT };
    enum class VAlign { TOP, MIDDLE, BOTTOM };
    std::string font = "fonts/RobotoCondensed-Regular.ttf"; // asset path
    float size = 32.0f;                                     // pixels
    Color color{1, 1, 1, 1};
    Align align = Align::LEFT;
    VAlign valign = VAlign::TOP;
    float outline = 0.0f; // outline width in pixels, drawn in black behind the glyphs
};

struct Vertex {
    Vector2 position; // screen pixels
    Color color;
    Vector2 uv; // 0..1 across the sprite
};

// Screen rows [top, bottom), in the painter's coordinates.
struct RowSpan {
    float top = 0, bottom = 0;
};

class Painter {
public:
    virtual ~Painter() = default;

    virtual Vector2 ScreenSize() const = 0;
    // Natural size of a sprite in source pixels (an SVG's document size); zero when missing or unknown.
    // Lets world sprites size themselves by pixels-per-unit.
    virtual Vector2 SpriteSize(std::string_view sprite) { return {}; }
    // With `ms` > 0, each frame makes new sprite textures for at most about that long; a sprite past the
    // budget is skipped that frame and made on a later one. For frames nobody sees (a full-screen loading
    // cover), so the first draw of a new scene spreads over several frames instead of one long one. 0 turns
    // it off.
    virtual void SetRasterBudget(double ms) {}

    // Draws `sprite` into `dst`, rotated by `rotationDeg` about the rect's centre, optionally mirrored.
    virtual void DrawSprite(std::string_view sprite, const Rect& dst, Color tint,
                            BlendMode blend = BlendMode::ALPHA, float rotationDeg = 0.0f, bool flipX = false,
                            bool flipY = false, const MaterialSpec& material = {}) = 0;
    // Nine-slice draw: `border` is the unstretched margin in source pixels (left, top, right, bottom share
    // it).
    virtual void DrawSpriteSliced(std::string_view sprite, const Rect& dst, Color tint, float border) = 0;
    // Partial draw for fill bars and radial timers.
    virtual void DrawSpriteFilled(std::string_view sprite, const Rect& dst, Color tint,
                                  const FillSpec& fill) = 0;
    virtual void DrawRect(const Rect& dst, Color color, BlendMode blend = BlendMode::ALPHA) = 0;
    // Triangles textured with `sprite` (empty name: untextured). `indices` may be null for a plain list.
    virtual void DrawGeometry(std::string_view sprite, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount, BlendMode blend = BlendMode::ALPHA) = 0;

    // One run of plain UTF-8 text inside `box`; rich text is split into runs by the widgets.
    virtual void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) = 0;
    virtual Vector2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;

    // Clips later draws to the intersection of the pushed rects.
    virtual void PushClip(const Rect& clip) = 0;
    virtual void PopClip() = 0;
    // Blurs everything drawn so far this frame (menus behind dialogs). `strength` 0..1.
    virtual void BlurBackground(float strength) = 0;

    // Draws between BeginLayer and EndLayer go to a clear layer of the screen's size, which EndLayer then
    // lays over the frame at `alpha`: a body of overlapping parts fades as one picture, its overlaps never
    // showing through. Layers do not nest. A painter without off-screen drawing draws the parts as they come.
    virtual void BeginLayer() {}
    virtual void EndLayer(float alpha) { (void)alpha; }

    // Hiding what is behind: the screen rows a DrawSprite with these arguments would fill from edge to edge
    // with solid pixels are added to `out` (a painter that cannot tell adds none). The render system asks
    // this of what it draws in front, then names the rows so covered before each draw (SetHiddenRows): the
    // draws may skip what falls there, since it is painted over anyway. Null / 0 shows everything again.
    virtual void SolidRows(std::string_view sprite, const Rect& dst, Color tint, BlendMode blend,
                           float rotationDeg, bool flipX, bool flipY, const MaterialSpec& material,
                           std::vector<RowSpan>& out) {
        (void)sprite, (void)dst, (void)tint, (void)blend, (void)rotationDeg, (void)flipX, (void)flipY,
            (void)material, (void)out;
    }
    virtual void SetHiddenRows(const RowSpan* rows, int count) { (void)rows, (void)count; }
};

} // namespace engine
