#include "engine/render/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SvgSize.h"
#include "engine/core/Log.h"
#include "engine/render/SurfaceEffects.h"

namespace engine {

namespace {
bool EndsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower((unsigned char)s[s.size() - suffix.size() + i]) != suffix[i]) return false;
    return true;
}
// Two materials that paint the same way; an outline's width is in texture pixels and follows the size.
bool SameLook(const MaterialSpec& a, const MaterialSpec& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == MaterialSpec::OUTLINE) return a.outlineColor == b.outlineColor;
    if (a.kind == MaterialSpec::HSV)
        return a.hue == b.hue && a.saturation == b.saturation && a.value == b.value;
    return true;
}

// Whether raster size `a` is nearer to `wanted` than `b` is, by ratio: the stand-in that stretches least.
bool Closer(int a, int b, int wanted) {
    return std::fabs(std::log(float(a) / float(wanted))) < std::fabs(std::log(float(b) / float(wanted)));
}

// `raw` in RGBA bytes, taking it over: the SVG loader's rasters are that already, and copying a backdrop of
// several screens only to free the original doubled its memory for a moment.
SDL_Surface* AsRgba(SDL_Surface* raw) {
    if (!raw || raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
    SDL_Surface* rgba = SurfaceEffects::ToRgba(raw);
    SDL_FreeSurface(raw);
    return rgba;
}
} // namespace

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Clear() {
    StopWork();
    for (auto& [path, source] : _sources)
        for (auto& v : source.variants)
            if (v.texture.texture) SDL_DestroyTexture(v.texture.texture);
    _sources.clear();
    _bytes = 0;
}

void SpriteCache::Drop(Source& source, size_t index) {
    const SpriteTexture& t = source.variants[index].texture;
    _bytes -= std::min(_bytes, size_t(t.width) * size_t(t.height) * 4);
    if (t.texture) SDL_DestroyTexture(t.texture);
    source.variants.erase(source.variants.begin() + long(index));
}

bool SpriteCache::PartPending(const Source& source, int bucket, const MaterialSpec& key) const {
    return std::any_of(_pending.begin(), _pending.end(), [&](const Pending& p) {
        return p.source == &source && p.bucket == bucket && p.key == key && p.part.w > 0;
    });
}

void SpriteCache::SweepShadowed() {
    // A texture the last frame did not draw goes now, rather than when the budget runs out, where one of the
    // same look that the last frame did draw serves what it did: a size a little bigger (what a finished
    // zoom leaves behind), or parts of a whole at its size. A part goes once any other texture of its
    // sprite was drawn instead (the camera moved on or zoomed).
    for (auto& [path, source] : _sources) {
        auto& vs = source.variants;
        if (vs.size() < 2) continue;
        for (size_t i = vs.size(); i-- > 0;) {
            const struct Variant& v = vs[i];
            if (v.lastUsed + 1 >= _frame || v.bucket <= 0) continue;
            const bool served = std::any_of(vs.begin(), vs.end(), [&](const struct Variant& o) {
                if (&o == &v || o.lastUsed + 1 < _frame || !(o.material == v.material)) return false;
                // A part is a screen's worth of something huge: once the camera draws that from another
                // part or size, this one is only memory.
                if (v.part.w > 0) return true;
                if (o.bucket < v.bucket || float(o.bucket) > float(v.bucket) * NEAR_LARGER) return false;
                return o.part.w <= 0 || o.bucket == v.bucket; // the whole, or parts of it at its size
            });
            if (served) Drop(source, i);
        }
    }
}

void SpriteCache::TrimToBudget() {
    if (_byteBudget == 0 || _bytes <= _byteBudget) return;
    struct Old {
        uint64_t lastUsed;
        Source* source;
        int bucket;
        MaterialSpec material;
        SDL_Rect part;
    };
    std::vector<Old> old;
    for (auto& [path, source] : _sources)
        for (const auto& v : source.variants)
            if (v.lastUsed + KEEP_FRAMES < _frame)
                old.push_back({v.lastUsed, &source, v.bucket, v.material, v.part});
    std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.lastUsed < b.lastUsed; });
    for (const Old& o : old) {
        if (_bytes <= _byteBudget) break;
        auto& vs = o.source->variants;
        for (size_t i = 0; i < vs.size(); ++i)
            if (vs[i].Is(o.bucket, o.material, o.part)) {
                Drop(*o.source, i);
                ++_evictions;
                break;
            }
    }
}

