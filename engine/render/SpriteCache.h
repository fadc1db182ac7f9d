#pragma once
// Sprite textures of one SDL_Renderer, keyed by (asset path, raster size bucket, material).
// SVGs are rasterised at the size they are drawn, rounded up to a bucket (1.25× steps), so a tween that
// scales a sprite a little every frame reuses one texture; PNGs are decoded once. Files come through
// AssetStore. A missing or undecodable sprite logs one line per path and yields null from then on.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Coverage.h"
#include "engine/render/Painter.h"

namespace engine {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0; // texture pixels, padding included
    int pad = 0;               // transparent or outline margin on every side, texture pixels
    Coverage cover;            // where its pixels are (see Coverage.h), padding included
    // A texture holding only a part of the sprite's raster (GetPart): the whole raster's size and where the
    // part lies in it. Zero sizes: the texture is the whole raster.
    int wholeWidth = 0, wholeHeight = 0;
    int partX = 0, partY = 0;
    int WholeWidth() const { return wholeWidth > 0 ? wholeWidth : width; }
    int WholeHeight() const { return wholeHeight > 0 ? wholeHeight : height; }
};

class SpriteCache {
public:
    // Textures kept per sprite (sizes × materials); past it the oldest is dropped and re-made on demand.
    static constexpr int MAX_VARIANTS = 12;

    explicit SpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A texture for drawing `path` at dstWidth × dstHeight pixels. Null when the sprite is missing.
    const SpriteTexture* Get(std::string_view path, float dstWidth, float dstHeight,
                             const MaterialSpec& material = {});
    // A texture holding at least the part `need` of `path` drawn at dstWidth × dstHeight, `need` in fractions
    // of the sprite (0..1, unflipped). A backdrop many screens big only ever shows a screen of itself: this
    // rasterises the part on screen with a margin around it, and a new part when the camera leaves it (made
    // off the frame, a smaller whole raster standing in meanwhile). Sprites that cannot be cut, and parts
    // that would be most of the sprite anyway, come whole, as from Get.
    const SpriteTexture* GetPart(std::string_view path, float dstWidth, float dstHeight,
                                 const MaterialSpec& material, const Rect& need);
    // A part is grown by this share of its size on every side, so a camera moving a little keeps it.
    static constexpr float PART_MARGIN = 0.25f;
    // A part covering at least this share of the whole raster is not worth cutting.
    static constexpr float PART_MAX_SHARE = 0.75f;
    // A part of at most this many pixels is made on the frame it is first wanted, even where new sizes are
    // made off the frame: a few milliseconds, once in a while.
    static constexpr float PART_MADE_AT_ONCE = 400000;
    // The texture at the sprite's natural size (SVG document size), for nine-slice source borders.
    const SpriteTexture* GetNatural(std::string_view path);
    // Natural size in pixels; zero when missing.
    Vector2 NaturalSize(std::string_view path);

    // Raster size for a required size in pixels: the next 1.25× step from 16 px (capped at 4096).
    static int BucketSize(float pixels);
    // The largest raster an SVG gets on its longer side, from the screen (SdlPainter sets three times the
    // screen's longer side each frame): a sprite asked bigger is rasterised at the largest bucket within it
    // and stretched, with one log line per sprite. 0: only the 4096 cap.
    void SetMaxRaster(int pixels) { _maxRaster = pixels; }
    int maxRaster() const { return _maxRaster; }
    // Raster budget per frame in milliseconds (0: none; see Painter::SetRasterBudget). Past it, Get returns
    // null for textures not made yet, without marking the sprite missing.
    void SetFrameBudget(double ms) { _budgetMs = ms; }
    // Raster time per frame for sprites that already have another size (0, the default: none). Past it, the
    // closest size made stands in, stretched, and the right one is made on a later frame: a camera zoom asks
    // for every sprite at a new size at once, and making them all in one frame stalls it. Without background
    // rasterising only; it makes what a frame shows depend on the clock.
    void SetResizeBudget(double ms) { _resizeBudgetMs = ms; }
    // A size at most this much bigger than the one asked for is drawn instead of making a new one.
    static constexpr float NEAR_LARGER = 1.6f;
    // Draws that used a stand-in size so far.
    uint64_t standIns() const { return _standIns; }
    void BeginFrame() {
        _spentMs = 0;
        ++_frame;
        if (!_pending.empty()) TakeFinished(false);
        SweepShadowed();
    }
    // New sizes of sprites already shown are made on a worker thread (off by default; SdlPainter turns it
    // on where it draws to a window): the closest size stands in, stretched, until the new one is uploaded
    // at the start of a later frame. Sprites never shown before are still made at once, so nothing pops in.
    void SetBackgroundRaster(bool on) { _background = on; }
    // Waits for the sizes being made and uploads them (before a screenshot that must not show stand-ins).
    void FinishPending() {
        if (!_pending.empty()) TakeFinished(true);
    }
    size_t pendingCount() const { return _pending.size(); }
    // Whether new rasters get their coverage worked out (on by default; off draws every raster whole, the
    // reference the coverage is checked against).
    void SetCoverage(bool on) { _coverage = on; }
    // Texture memory the cache may hold (RGBA bytes; 0: no limit). Past it, textures not drawn in the last
    // KEEP_FRAMES frames are dropped, least recently drawn first, and re-made on demand: a zooming camera or
    // a long fight leaves old sizes behind that would otherwise stay for good. What is in use stays even
    // over the budget: dropping a stage layer the frame has yet to draw would make it again at once, and a
    // big one takes a tenth of a second or more.
    void SetByteBudget(size_t bytes) { _byteBudget = bytes; }
    static constexpr uint64_t KEEP_FRAMES = 12;
    size_t textureBytes() const { return _bytes; }
    // True when the last Get / GetNatural returned null only because of the budget (not a missing sprite).
    bool lastDeferred() const { return _deferred; }
    int TextureCount() const;
    void Clear();

