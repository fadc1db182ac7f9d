/*
 * Draws a log window with Dear ImGui over the game's frame and tells the caller which input events
 * that window has claimed. Init sets up the ImGui context and both backends; until it succeeds,
 * the other methods return early on _ready. Drawing and input also need a reporter from
 * RQ_Reporter::Visible(), which holds the switches and search text, so the overlay itself keeps
 * only _ready.
 */
#include "app/DevOverlay.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <cstring>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "game/services/RQ_Reporter.h"

namespace vaeloria {

namespace {
ImVec4 LevelColour(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::DEBUG:
        return {0.6f, 0.6f, 0.65f, 1};
    case engine::LogLevel::INFO:
        return {0.92f, 0.92f, 0.92f, 1};
    case engine::LogLevel::WARNING:
        return {1.0f, 0.82f, 0.3f, 1};
    case engine::LogLevel::ERROR:
        return {1.0f, 0.42f, 0.38f, 1};
    }
    return {1, 1, 1, 1};
}
} // namespace

// A second call after success changes nothing and returns true. The context must exist before the
// backends attach to it, and && skips the renderer backend when the SDL one fails.
bool DevOverlay::Init(SDL_Window* window, SDL_Renderer* renderer) {
    if (_ready || !window || !renderer) return _ready;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini next to the game
    ImGui::StyleColorsDark();
    const std::string font = engine::AssetStore::Resolve("fonts/RobotoCondensed-Regular.ttf");
    if (!io.Fonts->AddFontFromFileTTF(font.c_str(), 20.0f)) io.Fonts->AddFontDefault();
    _ready = ImGui_ImplSDL2_InitForSDLRenderer(window) && ImGui_ImplSDLRenderer_Init(renderer);
    if (!_ready) engine::Log::Error("[DevOverlay] the developer overlay could not start");
    return _ready;
}

// Undoes Init in reverse, because both backends still need the context while they shut down. Call
// it while the SDL renderer is alive.
void DevOverlay::Shutdown() {
    if (!_ready) return;
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _ready = false;
}

// ImGui updates the WantCapture flags in NewFrame, so the answer reflects the last frame drawn.
bool DevOverlay::HandleEvent(const SDL_Event& event) {
    if (!_ready || !RQ_Reporter::Visible()) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DevOverlay::Draw() {
    RQ_Reporter* reporter = _ready ? RQ_Reporter::Visible() : nullptr;
    if (!reporter) return;
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // With no ini file, FirstUseEver applies once per run; after that the user's own placement
    // holds.
    ImGui::SetNextWindowPos({display.x * 0.52f, display.y * 0.06f}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({display.x * 0.46f, display.y * 0.6f}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin("Log")) {
        ImGui::Checkbox("Debug", &reporter->showDebug);
        ImGui::SameLine();
        ImGui::Checkbox("Follow", &reporter->autoScroll);
        ImGui::SameLine();
        if (ImGui::Button("Clear")) engine::Log::ClearRecent();
        ImGui::SameLine();
        ImGui::SetNextItemWidth(-1);
        ImGui::InputTextWithHint("##filter", "search", reporter->filter, sizeof reporter->filter);
        ImGui::Separator();
        ImGui::BeginChild("lines", {0, 0}, false, ImGuiWindowFlags_HorizontalScrollbar);
        for (const auto& line : engine::Log::Recent()) {
            if (line.level == engine::LogLevel::DEBUG && !reporter->showDebug) continue;
            if (reporter->filter[0] && line.text.find(reporter->filter) == std::string::npos) continue;
            ImGui::PushStyleColor(ImGuiCol_Text, LevelColour(line.level));
            // Unformatted, so a % in a log line is printed as it stands.
            ImGui::TextUnformatted(line.text.c_str());
            ImGui::PopStyleColor();
        }
        // Follows only from within 4 pixels of the bottom, so a reader who scrolled up stays put:
        // with a maximum of 400, 397 follows and 300 does not.
        if (reporter->autoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4)
            ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();
    }
    // ImGui requires End even when Begin returned false for a collapsed window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

} // namespace vaeloria
