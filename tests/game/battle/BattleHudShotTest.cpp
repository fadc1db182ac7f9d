// The HUD drawn for real, off-screen at 1080p over a plain backdrop: the panels' bars show their fill, and
// the frames can be written out to look at (VAELORIA_SHOT_DIR=/some/dir).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "game/battle/BattleHud.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameGUI.h"

using namespace vaeloria;

namespace {
// Headless-window fixture: the constructor builds the HUD with fixed values, and Take steps,
// draws, saves and reloads one frame. When no window can be created the constructor returns early
// with ok false and gui still null, so a test must check ok before it touches gui.
struct Shot {
    engine::Engine engine;
    // Initialised before the constructor body changes the asset root, so the destructor can put
    // back the value that was there before.
    std::string previousRoot = engine::AssetStore::Root();
    engine::SdlWindow window;
    InGameGUI* gui = nullptr;
    bool ok = false;

    Shot() {
        engine::AssetStore::SetRoot(std::string(VAELORIA_SOURCE_DIR) + "/assets");
        engine::SdlWindow::Options opt;
        opt.width = 1920;
        opt.height = 1080;
        opt.hidden = true;
        opt.offscreen = true;
        if (!window.Create(opt)) return;
        ok = true;
        auto* cam = engine::GameObject::Create("cam");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>()->backgroundColor = {0.36f, 0.45f, 0.55f, 1};
        auto& render = engine.Service<engine::RenderSystem>();
        render.SetPainter(&window.painter());
        auto& ui = engine.Service<engine::UISystem>();
        ui.SetScreenSize(1920, 1080);
        // The pass keeps a reference to the UI system, which the engine member owns, so the pass
        // must not run after that engine is gone.
        render.AddPass(engine::RenderSystem::UI_PASS_ORDER, [&ui](engine::Painter& p) { ui.Draw(p); });

        gui = BattleHud::Build();
        Hub* p1 = gui->p1Hub.Get();
        Hub* p2 = gui->p2Hub.Get();
        p1->SetAvatar("avatar_kael");
        p1->SetName("Kael Storm");
        p1->SetHp(640, 1000);
        p1->SetKi(57.9f, 100);
        p2->SetAvatar("avatar_brakk");
        p2->SetName("Brakk Ironjaw");
        // Full health first, then 350 of 1000: the bar goes through a real drop instead of
        // starting at 35 %.
        p2->SetHp(1000, 1000);
        p2->SetHp(350, 1000);
        p2->SetKi(100, 100);
        gui->ActivePause(true);
        gui->showTopbar(true, false);
    }
    ~Shot() { engine::AssetStore::SetRoot(previousRoot); }

    // Renders the current frame to a PNG and returns it as RGBA, or null.
    SDL_Surface* Take(const char* name) {
        // Steps one frame before drawing, so changes made just before the call reach the picture;
        // every shot therefore also moves the scene on by a frame.
        engine.Step();
        window.BeginFrame(engine::Color::Black());
        engine.Render();
        const char* dir = std::getenv("VAELORIA_SHOT_DIR");
        auto path = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) /
                    (std::string("battle_hud_") + name + ".png");
        if (!window.SaveScreenshot(path.string())) return nullptr;
        window.Present();
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        if (!loaded) return nullptr;
        // Whatever pixel layout the PNG loads as, this gives four bytes per pixel in R, G, B, A
        // order, which At relies on. The caller owns the returned surface and must free it.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }
};

struct Pixel {
    int r, g, b;
};
// Expects an RGBA32 surface and a point inside it, as there is no bounds check. Coordinates are
// truncated: (100.7, 50.2) reads the byte at 50 * pitch + 400. The pitch is used for rows because
// they may be padded.
Pixel At(SDL_Surface* s, engine::Vector2 p) {
    const auto* px = static_cast<const uint8_t*>(s->pixels) + int(p.y) * s->pitch + int(p.x) * 4;
    return {px[0], px[1], px[2]};
}
// A point `fraction` of the way across a node's screen rect, at its middle height.
engine::Vector2 Across(const engine::Ref<engine::Image>& img, float fraction) {
    // The result serves directly as a pixel position, which works because the UI screen size and
    // the window are both 1920x1080. A rect at x 100, 400 wide, gives x 220 for 0.3.
    engine::Rect r = img->rect()->screenRect();
    return {r.x + r.width * fraction, r.y + r.height * 0.5f};
}
} // namespace

