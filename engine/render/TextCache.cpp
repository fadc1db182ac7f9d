/*
 * Turns strings into SDL textures and keeps a bounded set of them for reuse. On a miss, Get takes
 * a font from FontFor, renders the glyphs, lays them over the outline and uploads the result,
 * replacing the slot unused for longest when the store is full. Measure answers from a cached slot
 * if it can and otherwise asks the font, without making a texture. Both round size and outline
 * with the same helpers, so their keys agree. Clear drops only textures; fonts stay open until
 * destruction.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The closing 0xFF, a byte that valid UTF-8 never contains, marks the end of each string, so "ab"
// then "c" is not fed in the same way as "a" then "bc".
uint64_t Fnv(uint64_t h, std::string_view s) {
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return (h ^ 0xFF) * 1099511628211ull;
}
// Nearby sizes share one font and one texture: 11.6 and 12.4 both become 12. The floor of 1 keeps
// tiny sizes usable.
int PixelSize(float size) {
    return std::max(1, int(std::lround(size)));
}
int OutlinePixels(float outline) {
    return std::max(0, int(std::lround(outline)));
}
} // namespace

TextCache::TextCache(SDL_Renderer* renderer) : _renderer(renderer) {
    // SDL_ttf counts Init/Quit pairs, so every cache holds its own reference.
    if (TTF_Init() == 0)
        _ownsTtf = true;
    else
        Log::Error(std::string("[Render] TTF_Init failed: ") + TTF_GetError());
    // Get never grows the vector past this reservation, so a returned Entry pointer keeps its
    // address. Its contents still change when the slot is reused, so callers should not hold it
    // across later Get calls.
    _slots.reserve(CAPACITY);
}

TextCache::~TextCache() {
    Clear();
    for (Font& f : _fonts)
        if (f.font) TTF_CloseFont(f.font);
    _fonts.clear();
    // Fonts must be closed before this, because the last Quit shuts down the library they depend
    // on.
    if (_ownsTtf) TTF_Quit();
}

void TextCache::Clear() {
    for (Slot& s : _slots)
        if (s.entry.texture) SDL_DestroyTexture(s.entry.texture);
    _slots.clear();
}

int TextCache::TextureCount() const {
    return int(_slots.size());
}

TTF_Font* TextCache::FontFor(const TextStyle& style) {
    int size = PixelSize(style.size);
    for (Font& f : _fonts)
        if (f.size == size && f.path == style.font) return f.font;
    // The new record is kept even if loading fails below, so a missing font is found as null next
    // time instead of being tried again.
    Font& f = _fonts.emplace_back();
    f.path = style.font;
    f.size = size;
    bool known = false;
    for (const Font& other : _fonts)
        if (&other != &f && other.path == style.font) {
            known = true;
            if (other.bytes) f.bytes = other.bytes;
        }
    // The file is read only when its path is first seen; later sizes share the buffer found above,
    // or its absence.
    if (!f.bytes && !known && AssetStore::Exists(style.font))
        if (auto bytes = AssetStore::ReadBytes(style.font))
            f.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    // The 1 lets SDL_ttf close the stream wrapper, while the memory behind it remains owned by
    // f.bytes.
    if (f.bytes) f.font = TTF_OpenFontRW(SDL_RWFromConstMem(f.bytes->data(), int(f.bytes->size())), 1, size);
    if (!f.font && !known)
        Log::Warning("[Render] font '" + style.font + "' is missing or unreadable; text not drawn");
    return f.font;
}

Vector2 TextCache::Measure(std::string_view utf8, const TextStyle& style) {
    int outline = OutlinePixels(style.outline);
    TTF_Font* font = FontFor(style);
    if (!font) {
        // Counts characters by skipping UTF-8 continuation bytes. Two characters at size 20 with
        // outline 1 give 2 * 0.5 * 20 + 2 = 22 wide and 22 high.
        int chars = 0;
        for (unsigned char ch : utf8)
            if ((ch & 0xC0) != 0x80) ++chars;
        return {chars * 0.5f * style.size + 2 * outline, style.size + 2 * outline};
    }
    // A hit here leaves lastUse alone, so measuring a text does not protect its texture from
    // eviction.
    if (const Slot* hit = [&]() -> const Slot* {
            for (const Slot& s : _slots)
                if (s.size == PixelSize(style.size) && s.outline == outline && s.text == utf8 &&
                    s.font == style.font)
                    return &s;
            return nullptr;
        }())
        return {float(hit->entry.width), float(hit->entry.height)};
    // Empty text keeps width 0 but still has the height of a line.
    int w = 0, h = TTF_FontHeight(font);
    if (!utf8.empty()) {
        // TTF_SizeUTF8 needs a terminated string; labels are short, so a stack copy covers nearly all of
        // them.
        char buf[256];
        std::string heap;
        const char* text = buf;
        // The strict comparison leaves room for the terminator: 255 bytes fit, 256 go to the heap.
        if (utf8.size() < sizeof(buf)) {
            std::copy(utf8.begin(), utf8.end(), buf);
            buf[utf8.size()] = 0;
        } else {
            heap.assign(utf8);
            text = heap.c_str();
        }
        TTF_SizeUTF8(font, text, &w, &h);
    }
    return {float(w + 2 * outline), float(h + 2 * outline)};
}

const TextCache::Entry* TextCache::Get(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    int size = PixelSize(style.size), outline = OutlinePixels(style.outline);
    // The hash only rejects mismatches quickly; the lookup below also compares the full key, so a
    // collision cannot return the wrong text.
    uint64_t hash =
        Fnv(Fnv(14695981039346656037ull, style.font), utf8) ^ (uint64_t(size) << 32) ^ uint64_t(outline);
    ++_useClock;
    for (Slot& s : _slots)
        if (s.hash == hash && s.size == size && s.outline == outline && s.text == utf8 &&
            s.font == style.font) {
            s.lastUse = _useClock;
            return &s.entry;
        }
    TTF_Font* font = FontFor(style);
    if (!font) return nullptr;

    std::string text(utf8);
    SDL_Color white{255, 255, 255, 255}, black{0, 0, 0, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!glyphs) return nullptr;
    SDL_Surface* surface = glyphs;
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        SDL_Surface* back = TTF_RenderUTF8_Blended(font, text.c_str(), black);
        // FontFor returns the same font for every outline width, so the outline must be reset
        // before anyone else measures or renders with it.
        TTF_SetFontOutline(font, 0);
        if (back) {
            // The outlined run is larger by the outline on every side; the plain glyphs sit inside it.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_Rect at{outline, outline, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, back, &at);
            SDL_FreeSurface(glyphs);
            surface = back;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    ++_uploads;
    Entry entry{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;

    // A slot is chosen only once the texture exists, so a failed render or upload evicts nothing.
    Slot* slot;
    if (int(_slots.size()) < CAPACITY) {
        slot = &_slots.emplace_back();
    } else {
        slot = &*std::min_element(_slots.begin(), _slots.end(),
                                  [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(slot->entry.texture);
    }
    slot->hash = hash;
    slot->font = style.font;
    slot->text = std::move(text);
    slot->size = size;
    slot->outline = outline;
    slot->lastUse = _useClock;
    slot->entry = entry;
    return &slot->entry;
}

} // namespace engine