    // Textures made from surfaces so far (renderer cost counters).
    uint64_t uploads() const { return _uploads; }
    // Textures dropped for the byte budget so far.
    uint64_t evictions() const { return _evictions; }

private:
    double _budgetMs = 0, _spentMs = 0, _resizeBudgetMs = 0;
    uint64_t _standIns = 0;
    bool _deferred = false;
    struct Variant {
        int bucket = 0;        // SVG raster bucket of the longer side; 0 for the natural size
        MaterialSpec material; // outlineWidth holds the pad in texture pixels
        SDL_Rect part{};       // the part of the raster it holds, raster pixels; empty: the whole
        SpriteTexture texture;
        uint64_t lastUsed = 0; // frame it was last asked for
        bool Is(int b, const MaterialSpec& m, const SDL_Rect& p) const {
            return bucket == b && material == m && SDL_RectEquals(&part, &p);
        }
    };
    struct Source {
        bool missing = false;
        bool svg = false;
        // The natural size was read from the SVG's text (such a document can be cut).
        bool sizeFromText = false;
        bool clampLogged = false;
        std::string path;
        std::vector<uint8_t> bytes;
        int naturalW = 0, naturalH = 0;
        std::vector<Variant> variants;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A raster ready for upload: the surface (owned until uploaded), its outline margin and coverage.
    struct Made {
        SDL_Surface* surface = nullptr;
        int pad = 0;
        Coverage cover;
    };
    static Made Make(const Source& source, int bucket, const MaterialSpec& key, const MaterialSpec& material,
                     bool coverage, const SDL_Rect& part);
    const SpriteTexture* Upload(Source& source, int bucket, const MaterialSpec& key, const SDL_Rect& part,
                                Made made);
    void Queue(Source& source, int bucket, const MaterialSpec& key, const MaterialSpec& material,
               const SDL_Rect& part);
    // The bucket and the key of the pixels for drawing `source` at dstWidth × dstHeight.
    void Resolve(Source& source, float dstWidth, float dstHeight, const MaterialSpec& material, int& bucket,
                 MaterialSpec& key);
    // The size of the whole raster of `source` at `bucket`, as the loader makes it.
    static void RasterSize(const Source& source, int bucket, int& w, int& h);
    void Work();
    void TakeFinished(bool wait);
    void StopWork();
    void Undecodable(Source& source);
    struct Job {
        Source* source;
        int bucket;
        MaterialSpec key, material;
        bool coverage;
        SDL_Rect part;
        Made made;
    };
    struct Pending {
        Source* source;
        int bucket;
        MaterialSpec key;
        SDL_Rect part;
    };
    struct Jobs {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Job> queued;
        std::vector<Job> done;
        std::thread worker;
        bool stop = false;
    };
    Jobs _jobs;
    std::vector<Pending> _pending; // queued or made, not uploaded yet (main thread only)
    bool _background = false;
    Source* FindOrLoad(std::string_view path);
    static SDL_Surface* Decode(const Source& source, int bucket, const SDL_Rect& part = {});
    const SpriteTexture* Variant(Source& source, int bucket, const MaterialSpec& key,
                                 const MaterialSpec& material);
    void Drop(Source& source, size_t index);
    void TrimToBudget();
    void SweepShadowed();
    bool PartPending(const Source& source, int bucket, const MaterialSpec& key) const;

    SDL_Renderer* _renderer;
    int _maxRaster = 0;
    bool _coverage = true;
    std::unordered_map<std::string, Source, Hash, std::equal_to<>> _sources;
    uint64_t _uploads = 0, _evictions = 0;
    uint64_t _frame = 1;
    size_t _bytes = 0, _byteBudget = 0;
};

} // namespace engine