TEST(BattleHudShotTest, BarsShowTheirFillOnScreen) {
    Shot s;
    if (!s.ok) GTEST_SKIP() << "no renderer here";
    s.engine.StepFrames(120); // the lost-health trails have caught up with the bars
    SDL_Surface* img = s.Take("fight");
    ASSERT_NE(img, nullptr);
    // Player 1 at 64 % fills from the left, player 2 at 35 % from the right.
    const Pixel p1Full = At(img, Across(s.gui->p1Hub->IMG_HP, 0.3f));
    const Pixel p1Empty = At(img, Across(s.gui->p1Hub->IMG_HP, 0.7f));
    // At 35 % filled from the right, the fill covers 0.65 to 1 of the width, so 0.85 lies inside
    // it and 0.4 outside.
    const Pixel p2Full = At(img, Across(s.gui->p2Hub->IMG_HP, 0.85f));
    const Pixel p2Empty = At(img, Across(s.gui->p2Hub->IMG_HP, 0.4f));
    EXPECT_GT(p1Full.r, 200);
    EXPECT_GT(p1Full.g, 180);
    EXPECT_LT(p1Full.b, 120) << "the accent yellow";
    // The limit is on the sum of the three channels, not on each one.
    EXPECT_LT(p1Empty.r + p1Empty.g + p1Empty.b, 200) << "the dark bar back";
    EXPECT_GT(p2Full.r, 200);
    EXPECT_LT(p2Empty.r + p2Empty.g + p2Empty.b, 200);
    SDL_FreeSurface(img);

    // A fresh hit with its trail, the opening and the end, for the eye.
    s.gui->p2Hub->SetHp(200, 1000);
    s.engine.StepFrames(20);
    // The remaining shots carry no checks; a null result is simply skipped.
    if (SDL_Surface* f = s.Take("hit")) SDL_FreeSurface(f);
    s.gui->warning_mana(false);
    s.engine.StepFrames(20);
    s.gui->ExcuteFightFX();
    s.engine.StepFrames(59);
    if (SDL_Surface* f = s.Take("banner")) SDL_FreeSurface(f);
    s.gui->showTopbar(false, false);
    s.gui->ActivePause(false);
    s.engine.StepFrames(120);
    s.gui->ko->gameObject().SetActive(true);
    if (SDL_Surface* k = s.Take("ko")) SDL_FreeSurface(k);
}

// Every roster form's portrait in its panel frame, for the eye.
TEST(BattleHudShotTest, AvatarSheet) {
    Shot s;
    if (!s.ok) GTEST_SKIP() << "no renderer here";
    if (!std::getenv("VAELORIA_SHOT_DIR")) GTEST_SKIP() << "only drawn when asked for";
    // Hides the HUD so that the portraits are not drawn together with it.
    s.gui->gameObject().SetActive(false);
    auto* sheet = engine::GameObject::Create("sheet");
    sheet->AddComponent<engine::UIRect>()->SetFillParent();
    sheet->AddComponent<engine::Canvas>();
    const char* names[] = {"kael",  "kael_ascended", "kael_zenith", "mira",        "mira_radiant",
                           "orrin", "talia",         "brakk",       "brakk_titan", "sefi",
                           "dorn",  "nyx",           "juno",        "varos",       "lyra",
                           "grax",  "grax_overlord", "zephyra",     "veil"};
    int i = 0;
    for (const char* n : names) {
        auto* go = engine::GameObject::Create(n, &sheet->transform());
        auto* r = go->AddComponent<engine::UIRect>();
        // Anchor and pivot are both the top left corner, so x grows rightwards and rows go down
        // through negative y.
        r->SetAnchors({0, 1}, {0, 1});
        r->SetPivot({0, 1});
        // Seven columns, 260 apart for 240 wide cells, leaving gaps of 20. The last name, i = 18,
        // lands in column 4 of row 2, at (1080, -640).
        r->SetAnchoredPosition({40.0f + float(i % 7) * 260.0f, -40.0f - float(i / 7) * 300.0f});
        r->SetSizeDelta({240, 240});
        go->AddComponent<engine::Image>()->sprite = std::string("sprites/avatars/avatar_") + n + ".svg";
        ++i;
    }
    if (SDL_Surface* a = s.Take("avatars")) SDL_FreeSurface(a);
}
