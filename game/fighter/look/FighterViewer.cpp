/*
 * Builds one fighter inside its own engine and window, then loops until told to quit. Each pass
 * turns key presses into changes to the chosen clip, speed and flags, advances the engine one
 * step, and renders. The render pass reads those same local variables through reference captures,
 * so the text on screen follows the keys. Clip events travel separately: the engine delivers them
 * as messages to a component on the fighter, whose list of lines the same pass prints.
 */
#include "game/fighter/look/FighterViewer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "engine/anim/Animator.h"
#include "engine/anim/RigRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SortingLayers.h"
#include "game/fighter/look/FighterLook.h"

namespace vaeloria {

namespace {

// Stands in for the fighter's handlers: shows each clip event as it fires.
class ClipEventLog : public engine::Component {
public:
    std::deque<std::string> lines;

    ClipEventLog() {
        for (const std::string& name : FighterClipEvents())
            RegisterMessage(name, [this, name](const engine::MessageArg& arg) {
                std::string text = name;
                // Only an int argument is shown, so an event sent with 3 reads as its name plus
                // "(3)"; other argument kinds leave the bare name.
                if (auto* i = std::get_if<int>(&arg)) text += "(" + std::to_string(*i) + ")";
                lines.push_back(text);
                // Keeps the newest eight lines, dropping the oldest, so the list cannot run down
                // into the key help.
                if (lines.size() > 8) lines.pop_front();
            });
    }
};

} // namespace

int RunFighterViewer(int fighterId, const std::string& clip) {
    std::string asset = FighterConfigAsset(fighterId);
    if (asset.empty()) {
        engine::Log::Error("[Look] unknown fighter id " + std::to_string(fighterId));
        return 1;
    }
    // Null in normal use; when set, it hides the window, makes it offscreen and ends the loop
    // after a fixed number of frames.
    const char* shot = std::getenv("VAELORIA_VIEWER_SHOT");
    engine::Engine engine({.headless = false});
    engine::SdlWindow window;
    if (!window.Create({.title = "Fighter viewer: " + asset,
                        .width = 1280,
                        .height = 720,
                        .hidden = shot != nullptr,
                        .offscreen = shot != nullptr}))
        return 1;
    auto& render = engine.Service<engine::RenderSystem>();
    render.SetPainter(&window.painter());
    engine::SortingLayers::Add("CHARACTER");

    auto* camObject = engine::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 2.1f;
    camera->backgroundColor = {0.13f, 0.14f, 0.19f, 1};
    camObject->transform().localPosition = {0, 1.55f, -10};

    auto* ground = engine::GameObject::Create("ground")->AddComponent<engine::GeometryRenderer>();
    engine::Color g{0.24f, 0.26f, 0.33f, 1};
    // The top edge lies at y = 0, and the two triangles share the diagonal from corner 0 to corner
    // 2.
    ground->vertices = {{{-20, 0}, g, {}}, {{20, 0}, g, {}}, {{20, -3}, g, {}}, {{-20, -3}, g, {}}};
    ground->indices = {0, 1, 2, 0, 2, 3};

    auto* fighter = engine::GameObject::Create("fighter");
    auto* events = fighter->AddComponent<ClipEventLog>();
    FighterLook look = BuildFighterLook(fighter, asset);
    if (!look.ok()) return 1;
    engine::Animator* animator = look.animator.Get();
    engine::Transform* body = fighter->transform().Find("body");

    const auto& names = FighterClipNames();
    int index = 0;
    std::string start = clip.empty() ? "Idle" : clip;
    auto found = std::find(names.begin(), names.end(), start);
    if (found == names.end())
        engine::Log::Warning("[Look] '" + asset + "' has no clip '" + start + "'; showing Idle");
    else
        index = int(found - names.begin());
    animator->Play(names[index]);
    bool paused = false, boxes = true, quit = false, stepOnce = false;
    float speed = 1.0f, heldEnd = 0.0f;

    // Captures by reference, so the camera, animator, flags and speed must stay alive for as long
    // as this pass can be drawn.
    render.AddPass(10, [&](engine::Painter& painter) {
        if (boxes) DrawColliderOutlines(painter, *camera, 3.0f);
        engine::TextStyle style;
        style.size = 30;
        const engine::AnimationClip* c = animator->GetCurrentClip();
        char buffer[160];
        // Normalized time times length gives seconds: halfway through a 1.2 s clip reads 0.60 /
        // 1.20. Without a current clip it prints "-" and zeros, and snprintf cuts text that would
        // overrun the buffer.
        std::snprintf(buffer, sizeof buffer, "%s   %s   %.2f / %.2f s   x%.2f%s", asset.c_str(),
                      c ? c->name.c_str() : "-", c ? animator->normalizedTime() * c->length : 0.0f,
                      c ? c->length : 0.0f, speed, paused ? "   paused" : "");
        painter.DrawText(buffer, {20, 16, 1240, 40}, style);
        style.size = 20;
        style.color = {0.75f, 0.8f, 0.9f, 1};
        painter.DrawText("Left/Right clip   Space pause   . step   Up/Down speed   F turn   B boxes   R "
                         "restart   Esc quit",
                         {20, 680, 1240, 30}, style);
        float y = 64;
        for (const std::string& line : events->lines) {
            painter.DrawText(line, {20, y, 600, 26}, style);
            y += 24;
        }
    });

    int frames = 0;
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (window.HandleEvent(e) || e.type == SDL_QUIT) quit = true;
            if (e.type != SDL_KEYDOWN) continue;
            int n = int(names.size());
            switch (e.key.keysym.sym) {
            case SDLK_ESCAPE:
                quit = true;
                break;
            case SDLK_RIGHT:
                index = (index + 1) % n;
                animator->Play(names[index]);
                break;
            case SDLK_LEFT:
                // Adding n first keeps the remainder from going negative: with 10 clips, index 0
                // steps back to 9.
                index = (index + n - 1) % n;
                animator->Play(names[index]);
                break;
            case SDLK_SPACE:
                paused = !paused;
                break;
            case SDLK_PERIOD:
                stepOnce = true;
                break;
            case SDLK_UP:
                // Doubling and halving move between 0.125 and 4, so from 1 there are two steps up
                // and three down.
                speed = std::min(speed * 2.0f, 4.0f);
                break;
            case SDLK_DOWN:
                speed = std::max(speed * 0.5f, 0.125f);
                break;
            case SDLK_f:
                // Negating the x scale mirrors the body, and a second press restores it. The look
                // may have no "body" child, hence the check.
                if (body) body->localScale.x = -body->localScale.x;
                break;
            case SDLK_b:
                boxes = !boxes;
                break;
            case SDLK_r:
                animator->Play(names[index]);
                break;
            default:
                break;
            }
        }
        // A single step lifts the pause for one engine step, at the chosen speed, so x0.50
        // advances half as far. The flag is cleared straight after, or the clip would keep
        // running.
        animator->speed = paused && !stepOnce ? 0.0f : speed;
        stepOnce = false;
        engine.Step();
        // Clamped clips hold their last pose for a moment, then play again, so a blow can be watched twice.
        if (animator->IsFinished() && (heldEnd += 1.0f / 60.0f) > 0.6f) {
            // The && skips the addition until the clip has finished, so only finished passes
            // count: at 1/60 each, the replay comes after about 36 of them.
            heldEnd = 0;
            animator->Play(names[index]);
        }
        window.BeginFrame(camera->backgroundColor);
        engine.Render();
        // Frames are counted only in screenshot mode, and the picture is taken after rendering but
        // before Present.
        if (shot && ++frames >= 60) {
            bool saved = window.SaveScreenshot(shot);
            return saved ? 0 : 1;
        }
        window.Present();
    }
    return 0;
}

} // namespace vaeloria
