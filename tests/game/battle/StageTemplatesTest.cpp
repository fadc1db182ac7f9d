// The six shipped stages: each builds, holds a fighter, frames two fighters, and (with VAELORIA_SHOTS=dir
// set and a display) renders at 1280×720 for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineComponents.h"
#include "game/battle/BattleStageRegistration.h"
#include "game/battle/CameraRig.h"
#include "game/battle/Parallax.h"
#include "game/battle/ParallaxChar.h"
#include "game/battle/ParallaxSpr.h"
#include "game/battle/Rotate.h"
#include "game/battle/StageObjectMove.h"
#include "game/data/StageValidator.h"
#include "game/fighter/MapInfo.h"

using namespace vaeloria;

namespace {
// ShotsWhenAsked cuts the first six characters off these names to find the picture files and loops
// over exactly six entries, so a new stage needs the same "stage_" prefix and a change to that
// loop.
const char* const STAGES[] = {"stage_meadow",  "stage_rooftop", "stage_orbital",
                              "stage_volcano", "stage_canyon",  "stage_temple"};

// Points the asset store at the source tree for the life of a test and puts the old root back in
// the destructor, which also runs when an ASSERT leaves the test early. The member initialiser
// runs before the constructor body, so previous holds the root from before the change.
struct AssetsRoot {
    std::string previous = engine::AssetStore::Root();
    AssetsRoot() { engine::AssetStore::SetRoot(std::string(VAELORIA_SOURCE_DIR) + "/assets"); }
    ~AssetsRoot() { engine::AssetStore::SetRoot(previous); }
};

// The stage's sorting layers are registered after the reset, since a reset that came last would
// undo them. Call this before building a stage, whose template names these components and layers.
void RegisterAll() {
    engine::RegisterEngineComponents();
    RegisterBattleStageComponents();
    engine::SortingLayers::Reset();
    RegisterStageSortingLayers();
}

// Two stand-in fighters (90 × 180 units, feet at the root's foot line) at the stage's spawn points.
struct Bout {
    MapInfo* map = nullptr;
    engine::GameObject* p1 = nullptr;
    engine::GameObject* p2 = nullptr;
    CameraControl* camera = nullptr;
};

// Adds a sprite and nothing that moves, so a marker stays where a test puts it. With the pivot 20
// units up a 180-unit sprite, a root at y 20 has its feet at 0 and its head at 160.
engine::GameObject* Marker(const char* name, engine::Vector3 at, engine::Color tint) {
    auto* go = engine::GameObject::Create(name);
    go->transform().localPosition = at;
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = "sprites/sandbox/square.svg";
    sr->size = {90, 180};
    sr->pivot = {0.5f, 20.0f / 180.0f}; // the root stands 20 units above the feet
    sr->color = tint;
    sr->sortingLayerName = "CHARACTER";
    return go;
}

// Fills the Bout step by step and returns early when something is lacking, so the caller must
// check it: map is null if the template or its MapInfo is missing, and camera is null if a spawn
// point is missing too. The stage comes first because the spawn points and the camera type are
// read from its MapInfo.
Bout StartBout(const std::string& stage) {
    Bout b;
    engine::GameObject* root = engine::Templates::Instantiate("Map/" + stage);
    if (!root) {
        // ADD_FAILURE records the error and carries on; an ASSERT would not compile here, because
        // it can only be used in functions that return void.
        ADD_FAILURE() << engine::Templates::LastError().ToString();
        return b;
    }
    b.map = root->GetComponent<MapInfo>();
    if (!b.map || !b.map->p1SpawmPoint || !b.map->p2SpawmPoint) return b;
    b.p1 = Marker("P1", b.map->p1SpawmPoint->position(), {1, 1, 1, 1});
    b.p2 = Marker("P2", b.map->p2SpawmPoint->position(), {0.7f, 0.25f, 1, 1});
    engine::GameObject* rig = CameraRig::Create();
    b.camera = CameraRig::AddCameraControl(*rig, b.map->cameraType);
    b.camera->SetCameraTarget(&b.p1->transform(), &b.p2->transform());
    return b;
}
} // namespace

