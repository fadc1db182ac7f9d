#pragma once
// The game window and its renderer, or an off-screen target of the same size for --screenshot runs.
// Creates an accelerated, vsynced renderer and falls back to the software renderer where acceleration is
// missing (Xvfb, the dummy video driver). Owns the SdlPainter that draws into it.
//
//   SdlWindow window;
//   if (!window.Create({.title = "Vaeloria Clash", .width = 1280, .height = 720})) return 1;
//   engine.Service<RenderSystem>().SetPainter(&window.painter());
//   each frame: window.HandleEvent(e) for SDL events; engine.Step(); window.BeginFrame(clear);
//               engine.Render(); window.SaveScreenshot("shot.png") if wanted; window.Present();
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/SdlPainter.h"

namespace engine {

class SdlWindow {
public:
    struct Options {
        std::string title = "Vaeloria Clash";
        int width = 1280, height = 720; // window size in screen points
        bool resizable = true;
        bool hidden = false;
        // Draw into a target texture of width × height instead of the window (the window stays hidden).
        bool offscreen = false;
        bool vsync = true;
        // Fixed drawing size in pixels (e.g. 1920×1080) scaled to the window with letterboxing; 0: the
        // window's own pixel size, which follows resizes.
        int logicalWidth = 0, logicalHeight = 0;
    };

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Initialises SDL video (and SDL_image) if needed. False, with one log line, when no window or renderer
    // can be made.
    bool Create(const Options& options);
    bool isOpen() const { return _renderer != nullptr; }
    // True when the renderer is the software one.
    bool isSoftware() const { return _software; }

    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    // Valid after a successful Create.
    SdlPainter& painter() { return *_painter; }
    // Drawing size in pixels (logical size when set, else the renderer's output or the off-screen target).
    Vector2 size() const;

    // Window events: resizes keep the off-screen target and logical size consistent. Returns true when the
    // event was a window close request.
    bool HandleEvent(const SDL_Event& event);

    // Starts a frame: binds the target, resets the clip stack and clears to `clear`.
    void BeginFrame(Color clear);
    // Shows the frame (no-op off-screen).
    void Present();
    // Writes what has been drawn this frame to a PNG. Call after drawing and before Present.
    bool SaveScreenshot(const std::string& pngPath);

private:
    void Destroy();

    Options _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _target = nullptr; // off-screen mode only
    std::unique_ptr<SdlPainter> _painter;
    bool _software = false;
    bool _ownsVideo = false;
};

} // namespace engine
