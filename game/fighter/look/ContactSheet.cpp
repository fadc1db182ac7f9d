/*
 * Draws a fighter form's animation clips into one picture: a grid of rows, each with a label and
 * five posed rigs. RenderContactSheet builds the five looks once and reuses them row after row: it
 * moves and poses them, renders them, then lays the collider outlines on top. The window's frame
 * is begun once and the camera does not clear it, so finished rows stay in the picture while the
 * rigs move on to the next. SampleTimes chooses the five moments of a clip that a row shows.
 */
#include "game/fighter/look/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SortingLayers.h"
#include "game/fighter/look/FighterLook.h"
#include "game/fighter/look/RigFade.h"

namespace vaeloria {

namespace {

constexpr int FRAMES = 5; // per clip row
constexpr int GROUPS = 3; // columns of clip rows side by side
constexpr float CELL_W = 150, CELL_H = 180, LABEL_W = 180, TITLE_H = 64, PPU = 54; // pixels

// Sample times across a clip: evenly spaced, with the frame nearest the middle of each live blow moved onto
// it, so every attack shows its box.
std::vector<float> SampleTimes(const engine::AnimationClip& clip) {
    // A clip of 1 s starts with 0, 0.25, 0.5, 0.75 and 1. A blow live from 0.3 to 0.4 has its
    // middle at 0.35, which is nearest to 0.25, so the row becomes 0, 0.35, 0.5, 0.75 and 1.
    std::vector<float> times;
    for (int i = 0; i < FRAMES; ++i)
        times.push_back(clip.length * float(i) / float(FRAMES - 1));
    // Frames already moved onto a blow. Such a frame is not moved again, so a later blow cannot
    // pull it off an earlier one.
    std::vector<int> taken;
    for (const auto& track : clip.activeTracks)
        for (size_t k = 0; k + 1 < track.keys.size(); ++k) {
            // A live key lasts until the next key, whose time ends the blow; that is why the loop
            // stops one short of the last key.
            if (!track.keys[k].active) continue;
            float mid = 0.5f * (track.keys[k].time + track.keys[k + 1].time);
            // The search starts at 1, so frame 0 stays at the clip's start.
            int best = 1;
            for (int i = 1; i < FRAMES; ++i)
                if (std::fabs(times[i] - mid) < std::fabs(times[best] - mid)) best = i;
            bool used = false;
            for (int t : taken)
                used = used || t == best;
            if (!used) {
                times[best] = mid;
                taken.push_back(best);
            }
        }
    // The row is drawn in index order, so the times must rise for it to read from left to right.
    std::sort(times.begin(), times.end());
    return times;
}

} // namespace

int RenderContactSheet(const std::string& pngPath, int fighterId) {
    std::string asset = FighterConfigAsset(fighterId);
    if (asset.empty()) {
        engine::Log::Error("[Look] unknown fighter id " + std::to_string(fighterId));
        return 1;
    }
    const auto& names = FighterClipNames();
    // Rounded up so that the last names still get a row: 43 names in 3 groups make 15 rows, and a
    // picture of 2790 by 2764 pixels.
    int rows = int((names.size() + GROUPS - 1) / GROUPS);
    int width = int(GROUPS * (LABEL_W + FRAMES * CELL_W)), height = int(TITLE_H + rows * CELL_H);

    engine::Engine engine({.headless = false});
    engine::SdlWindow window;
    if (!window.Create({.title = "contact sheet",
                        .width = width,
                        .height = height,
                        .resizable = false,
                        .hidden = true,
                        .offscreen = true,
                        .vsync = false}))
        return 1;
    auto& render = engine.Service<engine::RenderSystem>();
    engine::Painter& painter = window.painter();
    render.SetPainter(&painter);
    engine::SortingLayers::Add("CHARACTER");

    auto* camObject = engine::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    auto* camera = camObject->AddComponent<engine::Camera>();
    // Half the picture's height in world units, so one unit covers PPU pixels. With the camera at
    // the picture's centre, world (0, 0) is its bottom-left corner, and the rigs can be placed
    // straight from pixel positions.
    camera->orthographicSize = height * 0.5f / PPU;
    camera->clearWithBackground = false; // rows are drawn one after another into the same frame
    camObject->transform().localPosition = {width * 0.5f / PPU, height * 0.5f / PPU, -10};

    std::vector<FighterLook> looks;
    for (int i = 0; i < FRAMES; ++i) {
        // Each frame's rig sorts apart from its neighbours', so a fading one fades as one layer.
        FighterLook look =
            BuildFighterLook(engine::GameObject::Create("frame" + std::to_string(i)), asset, i * 100);
        if (!look.ok()) return 1;
        look.animator->SetEnabled(false); // posed by Sample only
        looks.push_back(look);
    }
    // The five looks share one asset, so the first one's controller supplies the clips for all of
    // them.
    auto controller = looks[0].animator->runtimeAnimatorController();

    engine::Color background{0.12f, 0.13f, 0.17f, 1};
    window.BeginFrame(background);
    engine::TextStyle title;
    title.size = 40;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  "%s  (%d)  - %d clips, %d frames each; red: attack boxes, green: body", asset.c_str(),
                  fighterId, int(names.size()), FRAMES);
    painter.DrawText(buffer, {16, 10, float(width) - 32, 48}, title);