// Builds each stage in an engine of its own and checks the relations between its limits, not their
// exact values, so a stage can be retuned without touching this test. The limits must enclose an
// area, the spawn points must stand on its floor, and the camera's range must contain it.
TEST(StageTemplatesTest, EveryStageBuildsWithLimitsSpawnsLayersAndMovers) {
    AssetsRoot assets;
    RegisterAll();
    int perspective = 0;
    for (const char* stage : STAGES) {
        SCOPED_TRACE(stage);
        // The variable has the same name as the namespace. This works because a name before :: is
        // looked up only among namespaces, types and templates, so engine::Templates below still
        // means the namespace.
        engine::Engine engine;
        engine::Templates::ClearCache();
        Bout b = StartBout(stage);
        ASSERT_TRUE(b.map);
        // StartBout can return a map without a camera, so both are checked before anything is read
        // through them.
        ASSERT_TRUE(b.camera && b.camera->isInitDone);
        const MapInfo& m = *b.map;
        EXPECT_LT(m.limitMoveleft, m.limitMoveRight);
        EXPECT_LT(m.limitMoveBottom, m.limitMoveTop);
        // Spawn points stand on the ground line, the player on the left.
        EXPECT_FLOAT_EQ(m.p1SpawmPoint->position().y - 20, m.limitMoveBottom);
        EXPECT_LT(m.p1SpawmPoint->position().x, m.p2SpawmPoint->position().x);
        // The move rectangle sits inside what the camera may show.
        EXPECT_LE(m.cameraLimitLeft, m.limitMoveleft);
        EXPECT_GE(m.cameraLimitRight, m.limitMoveRight);
        // Strict, unlike the other three sides: the camera must be able to show something below
        // the ground line.
        EXPECT_LT(m.cameraLimitBottom, m.limitMoveBottom);
        EXPECT_GE(m.cameraLimitTop, m.limitMoveTop);
        if (m.cameraType == CAMARE_TYPE::PERSPECTIVE) ++perspective;

        engine::GameObject* root = &m.gameObject();
        int farLayers = 0;
        for (auto* sr : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (sr->sortingLayerName == "Background") ++farLayers;
        EXPECT_GE(farLayers, 3);
        // The five mover types are added up, so a stage may reach the minimum of two with any mix
        // of them.
        int movers = int(root->GetComponentsInChildren<Parallax>().size() +
                         root->GetComponentsInChildren<ParallaxSpr>().size() +
                         root->GetComponentsInChildren<ParallaxChar>().size() +
                         root->GetComponentsInChildren<StageObjectMove>().size() +
                         root->GetComponentsInChildren<Rotate>().size());
        EXPECT_GE(movers, 2);
        // Two seconds of play with no checks of their own; they make the movers and the camera run
        // on the real stage data.
        for (int i = 0; i < 120; ++i)
            engine.Step();
    }
    // Counted over all the stages, so that at least one of them exercises the perspective camera
    // set-up.
    EXPECT_GE(perspective, 1);
}

TEST(StageTemplatesTest, ValidatorAcceptsTheShippedStages) {
    AssetsRoot assets;
    for (const char* stage : STAGES) {
        std::string error;
        // EXPECT lets the loop go on, so one run reports each stage that fails, with the
        // validator's own message.
        EXPECT_TRUE(ValidateStageTemplate(std::string("Map/") + stage, error)) << error;
    }
}

TEST(StageTemplatesTest, ValidatorRejectsStagesThatCannotHoldAFighter) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time from writing into each other's
    // directory.
    const fs::path dir =
        fs::temp_directory_path() / ("vaeloria_stage_validator_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Map");
    engine::AssetStore::SetRoot(dir.string());
    // Shared children of the test stages. The ground is 2000 wide and centred on 0, so it spans
    // -1000 to 1000, and its top is at -100 + 100 = 0. The spawn points stand 20 above that, at x
    // -100 and 100.
    const std::string spawns = R"("children": [{"name": "a", "transform": {"position": [-100, 20]}},
                                              {"name": "b", "transform": {"position": [100, 20]}},
                                              {"name": "ground", "tag": "MAP", "transform": {"position": [0, -100]},
                                               "components": [{"type": "BoxCollider2D",
                                                               "fields": {"size": [2000, 200]}}]}])";
    // Wraps the given fields in a MapInfo on the root and adds the shared children. The tag can be
    // changed so that a root without "MAP" can be tried.
    auto stage = [&](const std::string& mapFields, const std::string& tag = "MAP") {
        return R"({"tag": ")" + tag + R"(", "components": [{"type": "MapInfo", "fields": {)" + mapFields +
               R"(}}], )" + spawns + "}";
    };
    // This fragment and the next one end in a comma, so at least one more field has to follow or
    // the JSON is malformed. That is why the cases without move limits still pass cameraDepth.
    const std::string refs = R"("p1SpawmPoint": {"ref": "a"}, "p2SpawmPoint": {"ref": "b"}, )";
    const std::string cam = R"("cameraLimitLeft": -900, "cameraLimitRight": 900, "cameraLimitBottom": -100,
                               "cameraLimitTop": 1200, )";
    // Apart from "good", each case breaks a rule and gives the full message. Equal limits are
    // refused like reversed ones, so leaving them out fails as 0 >= 0. In spawn_outside the left
    // limit is 0 and p1 stands at -100. The untagged stage has no limits either, so its message
    // also shows that the tag is checked before them. In ground_too_short the limits of 1200
    // either way reach past the ground, which ends at 1000.
    struct Case {
        const char* name;
        std::string json;
        const char* expected; // empty: accepted
    } cases[] = {
        {"good", stage(refs + cam + R"("limitMoveleft": -800, "limitMoveRight": 800, "limitMoveBottom": 0,
                                       "limitMoveTop": 1000)"),
         ""},
        {"left_eq_right", stage(refs + cam + R"("limitMoveleft": 800, "limitMoveRight": 800,
                                                "limitMoveBottom": 0, "limitMoveTop": 1000)"),
         "Map/left_eq_right.json: MapInfo limits cannot hold a fighter: limitMoveleft 800 >= limitMoveRight "
         "800"},
        {"bottom_over_top", stage(refs + cam + R"("limitMoveleft": -800, "limitMoveRight": 800,
                                                  "limitMoveBottom": 1200, "limitMoveTop": 1000)"),
         "Map/bottom_over_top.json: MapInfo limits cannot hold a fighter: limitMoveBottom 1200 >= "
         "limitMoveTop 1000"},
        {"no_limits", stage(refs + cam + R"("cameraDepth": 10)"),
         "Map/no_limits.json: MapInfo limits cannot hold a fighter: limitMoveleft 0 >= limitMoveRight 0"},
        {"spawn_outside",
         stage(refs + cam + R"("limitMoveleft": 0, "limitMoveRight": 800, "limitMoveBottom": 0,
                                                "limitMoveTop": 1000)"),
         "Map/spawn_outside.json: MapInfo p1SpawmPoint (-100, 20) is outside the move limits"},
        {"dangling_spawn",
         stage(R"("p1SpawmPoint": {"ref": "zz"}, "p2SpawmPoint": {"ref": "b"}, )" + cam +
               R"("limitMoveleft": -800, "limitMoveRight": 800, "limitMoveBottom": 0,
                                    "limitMoveTop": 1000)"),
         "Map/dangling_spawn.json: MapInfo p1SpawmPoint names no object of the stage"},
        {"untagged", stage(refs + cam + R"("cameraDepth": 10)", "Untagged"),
         "Map/untagged.json: the stage root is not tagged \"MAP\""},
        {"no_mapinfo", R"({"tag": "MAP"})", "Map/no_mapinfo.json: the stage root has no MapInfo"},
        {"ground_too_short",
         stage(refs + cam + R"("limitMoveleft": -1200, "limitMoveRight": 1200, "limitMoveBottom": 0,
                                                   "limitMoveTop": 1000)"),
         "Map/ground_too_short.json: no ground: no object tagged \"MAP\" with a box collider spans the move "
         "limits -1200 to 1200"},
    };
    for (const Case& k : cases) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the validator opens it.
        std::ofstream(dir / "Map" / (std::string(k.name) + ".json")) << k.json;
        std::string error;
        bool ok = ValidateStageTemplate(std::string("Map/") + k.name, error);
        EXPECT_EQ(ok, std::string(k.expected).empty()) << k.name << ": " << error;
        // Also covers the accepted case, where the error has to stay empty.
        EXPECT_EQ(error, k.expected) << k.name;
    }
    std::string error;
    EXPECT_FALSE(ValidateStageTemplate("Map/missing", error));
    // Only the path is looked for, so the rest of the message for a missing file is free to
    // change.
    EXPECT_NE(error.find("Map/missing.json"), std::string::npos) << error;
    // The checks above use EXPECT, which does not leave the test, so a failed one still reaches
    // this clean-up. The root is moved off the temporary directory before that is deleted.
    engine::AssetStore::SetRoot(std::string(VAELORIA_SOURCE_DIR) + "/assets");
    fs::remove_all(dir);
}

