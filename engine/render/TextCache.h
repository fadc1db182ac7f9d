#pragma once
// Fonts by (asset path, pixel size) and rendered text textures by (font, size, outline, text), with a small
// least-recently-used store so static labels are rasterised once, not every frame. Glyphs are rendered white
// over a black outline; the painter tints them per draw (the outline stays black under any tint).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class TextCache {
public:
    static constexpr int CAPACITY = 128; // text textures kept alive

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for empty text or a missing font (logged once per font path).
    const Entry* Get(std::string_view utf8, const TextStyle& style);
    // Size in pixels as Get would draw it; for a missing font, the same estimate as the recording painter.
    Vector2 Measure(std::string_view utf8, const TextStyle& style);
    int TextureCount() const;
    void Clear();

    // Textures made from surfaces so far (renderer cost counters).
    uint64_t uploads() const { return _uploads; }

private:
    struct Font {
        std::string path;
        int size = 0;
        TTF_Font* font = nullptr; // null when missing
        // The file, shared by every size of it: SDL_ttf reads from this buffer for the font's whole life.
        std::shared_ptr<const std::vector<uint8_t>> bytes;
    };
    struct Slot {
        uint64_t hash = 0;
        std::string font, text;
        int size = 0, outline = 0;
        uint64_t lastUse = 0;
        Entry entry;
    };
    TTF_Font* FontFor(const TextStyle& style);

    SDL_Renderer* _renderer;
    bool _ownsTtf = false;
    std::vector<Font> _fonts;
    std::vector<Slot> _slots;
    uint64_t _useClock = 0;
    uint64_t _uploads = 0;
};

} // namespace engine
