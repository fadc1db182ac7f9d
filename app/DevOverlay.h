#pragma once
// The developer overlay of a windowed run, drawn with Dear ImGui on the window's SDL renderer: the log
// viewer (every line of engine::Log::Recent(), a level switch, a search box, clear, follow) while the
// façade's reporter object is shown, i.e. in developer mode. Draws nothing and takes no input otherwise.
#include <SDL.h>

namespace vaeloria {

class DevOverlay {
public:
    DevOverlay() = default;
    ~DevOverlay() { Shutdown(); }
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool Init(SDL_Window* window, SDL_Renderer* renderer);
    void Shutdown();
    // Feeds an event to the overlay. True when the overlay is visible and wants the mouse or keyboard, so
    // the game should not also take the event.
    bool HandleEvent(const SDL_Event& event);
    // Draws the overlay into the current frame (after the game has drawn, before present).
    void Draw();

private:
    bool _ready = false;
};

} // namespace vaeloria
