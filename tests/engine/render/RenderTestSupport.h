#pragma once
// Shared fixtures for render tests: a software renderer on a plain surface (deterministic pixels, no window)
// and an asset root holding the sandbox sprites plus a test font copied from the system.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/assets/AssetStore.h"
#include "engine/render/SdlPainter.h"

namespace rendertest {

// A temporary assets root: sprites/ points at the repo's sprites, fonts/test.ttf is a system font when one is
// installed. Restores the previous root when destroyed.
class TempAssets {
public:
    TempAssets() : _previous(engine::AssetStore::Root()) {
        namespace fs = std::filesystem;
        // The process id too: test programs start side by side and the counter alone can meet.
        _dir = fs::temp_directory_path() / ("vaeloria_render_" + std::to_string(getpid()) + "_" +
                                            std::to_string(SDL_GetPerformanceCounter()));
        fs::create_directories(_dir / "fonts");
        fs::create_directory_symlink(fs::path(_previous) / "sprites", _dir / "sprites");
        for (const char* font : {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            std::error_code ec;
            if (fs::exists(font, ec)) {
                fs::copy_file(font, _dir / "fonts" / "test.ttf", ec);
                _hasFont = !ec;
                break;
            }
        }
        engine::AssetStore::SetRoot(_dir.string());
    }
    ~TempAssets() {
        engine::AssetStore::SetRoot(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    bool hasFont() const { return _hasFont; }
    std::filesystem::path dir() const { return _dir; }

private:
    std::string _previous;
    std::filesystem::path _dir;
    bool _hasFont = false;
};

struct Rgba {
    uint8_t r, g, b, a;
};

// A software renderer drawing into a w×h RGBA32 surface, cleared to opaque black.
class SoftwareCanvas {
public:
    SoftwareCanvas(int w = 256, int h = 256) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        painter = std::make_unique<engine::SdlPainter>(renderer);
        Clear();
    }
    ~SoftwareCanvas() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Clear(uint8_t r = 0, uint8_t g = 0, uint8_t b = 0) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
        painter->BeginFrame();
    }
    // Black pixels without touching the renderer's or the painter's state (clip stack kept).
    void ClearPixels() {
        SDL_RenderFlush(renderer);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    }
    Rgba At(int x, int y) {
        SDL_RenderFlush(renderer);
        auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels in [x0,x1)×[y0,y1) matching `pred`.
    template <class Pred> int Count(int x0, int y0, int x1, int y1, Pred pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    int CountLit(int x0, int y0, int x1, int y1) {
        return Count(x0, y0, x1, y1, [](Rgba p) { return p.r + p.g + p.b > 60; });
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<engine::SdlPainter> painter;
};

} // namespace rendertest