int SpriteCache::TextureCount() const {
    int n = 0;
    for (auto& [path, source] : _sources)
        n += int(source.variants.size());
    return n;
}

int SpriteCache::BucketSize(float pixels) {
    int b = 16;
    while (b < pixels && b < 4096)
        b = int(std::ceil(b * 1.25f));
    return std::min(b, 4096);
}

SpriteCache::Source* SpriteCache::FindOrLoad(std::string_view path) {
    auto it = _sources.find(path);
    if (it != _sources.end()) return it->second.missing ? nullptr : &it->second;
    Source& source = _sources.emplace(std::string(path), Source{}).first->second;
    source.svg = EndsWith(path, ".svg");
    std::optional<std::vector<uint8_t>> bytes;
    if (AssetStore::Exists(path)) bytes = AssetStore::ReadBytes(path);
    if (!bytes) {
        source.missing = true;
        Log::Warning("[Render] missing sprite '" + std::string(path) + "'");
        return nullptr;
    }
    source.bytes = std::move(*bytes);
    if (source.svg) {
        // An SVG says its size in its text: rasterising a full-screen backdrop only to learn it costs as
        // much as drawing it.
        const std::string_view text(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
        if (const std::optional<SvgSize> size = ReadSvgSize(text)) {
            source.naturalW = size->width;
            source.naturalH = size->height;
            source.sizeFromText = true;
            source.path = std::string(path);
            return &source;
        }
    }
    SDL_Surface* natural = Decode(source, 0);
    if (!natural) {
        source.missing = true;
        source.bytes.clear();
        Log::Warning("[Render] cannot decode sprite '" + std::string(path) + "': " + IMG_GetError());
        return nullptr;
    }
    source.naturalW = natural->w;
    source.naturalH = natural->h;
    source.path = std::string(path);
    SDL_FreeSurface(natural);
    return &source;
}

void SpriteCache::Undecodable(Source& source) {
    // Its size was read from the text, but the drawing itself does not load: missing from now on.
    if (source.missing) return;
    source.missing = true;
    Log::Warning("[Render] cannot decode sprite '" + source.path + "': " + IMG_GetError());
}

SDL_Surface* SpriteCache::Decode(const Source& source, int bucket, const SDL_Rect& part) {
    if (part.w > 0 && part.h > 0) {
        int w = 0, h = 0;
        RasterSize(source, bucket, w, h);
        const std::string_view text(reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size());
        const std::optional<std::string> cut =
            SvgPart(text, double(part.x) / w, double(part.y) / h, double(part.w) / w, double(part.h) / h);
        SDL_RWops* rw = cut ? SDL_RWFromConstMem(cut->data(), int(cut->size())) : nullptr;
        if (!rw) return nullptr;
        SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, part.w, part.h);
        SDL_RWclose(rw);
        return AsRgba(raw);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), int(source.bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw;
    if (source.svg && bucket > 0) {
        // The loader keeps the document's aspect: ask for the bucket on the longer side.
        int longer = std::max(source.naturalW, source.naturalH);
        int w = std::max(1, int(std::lround(float(bucket) * source.naturalW / longer)));
        int h = std::max(1, int(std::lround(float(bucket) * source.naturalH / longer)));
        raw = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    } else {
        raw = IMG_Load_RW(rw, 1);
    }
    return AsRgba(raw);
}

void SpriteCache::RasterSize(const Source& source, int bucket, int& w, int& h) {
    // What Decode asks the loader for, then what the loader makes of it: it keeps the document's aspect at
    // the smaller of the two scales and rounds the sides up.
    const int longer = std::max(source.naturalW, source.naturalH);
    const float askW = float(std::max(1, int(std::lround(float(bucket) * source.naturalW / longer))));
    const float askH = float(std::max(1, int(std::lround(float(bucket) * source.naturalH / longer))));
    const float scale = std::min(askW / float(source.naturalW), askH / float(source.naturalH));
    w = std::max(1, int(std::ceil(float(source.naturalW) * scale)));
    h = std::max(1, int(std::ceil(float(source.naturalH) * scale)));
}

SpriteCache::Made SpriteCache::Make(const Source& source, int bucket, const MaterialSpec& key,
                                    const MaterialSpec& material, bool coverage, const SDL_Rect& part) {
    Made m;
    SDL_Surface* surface = Decode(source, bucket, part);
    if (!surface) return m;
    switch (material.kind) {
    case MaterialSpec::OUTLINE: {
        m.pad = int(key.outlineWidth);
        SDL_Surface* outlined = SurfaceEffects::Outline(surface, m.pad, material.outlineColor);
        SDL_FreeSurface(surface);
        surface = outlined;
        break;
    }
    case MaterialSpec::DEAD_TINT:
        SurfaceEffects::DeadTint(surface);
        break;
    case MaterialSpec::HSV:
        SurfaceEffects::ShiftHsv(surface, material.hue, material.saturation, material.value);
        break;
    case MaterialSpec::DEFAULT:
        break;
    }
    if (!surface) return m;
    m.surface = surface;
    m.cover = coverage ? CoverageOf(surface) : Coverage{{}, {0, 0, surface->w, surface->h}};
    return m;
}

const SpriteTexture* SpriteCache::Upload(Source& source, int bucket, const MaterialSpec& key,
                                         const SDL_Rect& part, Made made) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, made.surface);
    ++_uploads;
    SpriteTexture t{texture, made.surface->w, made.surface->h, made.pad, std::move(made.cover)};
    if (part.w > 0) {
        RasterSize(source, bucket, t.wholeWidth, t.wholeHeight);
        t.partX = part.x, t.partY = part.y;
    }
    SDL_FreeSurface(made.surface);
    if (!texture) {
        Log::Error(std::string("[Render] texture upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (int(source.variants.size()) >= MAX_VARIANTS) {
        // Animated material parameters would otherwise add a texture every frame: drop the oldest variant.
        Drop(source, 0);
    }
    source.variants.push_back({bucket, key, part, t, _frame});
    _bytes += size_t(t.width) * size_t(t.height) * 4;
    TrimToBudget(); // never drops this frame's textures, so the new one stays, but it may move
    for (auto& v : source.variants)
        if (v.Is(bucket, key, part)) return &v.texture;
    return nullptr;
}

const SpriteTexture* SpriteCache::Variant(Source& source, int bucket, const MaterialSpec& key,
                                          const MaterialSpec& material) {
    _deferred = false;
    for (auto& v : source.variants)
        if (v.Is(bucket, key, {})) {
            v.lastUsed = _frame;
            return &v.texture;
        }
    // Another size of the same look: one a step or two bigger draws as sharp, so a zooming camera keeps
    // what it has; any other size stands in while the right one is made.
    struct Variant* near = nullptr;
    struct Variant* closest = nullptr;
    if (bucket > 0)
        for (auto& v : source.variants) {
            if (v.bucket <= 0 || v.part.w > 0 || !SameLook(v.material, key)) continue;
            if (v.bucket > bucket && float(v.bucket) <= float(bucket) * NEAR_LARGER &&
                (!near || v.bucket < near->bucket))
                near = &v;
            if (!closest || Closer(v.bucket, closest->bucket, bucket)) closest = &v;
        }
    if (near) {
        near->lastUsed = _frame;
        return &near->texture;
    }
    const bool overBudget = _budgetMs > 0 && _spentMs >= _budgetMs;
    if (closest && (_background || overBudget || (_resizeBudgetMs > 0 && _spentMs >= _resizeBudgetMs))) {
        // A new size of a sprite already shown: made off the frame when it can be, else on a later frame.
        if (_background) Queue(source, bucket, key, material, {});
        ++_standIns;
        closest->lastUsed = _frame;
        return &closest->texture;
    }
    if (overBudget) { // made on a later frame
        _deferred = true;
        return nullptr;
    }
    const Uint64 started = SDL_GetPerformanceCounter();
    struct Spent { // counts this texture's making against the frame's budget, however it ends
        double& spent;
        Uint64 started;
        ~Spent() {
            spent += double(SDL_GetPerformanceCounter() - started) * 1000.0 /
                     double(SDL_GetPerformanceFrequency());
        }
    } spent{_spentMs, started};
    Made made = Make(source, bucket, key, material, _coverage, {});
    if (!made.surface) {
        Undecodable(source);
        return nullptr;
    }
    return Upload(source, bucket, key, {}, std::move(made));
}

void SpriteCache::Queue(Source& source, int bucket, const MaterialSpec& key, const MaterialSpec& material,
                        const SDL_Rect& part) {
    for (const Pending& p : _pending)
        if (p.source == &source && p.bucket == bucket && p.key == key && SDL_RectEquals(&p.part, &part))
            return;
    _pending.push_back({&source, bucket, key, part});
    std::lock_guard<std::mutex> lock(_jobs.mutex);
    _jobs.queued.push_back({&source, bucket, key, material, _coverage, part, {}});
    if (!_jobs.worker.joinable()) _jobs.worker = std::thread([this] { Work(); });
    _jobs.wake.notify_one();
}

void SpriteCache::Work() {
    std::unique_lock<std::mutex> lock(_jobs.mutex);
    for (;;) {
        _jobs.wake.wait(lock, [this] { return _jobs.stop || !_jobs.queued.empty(); });
        if (_jobs.stop) return;
        Job job = std::move(_jobs.queued.front());
        _jobs.queued.pop_front();
        lock.unlock();
        // Sources are only read here (their bytes never change once loaded) and outlive the job: Clear waits.
        job.made = Make(*job.source, job.bucket, job.key, job.material, job.coverage, job.part);
        lock.lock();
        _jobs.done.push_back(std::move(job));
        _jobs.wake.notify_all();
    }
}

void SpriteCache::TakeFinished(bool wait) {
    std::vector<Job> done;
    {
        std::unique_lock<std::mutex> lock(_jobs.mutex);
        if (wait) _jobs.wake.wait(lock, [this] { return _jobs.done.size() >= _pending.size(); });
        done.swap(_jobs.done);
    }
    for (Job& job : done) {
        _pending.erase(std::remove_if(_pending.begin(), _pending.end(),
                                      [&](const Pending& p) {
                                          return p.source == job.source && p.bucket == job.bucket &&
                                                 p.key == job.key && SDL_RectEquals(&p.part, &job.part);
                                      }),
                       _pending.end());
        if (job.made.surface)
            Upload(*job.source, job.bucket, job.key, job.part, std::move(job.made));
        else
            Undecodable(*job.source);
    }
}

void SpriteCache::StopWork() {
    {
        std::lock_guard<std::mutex> lock(_jobs.mutex);
        _jobs.stop = true;
        _jobs.wake.notify_all();
    }
    if (_jobs.worker.joinable()) _jobs.worker.join();
    for (Job& job : _jobs.queued)
        if (job.made.surface) SDL_FreeSurface(job.made.surface);
    for (Job& job : _jobs.done)
        if (job.made.surface) SDL_FreeSurface(job.made.surface);
    _jobs.queued.clear();
    _jobs.done.clear();
    _jobs.stop = false;
    _pending.clear();
}

void SpriteCache::Resolve(Source& source, float dstWidth, float dstHeight, const MaterialSpec& material,
                          int& bucket, MaterialSpec& key) {
    bucket = 0;
    float texPerDst = 1.0f;
    if (source.svg) {
        float scale = std::max(std::fabs(dstWidth) / source.naturalW, std::fabs(dstHeight) / source.naturalH);
        float longer = float(std::max(source.naturalW, source.naturalH));
        // Half a pixel over a raster on either side is its own rounding (a sprite drawn at its raster's
        // size), not a reason for the next size.
        const float fits = std::max((std::fabs(dstWidth) - 0.5f) / source.naturalW,
                                    (std::fabs(dstHeight) - 0.5f) / source.naturalH);
        bucket = BucketSize(std::max(1.0f, fits * longer));
        if (_maxRaster > 0 && bucket > _maxRaster) {
            int within = 16;
            while (int(std::ceil(within * 1.25f)) <= _maxRaster)
                within = int(std::ceil(within * 1.25f));
            if (!source.clampLogged) {
                source.clampLogged = true;
                Log::Info("[Render] sprite '" + source.path + "' asked at " +
                          std::to_string(int(scale * longer)) + " px, rasterised at " +
                          std::to_string(within) + " px (the screen's limit)");
            }
            bucket = within;
        }
        texPerDst = scale > 0 ? bucket / (scale * longer) : 1.0f;
    } else if (dstWidth > 0) {
        texPerDst = source.naturalW / std::fabs(dstWidth);
    }
    // Only the fields that change the pixels are part of the key; the outline width becomes texture pixels.
    key = {};
    key.kind = material.kind;
    if (material.kind == MaterialSpec::OUTLINE) {
        key.outlineColor = material.outlineColor;
        key.outlineWidth = std::max(1.0f, std::ceil(material.outlineWidth * texPerDst));
    } else if (material.kind == MaterialSpec::HSV) {
        key.hue = material.hue, key.saturation = material.saturation, key.value = material.value;
    }
}

const SpriteTexture* SpriteCache::Get(std::string_view path, float dstWidth, float dstHeight,
                                      const MaterialSpec& material) {
    return GetPart(path, dstWidth, dstHeight, material, {0, 0, 1, 1});
}

const SpriteTexture* SpriteCache::GetPart(std::string_view path, float dstWidth, float dstHeight,
                                          const MaterialSpec& material, const Rect& need) {
    _deferred = false;
    Source* source = FindOrLoad(path);
    if (!source) return nullptr;
    int bucket = 0;
    MaterialSpec key;
    Resolve(*source, dstWidth, dstHeight, material, bucket, key);
    if (need == Rect{0, 0, 1, 1}) return Variant(*source, bucket, key, material); // the whole, as always
    // Only a document whose size its text states can be cut, and an outline needs the whole shape.
    if (!source->svg || !source->sizeFromText || bucket <= 0 || key.kind == MaterialSpec::OUTLINE)
        return Variant(*source, bucket, key, material);
    int w = 0, h = 0;
    RasterSize(*source, bucket, w, h);
    const auto toPixels = [](float from, float to, int size, int& at, int& length) {
        at = std::clamp(int(std::floor(from * float(size))), 0, size);
        length = std::clamp(int(std::ceil(to * float(size))), 0, size) - at;
    };
    SDL_Rect wanted{};
    toPixels(need.x, need.x + need.width, w, wanted.x, wanted.w);
    toPixels(need.y, need.y + need.height, h, wanted.y, wanted.h);
    if (wanted.w <= 0 || wanted.h <= 0) return nullptr; // none of it is wanted
    // What this size or one a little bigger already holds: the whole, or a part around the wanted one.
    const auto holds = [&](const struct Variant& v) {
        if (v.part.w <= 0) return true;
        int vw = 0, vh = 0;
        RasterSize(*source, v.bucket, vw, vh);
        const float eps = 1e-4f;
        return float(v.part.x) / vw <= need.x + eps && float(v.part.y) / vh <= need.y + eps &&
               float(v.part.x + v.part.w) / vw + eps >= need.x + need.width &&
               float(v.part.y + v.part.h) / vh + eps >= need.y + need.height;
    };
    // How close the wanted part comes to a held part's edge, as a share of the margin a new part gets (1 for
    // the whole raster, or where the part reaches the raster's own edge).
    const int mx = int(std::ceil(float(wanted.w) * PART_MARGIN)),
              my = int(std::ceil(float(wanted.h) * PART_MARGIN));
    const auto room = [&](const struct Variant& v) {
        if (v.part.w <= 0 || v.bucket != bucket) return 1.0f;
        float r = 1.0f;
        if (v.part.x > 0) r = std::min(r, float(wanted.x - v.part.x) / float(std::max(mx, 1)));
        if (v.part.y > 0) r = std::min(r, float(wanted.y - v.part.y) / float(std::max(my, 1)));
        if (v.part.x + v.part.w < w)
            r = std::min(r, float(v.part.x + v.part.w - wanted.x - wanted.w) / float(std::max(mx, 1)));
        if (v.part.y + v.part.h < h)
            r = std::min(r, float(v.part.y + v.part.h - wanted.y - wanted.h) / float(std::max(my, 1)));
        return r;
    };
    struct Variant* best = nullptr;
    float bestRoom = 0;
    for (auto& v : source->variants) {
        if (v.bucket < bucket || float(v.bucket) > float(bucket) * NEAR_LARGER ||
            !SameLook(v.material, key) || !holds(v))
            continue;
        // The smallest size; at one size, a part (parts are there to replace the whole) with the most room.
        const float r = v.part.w > 0 ? room(v) : -1.0f;
        if (!best || v.bucket < best->bucket || (v.bucket == best->bucket && r > bestRoom))
            best = &v, bestRoom = r;
    }
    // A new part: the wanted one with a margin, unless that is most of the raster anyway.
    SDL_Rect part{std::max(0, wanted.x - mx), std::max(0, wanted.y - my), 0, 0};
    part.w = std::min(w, wanted.x + wanted.w + mx) - part.x;
    part.h = std::min(h, wanted.y + wanted.h + my) - part.y;
    const bool worthCutting = float(part.w) * float(part.h) < PART_MAX_SHARE * float(w) * float(h);
    if (best) {
        best->lastUsed = _frame;
        const SpriteTexture* held = &best->texture;
        // Half the margin used up (or the whole drawn where a part would do): the next part is made now, off
        // the frame, before the camera needs it.
        if (_background && worthCutting && best->bucket == bucket && bestRoom < 0.5f &&
            !PartPending(*source, bucket, key))
            Queue(*source, bucket, key, material, part);
        return held;
    }
    if (!worthCutting) {
        if (!_background || source->variants.empty()) return Variant(*source, bucket, key, material);
        part = {}; // the whole after all (the camera zoomed out), made like a part from here on
    }
    // Shown before: the part is made off the frame while the closest size that holds what is wanted stands
    // in (a zoom's last step). With none, a small part is made now (a camera jump over a long floor) rather
    // than show a blurred floor for a frame; a big one has the whole at a quarter of the size stand in.
    if (_background && !source->variants.empty()) {
        struct Variant* closest = nullptr;
        for (auto& v : source->variants)
            if (v.bucket > 0 && SameLook(v.material, key) && holds(v) &&
                (!closest || Closer(v.bucket, closest->bucket, bucket)))
                closest = &v;
        const float pixels = part.w > 0 ? float(part.w) * float(part.h) : float(w) * float(h);
        if (closest || pixels > PART_MADE_AT_ONCE) {
            if (part.w <= 0 || !PartPending(*source, bucket, key))
                Queue(*source, bucket, key, material, part);
            ++_standIns;
            if (!closest) return Variant(*source, BucketSize(float(bucket) / 4), key, material);
            closest->lastUsed = _frame;
            return &closest->texture;
        }
    }
    Made made = Make(*source, bucket, key, material, _coverage, part);
    if (!made.surface) {
        Undecodable(*source);
        return nullptr;
    }
    return Upload(*source, bucket, key, part, std::move(made));
}

const SpriteTexture* SpriteCache::GetNatural(std::string_view path) {
    _deferred = false;
    Source* source = FindOrLoad(path);
    return source ? Variant(*source, 0, {}, {}) : nullptr;
}

Vector2 SpriteCache::NaturalSize(std::string_view path) {
    Source* source = FindOrLoad(path);
    return source ? Vector2{float(source->naturalW), float(source->naturalH)} : Vector2{};
}

} // namespace engine
