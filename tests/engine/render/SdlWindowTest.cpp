/*
 * Opens hidden SDL windows, draws a frame, saves it as a PNG and reads that file back to check
 * size and colours. One test runs the whole path from scene objects through the render system to
 * the screenshot, for a window and for an off-screen target. The others draw straight through the
 * window to check logical scaling and resizing. A frame is begun before drawing and saved before
 * it is presented.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
// Only builds the path. The tests remove the file themselves once they have read it.
std::filesystem::path ShotPath(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("vaeloria_shot_") + name + ".png");
}
} // namespace

// Both the hidden window and the off-screen target must give a PNG of the drawing size with the frame in it.
TEST(SdlWindowTest, ScreenshotIsAPngOfTheFrame) {
    for (bool offscreen : {false, true}) {
        SCOPED_TRACE(offscreen ? "offscreen" : "window");
        Engine engine;
        rendertest::TempAssets assets;
        SdlWindow window;
        SdlWindow::Options opt;
        opt.width = 320;
        opt.height = 180;
        opt.hidden = true;
        opt.offscreen = offscreen;
        ASSERT_TRUE(window.Create(opt));
        EXPECT_EQ(window.size(), (Vector2{320, 180}));

        auto* camGo = GameObject::Create("cam");
        camGo->tag = "MainCamera";
        auto* cam = camGo->AddComponent<Camera>();
        cam->backgroundColor = {0, 0, 1, 1};
        auto* sprite = GameObject::Create("box")->AddComponent<SpriteRenderer>();
        sprite->sprite = "sprites/sandbox/square.svg";
        sprite->size = {2, 2}; // 36 px per unit at orthographic size 2.5 and 180 px high
        cam->orthographicSize = 2.5f;
        RenderSystem& render = engine.Service<RenderSystem>();
        render.SetPainter(&window.painter());

        engine.Step();
        window.BeginFrame(Color::Black());
        engine.Render();
        auto path = ShotPath(offscreen ? "off" : "win");
        // The shot is taken before Present, because SDL does not promise that the back buffer
        // keeps its contents afterwards.
        ASSERT_TRUE(window.SaveScreenshot(path.string()));
        window.Present();

        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        EXPECT_EQ(loaded->w, 320);
        EXPECT_EQ(loaded->h, 180);
        // RGBA32 fixes the byte order as red, green, blue, alpha, so the offsets 0, 1 and 2 below
        // hold whatever format the PNG was loaded in.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Rows are stepped by pitch, not by width * 4, since a surface may pad its rows.
        auto at = [&](int x, int y) { return static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4; };
        EXPECT_GT(at(160, 90)[0], 200) << "the orange box in the middle";
        EXPECT_GT(at(160, 90)[1], 100);
        EXPECT_GT(at(5, 5)[2], 200) << "the camera's blue background";
        EXPECT_LT(at(5, 5)[0], 20);
        // Two units at 36 px each put the box at x = 124 to 196, so 126 is just inside its left
        // edge and 122 just outside.
        EXPECT_GT(at(160 - 34, 90)[0], 200);
        EXPECT_GT(at(160 - 38, 90)[2], 200) << "the box is 2 units = 72 px wide";
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        std::filesystem::remove(path);
        // The window is declared after the engine and so destroyed first. Detaching the painter
        // keeps the render system from holding a pointer to one that is gone.
        render.SetPainter(nullptr);
    }
}

TEST(SdlWindowTest, LogicalSizeIsWhatThePainterSees) {
    SdlWindow window;
    SdlWindow::Options opt;
    opt.width = 640;
    opt.height = 360;
    opt.hidden = true;
    opt.logicalWidth = 1920;
    opt.logicalHeight = 1080;
    ASSERT_TRUE(window.Create(opt));
    EXPECT_EQ(window.painter().ScreenSize(), (Vector2{1920, 1080}));
    window.BeginFrame(Color::Black());
    window.painter().DrawRect({0, 0, 960, 1080}, Color::White()); // the left half in logical pixels
    auto path = ShotPath("logical");
    ASSERT_TRUE(window.SaveScreenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 640) << "screenshots are of the real output";
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto r = [&](int x, int y) { return (static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4)[0]; };
    // Logical pixels are three to one real pixel here, so the rect's edge at 960 lands on 320,
    // between the two samples.
    EXPECT_GT(r(300, 180), 200);
    EXPECT_LT(r(340, 180), 20);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

TEST(SdlWindowTest, DrawingSizeFollowsAResize) {
    SdlWindow window;
    SdlWindow::Options opt;
    opt.width = 320;
    opt.height = 180;
    opt.hidden = true;
    ASSERT_TRUE(window.Create(opt));
    SDL_SetWindowSize(window.window(), 480, 270);
    SDL_Event e;
    // Drains the queue so that the window hears about its new size before size() is read, and
    // expects HandleEvent to return false for what it is given.
    while (SDL_PollEvent(&e))
        EXPECT_FALSE(window.HandleEvent(e));
    EXPECT_EQ(window.size(), (Vector2{480, 270}));
    window.BeginFrame(Color::White());
    auto path = std::filesystem::temp_directory_path() / "vaeloria_shot_resized.png";
    ASSERT_TRUE(window.SaveScreenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 480);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}
