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

void SpriteCache::TrimToBudget() {
    if (_byteBudget == 0 || _bytes <= _byteBudget) return;
    struct Old {
        uint64_t lastUsed;
        Source* source;
        int bucket;
        MaterialSpec material;
    };
    std::vector<Old> old;
    for (auto& [path, source] : _sources)
        for (const auto& v : source.variants)
            if (v.lastUsed + KEEP_FRAMES < _frame) old.push_back({v.lastUsed, &source, v.bucket, v.material});
    std::sort(old.begin(), old.end(), [](const Old& a, const Old& b) { return a.lastUsed < b.lastUsed; });
    for (const Old& o : old) {
        if (_bytes <= _byteBudget) break;
        auto& vs = o.source->variants;
        for (size_t i = 0; i < vs.size(); ++i)
            if (vs[i].bucket == o.bucket && vs[i].material == o.material) {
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

SDL_Surface* SpriteCache::Decode(const Source& source, int bucket) {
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
    if (!raw) return nullptr;
    SDL_Surface* rgba = SurfaceEffects::ToRgba(raw);
    SDL_FreeSurface(raw);
    return rgba;
}

SpriteCache::Made SpriteCache::Make(const Source& source, int bucket, const MaterialSpec& key,
                                    const MaterialSpec& material, bool coverage) {
    Made m;
    SDL_Surface* surface = Decode(source, bucket);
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

const SpriteTexture* SpriteCache::Upload(Source& source, int bucket, const MaterialSpec& key, Made made) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, made.surface);
    ++_uploads;
    SpriteTexture t{texture, made.surface->w, made.surface->h, made.pad, std::move(made.cover)};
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
    source.variants.push_back({bucket, key, t, _frame});
    _bytes += size_t(t.width) * size_t(t.height) * 4;
    TrimToBudget(); // never drops this frame's textures, so the new one stays, but it may move
    for (auto& v : source.variants)
        if (v.bucket == bucket && v.material == key) return &v.texture;
    return nullptr;
}

const SpriteTexture* SpriteCache::Variant(Source& source, int bucket, const MaterialSpec& key,
                                          const MaterialSpec& material) {
    _deferred = false;
    for (auto& v : source.variants)
        if (v.bucket == bucket && v.material == key) {
            v.lastUsed = _frame;
            return &v.texture;
        }
    // Another size of the same look: one a step or two bigger draws as sharp, so a zooming camera keeps
    // what it has; any other size stands in while the right one is made.
    struct Variant* near = nullptr;
    struct Variant* closest = nullptr;
    if (bucket > 0)
        for (auto& v : source.variants) {
            if (v.bucket <= 0 || !SameLook(v.material, key)) continue;
            if (v.bucket > bucket && float(v.bucket) <= float(bucket) * NEAR_LARGER &&
                (!near || v.bucket < near->bucket))
                near = &v;
            if (!closest || std::fabs(std::log(float(v.bucket) / float(bucket))) <
                                std::fabs(std::log(float(closest->bucket) / float(bucket))))
                closest = &v;
        }
    if (near) {
        near->lastUsed = _frame;
        return &near->texture;
    }
    const bool overBudget = _budgetMs > 0 && _spentMs >= _budgetMs;
    if (closest && (_background || overBudget || (_resizeBudgetMs > 0 && _spentMs >= _resizeBudgetMs))) {
        // A new size of a sprite already shown: made off the frame when it can be, else on a later frame.
        if (_background) Queue(source, bucket, key, material);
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
    Made made = Make(source, bucket, key, material, _coverage);
    if (!made.surface) {
        Undecodable(source);
        return nullptr;
    }
    return Upload(source, bucket, key, std::move(made));
}

void SpriteCache::Queue(Source& source, int bucket, const MaterialSpec& key, const MaterialSpec& material) {
    for (const Pending& p : _pending)
        if (p.source == &source && p.bucket == bucket && p.key == key) return; // on its way
    _pending.push_back({&source, bucket, key});
    std::lock_guard<std::mutex> lock(_jobs.mutex);
    _jobs.queued.push_back({&source, bucket, key, material, _coverage, {}});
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
        job.made = Make(*job.source, job.bucket, job.key, job.material, job.coverage);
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
                                                 p.key == job.key;
                                      }),
                       _pending.end());
        if (job.made.surface)
            Upload(*job.source, job.bucket, job.key, std::move(job.made));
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

const SpriteTexture* SpriteCache::Get(std::string_view path, float dstWidth, float dstHeight,
                                      const MaterialSpec& material) {
    _deferred = false;
    Source* source = FindOrLoad(path);
    if (!source) return nullptr;
    int bucket = 0;
    float texPerDst = 1.0f;
    if (source->svg) {
        float scale =
            std::max(std::fabs(dstWidth) / source->naturalW, std::fabs(dstHeight) / source->naturalH);
        float longer = float(std::max(source->naturalW, source->naturalH));
        // Half a pixel over a raster on either side is its own rounding (a sprite drawn at its raster's
        // size), not a reason for the next size.
        const float fits = std::max((std::fabs(dstWidth) - 0.5f) / source->naturalW,
                                    (std::fabs(dstHeight) - 0.5f) / source->naturalH);
        bucket = BucketSize(std::max(1.0f, fits * longer));
        if (_maxRaster > 0 && bucket > _maxRaster) {
            int within = 16;
            while (int(std::ceil(within * 1.25f)) <= _maxRaster)
                within = int(std::ceil(within * 1.25f));
            if (!source->clampLogged) {
                source->clampLogged = true;
                Log::Info("[Render] sprite '" + std::string(path) + "' asked at " +
                          std::to_string(int(scale * longer)) + " px, rasterised at " +
                          std::to_string(within) + " px (the screen's limit)");
            }
            bucket = within;
        }
        texPerDst = scale > 0 ? bucket / (scale * longer) : 1.0f;
    } else if (dstWidth > 0) {
        texPerDst = source->naturalW / std::fabs(dstWidth);
    }
    // Only the fields that change the pixels are part of the key; the outline width becomes texture pixels.
    MaterialSpec key;
    key.kind = material.kind;
    if (material.kind == MaterialSpec::OUTLINE) {
        key.outlineColor = material.outlineColor;
        key.outlineWidth = std::max(1.0f, std::ceil(material.outlineWidth * texPerDst));
    } else if (material.kind == MaterialSpec::HSV) {
        key.hue = material.hue, key.saturation = material.saturation, key.value = material.value;
    }
    return Variant(*source, bucket, key, material);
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
