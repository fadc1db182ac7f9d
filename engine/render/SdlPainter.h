#pragma once
// The Painter over an SDL_Renderer (a window's, an off-screen target's, or a software renderer on a surface).
// Sprites, materials and text are cached per renderer (see SpriteCache and TextCache). The renderer is not
// owned and must outlive the painter. rotationDeg is clockwise on screen, as SDL draws it.
// A missing sprite draws nothing (a magenta frame in debug builds); the cache logs it once.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

namespace engine {

class SdlPainter : public Painter {
public:
    // The sprite cache's texture memory, in screens of RGBA pixels (see SpriteCache::SetByteBudget).
    static constexpr int BUDGET_SCREENS = 8;
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;

    SDL_Renderer* renderer() const { return _renderer; }
    SpriteCache& Sprites() { return _sprites; }
    // Drawing rasters by their coverage, leaving out rows hidden by solid draws to come, and making new sizes
    // of sprites on a worker thread (on by default on accelerated renderers). The software renderer
    // stretches each part on its own integer grid, which moves pixels of scaled draws by a fraction, and
    // its tests want every frame alike, so there it is off unless asked for.
    void SetCoverage(bool on);
    bool coverage() const { return _coverage; }
    // Sprites drawn much bigger than the screen are rasterised only where the screen shows them (on by
    // default; off rasterises them whole, the reference parts are checked against).
    void SetParts(bool on) { _parts = on; }
    // Bigger than the screen by this much on a side, a sprite is drawn from a part.
    static constexpr float PART_OVER = 1.25f;
    TextCache& Texts() { return _texts; }
    // Drops the clip stack; call at the start of a frame (SdlWindow::BeginFrame does).
    void BeginFrame();
    void SetRasterBudget(double ms) override { _sprites.SetFrameBudget(ms); }

    // What drawing cost so far, summed over every frame (benchmarks take differences per frame).
    struct Stats {
        uint64_t drawCalls = 0;       // SDL copies, fills and geometry submitted
        uint64_t textureSwitches = 0; // draws whose texture differs from the draw before
        double pixelsFilled = 0;      // destination pixels covered, clipped to the screen (overdraw: / w*h)
        uint64_t uploads = 0;         // textures made from surfaces (sprite rasters, text)
    };
    Stats stats() const;

    Vector2 ScreenSize() const override;
    Vector2 SpriteSize(std::string_view sprite) override { return _sprites.NaturalSize(sprite); }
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
    void SolidRows(std::string_view sprite, const Rect& dst, Color tint, BlendMode blend, float rotationDeg,
                   bool flipX, bool flipY, const MaterialSpec& material, std::vector<RowSpan>& out) override;
    void SetHiddenRows(const RowSpan* rows, int count) override;

private:
    // Where a texture lands for a draw into `dst`: the rect it fills (outline margin included), texture
    // pixels to screen, and the flips.
    struct Placement {
        SDL_FRect d;  // the whole sprite's rect on screen
        float sx, sy; // screen pixels per raster pixel
        int tw, th;   // the whole raster's size
        bool flipX, flipY;
        int px = 0, py = 0; // where the texture's part lies in the whole raster
        SDL_FRect On(const SDL_Rect& textureRect) const;
    };
    // The texture for an unturned sprite at `dst`: only the part on screen when it is far bigger than the
    // screen (see SpriteCache::GetPart), else the whole.
    const SpriteTexture* TextureFor(std::string_view sprite, const Rect& dst, bool flipX, bool flipY,
                                    const MaterialSpec& material);
    static Placement Place(const SpriteTexture& t, const Rect& dst, bool flipX, bool flipY);
    bool RowHidden(const Placement& p, int textureRow) const;
    // Copies `src` of the texture where `p` puts it, leaving out the rows hidden by solid draws to come.
    void CopyPart(SDL_Texture* texture, const SDL_Rect& src, const Placement& p, int flip);
    void Prepare(SDL_Texture* texture, Color tint, BlendMode blend);
    void Count(SDL_Texture* texture, float x, float y, float w, float h, int calls = 1);
    // A box of screen pixels grown point by point; inverted (holding nothing) until the first.
    struct Box {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        void Add(SDL_FPoint at) {
            x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x),
            y1 = std::max(y1, at.y);
        }
    };
    // Grows the part of the open layer that draws have reached (screen pixels; outside a layer, nothing).
    void Touch(float x0, float y0, float x1, float y1);
    void Touch(const Box& b) { Touch(b.x0, b.y0, b.x1, b.y1); }
    // A turned sprite drawn over its coverage only (MeshOf), turned about the centre of the whole sprite.
    // False when its coverage makes no mesh: the caller draws the bounds.
    bool DrawTurned(const SpriteTexture& t, const Placement& p, Color tint, float rotationDeg);
    void ApplyClip();
    bool Clipped() const { return !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0); }
    void DrawMissing(const Rect& dst);
    void DrawQuad(SDL_Texture* texture, const SDL_FRect& d, Color tint, float rotationDeg, bool flipX,
                  bool flipY);
    void DrawRadial(const SpriteTexture& t, const Rect& dst, Color tint, const FillSpec& fill);

    SDL_Renderer* _renderer;
    Stats _stats;
    SDL_Texture* _lastTexture = nullptr;
    float _screenW = 0, _screenH = 0;
    bool _software = false; // the software renderer: rotated sprites go through geometry
    bool _coverage = true;
    bool _parts = true;
    SpriteCache _sprites;
    TextCache _texts;
    std::vector<SDL_Rect> _clips; // effective (intersected) clips, innermost last
    std::vector<RowSpan> _hidden; // rows solid draws still to come will cover (SetHiddenRows)
    std::vector<SDL_Vertex> _vertexScratch;
    CoverMesh _mesh;
    std::vector<uint32_t> _blurPixels, _blurSmall, _blurScratch;
    SDL_Texture* _blurTexture = nullptr;
    SDL_Texture* _layer = nullptr;       // BeginLayer's canvas, kept at the screen's size
    SDL_Texture* _layerParent = nullptr; // the target it was opened over (null: the window)
    bool _inLayer = false;
    // What the draws of the open layer reached, and what the last one left to clear before the next: the
    // layer is laid over and cleared only there (a fading body covers a small part of the screen).
    Box _touched;
    SDL_Rect _layerUsed{};
    bool _layerPremultiplied = false; // the renderer takes the premultiplied blend, so edges fade exactly
    int _blurW = 0, _blurH = 0;
};

} // namespace engine