// VAELORIA_SHOTS=dir: three pictures per stage: the fight start, the fighters far apart (one in the air), and
// a cinematic focus on the NPC.
TEST(StageTemplatesTest, ShotsWhenAsked) {
    const char* dir = std::getenv("VAELORIA_SHOTS");
    // An empty value counts as not set, so the files never end up in the root directory.
    if (!dir || !*dir) GTEST_SKIP() << "set VAELORIA_SHOTS=dir to render the stages";
    AssetsRoot assets;
    RegisterAll();
    std::filesystem::create_directories(dir);
    const char* only = std::getenv("VAELORIA_SHOTS_ONLY"); // one stage name, to iterate on its art
    for (const char* stage : STAGES) {
        if (only && *only && std::string(only) != stage) continue;
        engine::Engine engine;
        engine::Templates::ClearCache();
        engine::SdlWindow window;
        engine::SdlWindow::Options opt;
        opt.offscreen = true;
        opt.vsync = false;
        ASSERT_TRUE(window.Create(opt));
        engine.Service<engine::RenderSystem>().SetPainter(&window.painter());
        Bout b = StartBout(stage);
        ASSERT_TRUE(b.camera);
        // Draws and saves the current state without stepping, so taking a picture does not move
        // the fight on.
        auto shoot = [&](const std::string& suffix) {
            window.BeginFrame(engine::Color::Black());
            engine.Render();
            EXPECT_TRUE(window.SaveScreenshot(std::string(dir) + "/" + stage + suffix + ".png"));
        };
        // Frames are stepped before each picture so that the camera has time to follow the last
        // change; the pictures show where it has got to, not the jump.
        for (int i = 0; i < 90; ++i)
            engine.Step();
        shoot("_start");
        // Puts p1 400 units above standing height and 1600 units away from p2.
        b.p1->transform().localPosition = {-1000, 420, 0};
        b.p2->transform().localPosition = {600, 20, 0};
        for (int i = 0; i < 240; ++i)
            engine.Step();
        shoot("_wide");
        // Both high against the right wall: the layers must still cover the view at the stage's edge.
        b.p1->transform().localPosition = {b.map->limitMoveRight - 900, b.map->limitMoveTop - 200, 0};
        // p2 stands on the ground 60 units from the limit, 840 to the right of p1, so the camera
        // has to fit in both height and width at the stage's edge.
        b.p2->transform().localPosition = {b.map->limitMoveRight - 60, 20, 0};
        for (int i = 0; i < 300; ++i)
            engine.Step();
        shoot("_edge");
        // A ki-beam cut-in on the NPC: the dark backdrop behind the fighters, the camera close in.
        b.camera->ShowTarget(&b.p2->transform(), 0);
        for (int i = 0; i < 60; ++i)
            engine.Step();
        shoot("_focus");
    }
    // The six stage pictures of the selection screens, in one sheet.
    engine::Engine engine;
    engine::SdlWindow window;
    engine::SdlWindow::Options opt;
    opt.offscreen = true;
    opt.vsync = false;
    ASSERT_TRUE(window.Create(opt));
    engine.Service<engine::RenderSystem>().SetPainter(&window.painter());
    // There is no fight here, so a plain camera takes the place of the rig. The sheet is made even
    // when VAELORIA_SHOTS_ONLY names one stage.
    auto* cam = engine::GameObject::Create("cam");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->orthographicSize = 360; // one unit per pixel at 720 p
    for (int i = 0; i < 6; ++i) {
        auto* pic = engine::GameObject::Create("pic");
        // Three columns and two rows: i % 3 gives x -420, 0 or 420, and the whole-number i / 3
        // gives y 170 or -170. Picture 4, for example, is at (0, -170). Pictures 400 wide leave
        // gaps of 20 and reach 620 to either side, inside the view's 640.
        pic->transform().localPosition = {-420.0f + 420 * (i % 3), 170.0f - 340 * (i / 3), 0};
        auto* sr = pic->AddComponent<engine::SpriteRenderer>();
        // Adding 6 to the pointer skips "stage_", so "stage_canyon" gives map_canyon.svg. The
        // brackets matter: the addition has to happen on the C string before it is joined on.
        sr->sprite = std::string("sprites/stages/map_") + (STAGES[i] + 6) + ".svg";
        sr->size = {400, 225};
    }
    window.BeginFrame(engine::Color::Black());
    engine.Render();
    EXPECT_TRUE(window.SaveScreenshot(std::string(dir) + "/stage_pictures.png"));
}