    engine::TextStyle label;
    label.size = 22;
    for (size_t n = 0; n < names.size(); ++n) {
        // Names run down a group before the next group starts: with 15 rows, name 17 lands in
        // group 1, row 2, at x0 = 930 and y0 = 424.
        int group = int(n) / rows, row = int(n) % rows;
        float x0 = group * (LABEL_W + FRAMES * CELL_W), y0 = TITLE_H + row * CELL_H;
        engine::Color band =
            row % 2 ? engine::Color{0.15f, 0.16f, 0.21f, 1} : engine::Color{0.18f, 0.19f, 0.25f, 1};
        painter.DrawRect({x0, y0, LABEL_W + FRAMES * CELL_W, CELL_H}, band);
        painter.DrawRect({x0 + LABEL_W, y0 + CELL_H - 18, FRAMES * CELL_W, 2}, {0.35f, 0.37f, 0.45f, 1});
        const engine::AnimationClip* clip = controller->FindClip(names[n]);
        label.color = clip ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0.3f, 0.3f, 1};
        painter.DrawText(names[n], {x0 + 8, y0 + 10, LABEL_W - 12, 28}, label);
        // Going on here also skips RenderFrame; otherwise the rigs, still standing in the previous
        // row, would be drawn there a second time.
        if (!clip) {
            painter.DrawText("missing", {x0 + 8, y0 + 40, LABEL_W - 12, 28}, label);
            continue;
        }
        std::snprintf(buffer, sizeof buffer, "%.2f s%s", clip->length, clip->loop ? "  loop" : "");
        engine::TextStyle small = label;
        small.size = 18;
        small.color = {0.7f, 0.75f, 0.85f, 1};
        painter.DrawText(buffer, {x0 + 8, y0 + 40, LABEL_W - 12, 24}, small);
        std::vector<float> times = SampleTimes(*clip);
        for (int i = 0; i < FRAMES; ++i) {
            float px = x0 + LABEL_W + (i + 0.5f) * CELL_W, py = y0 + CELL_H - 18;
            engine::GameObject& root = looks[i].animator->gameObject();
            // Pixel y runs down and world y runs up, hence height - py. The first frame of the
            // first row has px = 255 and py = 226, which in a picture 2764 high gives about (4.72,
            // 47).
            root.transform().localPosition = {px / PPU, (height - py) / PPU, 0};
            // Comes before Sample, so that the reset does not undo what the clip's own pose sets.
            looks[i].rig->ResetBoxes();
            looks[i].animator->Sample(*clip, times[i]);
            // The teleport rows show the body's fade as the fight shows it.
            looks[i].rig->SetOpacity(RigFade::AlphaFor(engine::Animator::StringToHash(names[n]),
                                                       clip->length > 0 ? times[i] / clip->length : 0));
            std::snprintf(buffer, sizeof buffer, "%.2f", times[i]);
            painter.DrawText(buffer, {px - CELL_W * 0.5f + 4, y0 + 4, 60, 20}, small);
        }
        // The rigs are rendered before the outlines, which would otherwise be covered, and both
        // before the next row moves the rigs away.
        render.RenderFrame();
        DrawColliderOutlines(painter, *camera, 2.0f);
    }
    if (!window.SaveScreenshot(pngPath)) return 1;
    engine::Log::Info("[Look] contact sheet of " + asset + " written to " + pngPath);
    return 0;
}

} // namespace vaeloria
