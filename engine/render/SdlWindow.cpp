/*
 * Builds an SDL window, a renderer and a painter in that order, and tears them down in reverse.
 * Create fills the handles that the other methods test before touching SDL, so on a window that
 * never opened they do nothing or return false or zero. In off-screen mode a target texture stands
 * in for the window: frames are drawn into it, screenshots read it back and nothing is presented.
 * A frame runs BeginFrame, drawing, SaveScreenshot if wanted, then Present.
 */
#include "engine/render/SdlWindow.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SdlWindow::~SdlWindow() {
    Destroy();
}

// Works on a half-built window, since each handle is checked and then nulled, so Create calls it
// on failure and the destructor may run it again.
void SdlWindow::Destroy() {
    _painter.reset(); // textures go before their renderer
    if (_target) SDL_DestroyTexture(_target);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    _target = nullptr, _renderer = nullptr, _window = nullptr;
    // Quits video only when Create started it; otherwise other users of SDL video would lose it.
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _ownsVideo = false;
}

bool SdlWindow::Create(const Options& options) {
    // A second Create starts from nothing, so the old window and renderer don't leak.
    Destroy();
    _options = options;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("[Render] SDL video init failed: ") + SDL_GetError());
            return false;
        }
        _ownsVideo = true;
    }
    IMG_Init(IMG_INIT_PNG);
    // SDL reads this hint when a texture is created, so it is set before the renderer and painter
    // make any; "1" is linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // 2D drawing in painter's order never reads depth: no depth buffer (a screen's worth of memory) for it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    flags |= (options.hidden || options.offscreen) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!_window) {
        Log::Error(std::string("[Render] cannot create window: ") + SDL_GetError());
        Destroy();
        return false;
    }
    Uint32 accel = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync && !options.offscreen) accel |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, accel);
    _software = false;
    if (!_renderer) {
        Log::Info(std::string("[Render] no accelerated renderer (") + SDL_GetError() + "), using software");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!_renderer) {
        Log::Error(std::string("[Render] cannot create renderer: ") + SDL_GetError());
        Destroy();
        return false;
    }
    // Asks the renderer itself, because SDL may also hand back a software one without the fallback
    // above having run.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (options.offscreen) {
        _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    options.width, options.height);
        if (!_target) {
            Log::Error(std::string("[Render] cannot create off-screen target: ") + SDL_GetError());
            Destroy();
            return false;
        }
        SDL_SetRenderTarget(_renderer, _target);
    }
    if (options.logicalWidth > 0 && options.logicalHeight > 0)
        SDL_RenderSetLogicalSize(_renderer, options.logicalWidth, options.logicalHeight);
    _painter = std::make_unique<SdlPainter>(_renderer);
    return true;
}

Vector2 SdlWindow::size() const {
    return _painter ? _painter->ScreenSize() : Vector2{};
}

// Events that are not for this window return true only for SDL_QUIT, which carries no window ID.
bool SdlWindow::HandleEvent(const SDL_Event& event) {
    if (!_window || event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window))
        return event.type == SDL_QUIT;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _options.logicalWidth > 0)
        // Re-applying the logical size recomputes the letterbox viewport for the new window size.
        SDL_RenderSetLogicalSize(_renderer, _options.logicalWidth, _options.logicalHeight);
    return event.window.event == SDL_WINDOWEVENT_CLOSE;
}

void SdlWindow::BeginFrame(Color clear) {
    if (!_renderer) return;
    // Bound again each frame, as drawing may have left another target set.
    if (_target) SDL_SetRenderTarget(_renderer, _target);
    _painter->BeginFrame();
    // Clamps before scaling, so 1.7 gives 255 and 0.5 gives 128 (127.5 rounded) instead of
    // wrapping in the cast.
    auto byte = [](float v) { return Uint8(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    SDL_SetRenderDrawColor(_renderer, byte(clear.r), byte(clear.g), byte(clear.b), 255);
    SDL_RenderClear(_renderer);
}

void SdlWindow::Present() {
    if (_renderer && !_target) SDL_RenderPresent(_renderer);
}

bool SdlWindow::SaveScreenshot(const std::string& pngPath) {
    if (!_renderer) {
        Log::Error("[Render] screenshot without a window");
        return false;
    }
    // The size comes from whatever is read back; the output size is in pixels, which on high-DPI
    // screens exceeds the window's size in points.
    int w = 0, h = 0;
    if (_target)
        SDL_QueryTexture(_target, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    // Read the whole output, letterbox included, with logical scaling out of the way.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(_renderer, &lw, &lh);
    if (lw > 0) SDL_RenderSetLogicalSize(_renderer, 0, 0);
    SDL_RenderSetViewport(_renderer, nullptr);
    bool ok =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    // Restored whether or not the read succeeded, so later draws keep their scaling.
    if (lw > 0) SDL_RenderSetLogicalSize(_renderer, lw, lh);
    if (ok) {
        // The screen is opaque; a target texture may carry alpha from cleared pixels.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        // Rows are pitch bytes apart, which may exceed w * 4; alpha is the fourth byte of a pixel.
        // With a pitch of 40, pixel (2, 1) has its alpha at 40 + 8 + 3 = 51.
        auto* px = static_cast<uint8_t*>(shot->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[y * shot->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    }
    if (!ok) Log::Error("[Render] cannot save screenshot '" + pngPath + "': " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace engine
