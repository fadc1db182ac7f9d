#include "app/AppRun.h"

#include <SDL.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DevOverlay.h"
#include "app/InputScript.h"
#include "app/SandboxScene.h"
#include "app/StartupTimings.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonFileRemoteConfig.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/setup/EngineComponents.h"
#include "engine/widgets/UISystem.h"
#include "game/battle/BattleReplay.h"
#include "game/battle/BattleResult.h"
#include "game/battle/ReplayPanel.h"
#include "game/boot/BootGameManager.h"
#include "game/boot/GameScenes.h"
#include "game/boot/GameSetup.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/DataManager.h"
#include "game/data/Replay.h"
#include "game/data/SaveDump.h"
#include "game/fighter/look/ContactSheet.h"
#include "game/fighter/look/FighterPictures.h"
#include "game/fighter/look/FighterViewer.h"
#include "game/frame/SceneIndex.h"
#include "game/modes/TournamentManager.h"
#include "game/services/ServicesSetup.h"
#include "game/sim/BattleSimulation.h"
#include "game/sim/SimulationRun.h"
#include "game/sim/SimulationSummary.h"
#include "game/sim/Soak.h"
#include "game/ui/GameManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/ViewManager.h"

namespace vaeloria {

namespace {
StartupTimings* g_timings = nullptr; // set by RunApp with --timings

const ConfigWarriorRecord* PlayableFighter(int id) {
    const auto* r =
        ConfigDataManager::configWarrior ? ConfigDataManager::configWarrior->GetRecord(id) : nullptr;
    return r && r->price_type != PriceType::COMMING_SOON ? r : nullptr;
}

constexpr const char* STOPPED_LINE = "vaeloria: stopped: game data could not be loaded (see the log above)\n";

// Checks a battle asked for on the command line against the tables; prints the valid ids when it is not.
// 0 when the battle can start; otherwise the exit status: 3 for tables that cannot be loaded (as a boot
// stopped by them), 2 for ids the tables do not have.
int CheckBattleChoice(const CommandLine& cl) {
    if (!ConfigDataManager::LoadAllNow()) { // the log names the file and field
        std::fputs(STOPPED_LINE, stderr);
        return BootGameManager::EXIT_BAD_DATA;
    }
    bool ok = true;
    for (int id : {cl.p1, cl.p2})
        if (id != 0 && !PlayableFighter(id)) {
            std::fprintf(stderr, "vaeloria: unknown fighter id %d\n", id);
            ok = false;
        }
    if (cl.stage != 0 && !ConfigDataManager::configBattleMap->GetRecord(cl.stage)) {
        std::fprintf(stderr, "vaeloria: unknown stage id %d\n", cl.stage);
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "fighters:");
        for (const auto& r : ConfigDataManager::configWarrior->records)
            if (PlayableFighter(r.id)) std::fprintf(stderr, " %d (%s)", r.id, r.name.c_str());
        std::fprintf(stderr, "\nstages:");
        for (const auto& r : ConfigDataManager::configBattleMap->records)
            std::fprintf(stderr, " %d (%s)", r.id, r.name.c_str());
        std::fprintf(stderr, "\n");
    }
    return ok ? 0 : 2;
}

BattleChoice ChoiceOf(const CommandLine& cl) {
    BattleChoice c;
    if (cl.p1) c.p1 = cl.p1;
    if (cl.p2) c.p2 = cl.p2;
    if (cl.stage) c.stage = cl.stage;
    c.mode = cl.mode == "training"     ? GameMode::TRAINING
             : cl.mode == "challenges" ? GameMode::CHALLENGES
             : cl.mode == "boss"       ? GameMode::BOSS
             : cl.mode == "tournament" ? GameMode::TOURNAMENT
                                       : GameMode::VERSUS;
    c.diff = cl.diff == "easy"   ? GAME_DIFFICULT::EASY
             : cl.diff == "hard" ? GAME_DIFFICULT::HARD
                                 : GAME_DIFFICULT::NORMAL;
    c.npcLevel = cl.level;
    c.autopilot = cl.demo || cl.simulate > 0;
    c.pilotLevel = cl.p1Level;
    return c;
}

// After the boot, the battle of the command line is entered through the same door a fight button uses.
void EnterBattleAfterBoot(const CommandLine& cl) {
    BootGameManager::afterBoot = [choice = ChoiceOf(cl)] {
        if (!EnterBattle(choice)) engine::Engine::Current().Quit(BootGameManager::EXIT_BAD_DATA);
    };
}

// The desktop platform services as the command line asks (the façade's object picks them up when the boot
// scene builds it).
void ConfigureServices(engine::Engine& engine, const CommandLine& cl) {
    auto& platform = engine.Service<engine::PlatformServices>();
    engine::AdFill fill = engine::AdFill::FILL;
    engine::ParseAdFill(cl.ads, fill); // validated by the parser
    platform.houseAds().fill = fill;
    if (!cl.remoteConfig.empty())
        platform.SetRemoteConfig(std::make_unique<engine::JsonFileRemoteConfig>(cl.remoteConfig));
    if (auto* stored = platform.storedNotifications(); stored && !cl.notification.empty())
        stored->SetLaunchChannel(cl.notification);
    ServicesDefaults().devMode = cl.devMode;
    ServicesDefaults().previewAd = cl.previewAd;
}

// Going to the background or closing: this frame's change to the save, then the whole store, on disk now.
void SaveEverything() {
    if (DataManager* dm = DataManager::Live()) dm->SaveIfDirty();
    if (TournamentManager* tm = TournamentManager::Live()) tm->SaveIfDirty();
    engine::PlayerPrefs::Save();
}

// The replay of a run: every battle records as it runs; the first frame a battle is decided its tape ends
// with the result line, and with --record it is written at once (the player may quit on the result page).
struct ReplayRun {
    std::string recordPath;
    std::optional<Replay> playback; // --replay: the battle to play
    int status = 0;                 // non-zero: writing the replay failed
    int stepsAfterEnd = 0;          // a windowed replay's steps since its fight was over

    // After each step. `line` is filled with the result line when the battle was decided in this step.
    void AfterStep() {
        if (!ReplayDeck::recording() || !BattleIsDecided()) return;
        Finish();
    }
    // The run stops: an undecided battle's tape ends here.
    void Finish() {
        if (!ReplayDeck::recording()) return;
        ReplayDeck::BattleDecided(BattleResult::Read().ToJson());
        if (recordPath.empty()) return;
        std::string error;
        if (!ReplayDeck::last()->Save(recordPath, error)) {
            std::fprintf(stderr, "vaeloria: %s\n", error.c_str());
            status = 2;
        }
    }
    // A replay's fight is over: decided, or as far as the recording went.
    static bool PlaybackOver() {
        return ReplayDeck::playing() && (BattleIsDecided() || ReplayDeck::playbackOver());
    }
};
ReplayRun g_replay;

// The playback keys of a windowed replay (the buttons of the replay panel do the same).
void ReplayKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE:
        ReplayPanel::TogglePause();
        break;
    case SDLK_PERIOD:
        ReplayPanel::StepOnce();
        break;
    case SDLK_1:
        ReplayPanel::SetSpeed(1);
        break;
    case SDLK_2:
        ReplayPanel::SetSpeed(2);
        break;
    case SDLK_4:
        ReplayPanel::SetSpeed(4);
        break;
    default:
        break;
    }
}

// Loads and checks --replay's file against the game data; 0, or the exit status after one line on stderr.
int PrepareReplay(const CommandLine& cl) {
    std::string error;
    std::optional<Replay> r = Replay::Load(cl.replay, error);
    if (!r) {
        std::fprintf(stderr, "vaeloria: %s\n", error.c_str());
        return 2;
    }
    if (!ConfigDataManager::LoadAllNow()) {
        std::fputs(STOPPED_LINE, stderr);
        return BootGameManager::EXIT_BAD_DATA;
    }
    if (std::string why = CheckReplayAgainstData(*r); !why.empty()) {
        std::fprintf(stderr, "vaeloria: replay file '%s': %s\n", cl.replay.c_str(), why.c_str());
        return 2;
    }
    g_replay.playback = std::move(r);
    BootGameManager::afterBoot = [] {
        if (!EnterReplayBattle(*g_replay.playback))
            engine::Engine::Current().Quit(BootGameManager::EXIT_BAD_DATA);
    };
    return 0;
}

// Start-up figures: wall time from process start to the first frame on which the main menu takes input
// (walked in, cover gone), and the longest frame (step and render) seen. Printed once, as one line.
struct StartupProbe {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double longestMs = 0;
    bool reported = false;
    bool realTime = false; // windowed runs live through the scripted waits; headless runs skip through them
    // The boot's own scripted waits in game time: the 0.5 s pause and the two 0.3 s cover fades.
    static constexpr double SCRIPTED_WAIT_MS = 1100;

    static double SinceMs(std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    }
    void Frame(double frameMs) {
        longestMs = std::max(longestMs, frameMs);
        if (reported) return;
        View* v = ViewManager::I()->shownView();
        LoadMainMenu* cover = GlobalGUI::I()->loadMainMenu.Get();
        if (!v || v->viewID != ViewIndex::MenuView || (cover && cover->gameObject().activeSelf())) return;
        reported = true;
        double wall = SinceMs(start);
        std::fprintf(stderr,
                     "[Startup] main menu interactive: %.0f ms after start (%.0f ms without the scripted "
                     "fades and pause), longest frame so far %.1f ms, after %.0f ms of game time\n",
                     wall, realTime ? std::max(0.0, wall - SCRIPTED_WAIT_MS) : wall, longestMs,
                     double(engine::Time::time) * 1000.0);
    }
};
StartupProbe g_startup;

// Printed at the end of a scripted run: the longest frame of the whole run, scene changes included.
void ReportLongestFrame(const std::optional<InputScript>& script) {
    if (script) std::fprintf(stderr, "[Frames] longest frame of the run %.1f ms\n", g_startup.longestMs);
}

// Loads the UI script of the command line; false (after printing why) when it cannot be used.
bool LoadScript(const CommandLine& cl, std::optional<InputScript>& script) {
    if (cl.inputScript.empty()) return true;
    std::string error;
    script = InputScript::Load(cl.inputScript, error);
    if (!script) std::fprintf(stderr, "vaeloria: %s\n", error.c_str());
    return bool(script);
}

// Plays one frame of the script; false when the run should end (set `status` when it failed).
bool TickScript(std::optional<InputScript>& script, engine::Engine& engine, int& status) {
    if (!script) return true;
    if (script->Tick(engine)) return true;
    if (!script->failure().empty()) {
        std::fprintf(stderr, "vaeloria: %s\n", script->failure().c_str());
        status = InputScript::EXIT_FAILED;
    }
    return false;
}

// Shared start-up of every run: preference folder, component registry, scenes.
void Prepare(engine::Engine& engine, const CommandLine& cl) {
    // A replay fights with the recording's save values (boss damage, owned forms) and must never write them
    // into a real save: it runs on an empty store in memory, whatever --data-dir says.
    if (g_replay.playback)
        engine::PlayerPrefs::UseMemoryOnly();
    else if (!cl.dataDir.empty())
        engine::Application::SetDataDir(cl.dataDir);
    // Open the preferences now so a damaged file is noticed at start: the newest good copy is in use and the
    // damaged one was set aside (the store logs it); DataManager passes the news on to the player once.
    engine::PlayerPrefs::Store();
    engine::RegisterEngineComponents();
    ConfigureServices(engine, cl);
    SetUpGame(engine);
    RegisterGameScenes(engine.Scenes());
    RegisterSandboxScene(engine.Scenes());
    if (cl.battle) EnterBattleAfterBoot(cl);
    // --demo without --battle: the autopilot plays every battle the menus (or a UI script) start.
    else if (cl.demo)
        GameManager::menuDemo = MenuDemo{true, cl.p1Level, cl.level};
}

// A run stopped by bad data says so on stderr (the log has the file and field) and exits non-zero.
int ExitStatus(const engine::Engine& engine) {
    int status = engine.exitStatus();
    if (status != 0) std::fputs(STOPPED_LINE, stderr);
    return status;
}

// The end of a replay: its result line (nothing is saved). A fight that came out otherwise than recorded
// says so and exits 1.
int FinishReplay(const engine::Engine& engine) {
    if (engine.exitStatus() != 0) return ExitStatus(engine);
    std::string line = BattleResult::Read().ToJson();
    std::printf("%s\n", line.c_str());
    const std::string& recorded = g_replay.playback->result;
    if (!recorded.empty() && recorded != line) {
        std::fprintf(stderr, "vaeloria: the replay did not end as recorded: %s\n", recorded.c_str());
        return 1;
    }
    return 0;
}

int RunHeadless(const CommandLine& cl) {
    engine::Engine engine({g_replay.playback ? g_replay.playback->seed : cl.seed, true});
    Prepare(engine, cl);
    if (g_timings) g_timings->LoopStarts();
    std::optional<InputScript> script;
    if (!LoadScript(cl, script)) return InputScript::EXIT_BAD_SCRIPT;
    // Taps land on the widgets as laid out for a 1920x1080 screen.
    engine.Service<engine::UISystem>().SetScreenSize(1920, 1080);
    engine.Scenes().LoadScene(cl.sandbox ? SANDBOX_SCENE : SceneIndex::BootScene);
    // Without --frames a headless run would never end: a minute of game time, or twenty with a script.
    int64_t frames = cl.frames >= 0 ? cl.frames : (script ? 20 : 1) * 60 * 60;
    // A replay runs as long as its recording (and a minute of boot at most before it).
    if (g_replay.playback && cl.frames < 0) frames = g_replay.playback->frames + 60 * 60;
    int scriptStatus = 0;
    for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
        if (!TickScript(script, engine, scriptStatus)) break;
        auto t0 = std::chrono::steady_clock::now();
        engine.Step();
        if (g_timings) g_timings->FrameDone(engine, i + 1, true); // headless: a step is a frame
        g_startup.Frame(StartupProbe::SinceMs(t0));
        g_replay.AfterStep();
        if (cl.battle && !script && BattleIsDecided()) break; // a script plays on past the knock-out
        if (ReplayRun::PlaybackOver()) break;
    }
    g_replay.Finish();
    ReportLongestFrame(script);
    if (script && scriptStatus == 0 && !script->done() && !engine.quitRequested()) {
        std::fprintf(stderr, "vaeloria: input script %s: the run ended before the script did\n",
                     cl.inputScript.c_str());
        scriptStatus = InputScript::EXIT_FAILED;
    }
    if (scriptStatus != 0) {
        SaveEverything();
        return scriptStatus;
    }
    if (g_replay.playback) return FinishReplay(engine);
    if (cl.battle && !script) std::printf("%s\n", BattleResult::Read().ToJson().c_str());
    SaveEverything();
    if (g_replay.status != 0) return g_replay.status;
    return ExitStatus(engine);
}

// The balance tool and the soak play many battles whose daily resets and counters are not the player's:
// without --data-dir they run on an empty store in memory, so the player's own save is neither read nor
// written (a save that opened damaged would even be set aside).
void KeepProgressAside(const CommandLine& cl) {
    if (cl.dataDir.empty())
        engine::PlayerPrefs::UseMemoryOnly();
    else
        engine::Application::SetDataDir(cl.dataDir);
}

// The balance tool: battles with the seeds seed, seed+1, ..., so any single line can be replayed with --seed,
// spread over --jobs worker processes and printed in seed order all the same. Nothing is saved: a
// simulation never touches the player's progress.
int RunSimulation(const CommandLine& cl) {
    KeepProgressAside(cl);
    SimulationSeries series;
    series.choice = ChoiceOf(cl);
    series.seed0 = cl.seedGiven ? cl.seed : 1;
    series.count = cl.simulate;
    series.jobs = cl.jobs;
    series.record = cl.record;
    SimulationSummary summary;
    int failed = -1;
    int status = RunSimulationSeries(
        series,
        [&summary](const SimulatedBattle& b) {
            summary.Add(b.result, b.fightFrames);
            std::printf("%s\n", b.line.c_str());
            std::fflush(stdout);
        },
        &failed);
    if (status != 0) {
        std::fprintf(stderr,
                     "vaeloria: battle %d stopped: game data could not be loaded (see the log above)\n",
                     failed + 1);
        return status;
    }
    std::printf("%s\n", summary.ToJson().c_str());
    return 0;
}

// The soak's pass through the menus: the booted game, headless, walked by a UI script the way a player
// looks around (modes, a difficulty, back, the quit question answered no).
constexpr const char* SOAK_MENU_SCRIPT = R"(expect MenuView
tap PLAY
expect SelectModeView
tap DIFFICULT: NORMAL
tap BTN_DIFF
tap BTN_BACK
expect MenuView
key Escape
expect YesNoDialog
tap NO
expect MenuView
wait 1
)";

bool SoakMenuRound(uint64_t seed) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(SOAK_MENU_SCRIPT, "soak menus", error);
    if (!script) {
        std::fprintf(stderr, "vaeloria: %s\n", error.c_str());
        return false;
    }
    CommandLine cl;
    cl.headless = true;
    cl.seed = seed;
    engine::Engine engine({seed, true});
    Prepare(engine, cl);
    engine.Service<engine::UISystem>().SetScreenSize(1920, 1080);
    engine.Scenes().LoadScene(SceneIndex::BootScene);
    int status = 0;
    for (int i = 0; i < 20 * 60 * 60 && !engine.quitRequested(); ++i) {
        if (!TickScript(script, engine, status)) break;
        engine.Step();
    }
    if (status == 0 && !script->done())
        std::fprintf(stderr, "vaeloria: soak menus: the script did not finish\n");
    return status == 0 && script->done();
}

int RunWindowed(const CommandLine& cl) {
    // Textures live in ordinary memory on a software GL driver; without a fixed threshold the C library
    // raises it after the first large frees and keeps freed texture memory in the heap instead of returning
    // it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"); // the back key arrives as a key, not a quit
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "vaeloria: cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        engine::Engine engine({cl.seed, false});
        Prepare(engine, cl);
        g_startup.realTime = true;

        engine::SdlWindow window;
        engine::SdlWindow::Options options;
        options.width = cl.windowWidth;
        options.height = cl.windowHeight;
        options.offscreen = !cl.screenshotPath.empty();
        if (!window.Create(options)) {
            std::fprintf(stderr, "vaeloria: cannot open a window: %s\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        auto& render = engine.Service<engine::RenderSystem>();
        render.SetPainter(&window.painter());
        auto& ui = engine.Service<engine::UISystem>();
        render.AddPass(engine::RenderSystem::UI_PASS_ORDER, [&ui](engine::Painter& p) { ui.Draw(p); });
        auto& input = engine.Service<engine::InputSystem>();
        auto size = window.size();
        input.SetScreenSize(int(size.x), int(size.y));
        ui.SetScreenSize(int(size.x), int(size.y));
        engine::Screen::SetSize(int(size.x), int(size.y));
        DevOverlay devOverlay;
        devOverlay.Init(window.window(), window.renderer());
        input.onPointerDown.Subscribe([&ui](int id, engine::Vector2 p) { ui.PointerDown(id, p); });
        input.onPointerMove.Subscribe([&ui](int id, engine::Vector2 p) { ui.PointerMove(id, p); });
        input.onPointerUp.Subscribe([&ui](int id, engine::Vector2 p) { ui.PointerUp(id, p); });
        engine.Service<engine::AudioSystem>();

        if (g_timings) g_timings->LoopStarts();
        std::optional<InputScript> script;
        if (!LoadScript(cl, script)) {
            SDL_Quit();
            return InputScript::EXIT_BAD_SCRIPT;
        }
        engine.Scenes().LoadScene(cl.sandbox ? SANDBOX_SCENE : SceneIndex::BootScene);

        auto renderFrame = [&] {
            window.BeginFrame(engine::Color::Black());
            engine.Render();
            devOverlay.Draw();
        };
        if (script)
            script->takeShot = [&](const std::string& path) {
                window.painter().Sprites().FinishPending(); // the shot shows every sprite at its own size
                renderFrame();
                return window.SaveScreenshot(path);
            };

        if (!cl.screenshotPath.empty()) {
            for (int64_t i = 0; i < cl.atFrame && !engine.quitRequested(); ++i) {
                engine.Step();
                g_replay.AfterStep();
            }
            renderFrame();
            if (g_timings) g_timings->FrameDone(engine, cl.atFrame, true);
            if (!window.SaveScreenshot(cl.screenshotPath)) status = 1;
        } else {
            // Fixed 1/60 s steps; render after each batch of steps. Catch up at most a few steps so a stall
            // never turns into a spiral.
            const double step = engine::Time::deltaTime;
            double previous = engine::Time::realtimeSinceStartup();
            double lag = 0.0;
            int64_t stepsRun = 0;
            bool running = true;
            while (running && !engine.quitRequested()) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    if (window.HandleEvent(e) || e.type == SDL_QUIT) running = false;
                    if (!devOverlay.HandleEvent(e)) input.HandleEvent(e);
                    if (g_replay.playback && e.type == SDL_KEYDOWN && !e.key.repeat)
                        ReplayKey(e.key.keysym.sym);
                    if (e.type == SDL_WINDOWEVENT) {
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                            auto s = window.size();
                            input.SetScreenSize(int(s.x), int(s.y));
                            ui.SetScreenSize(int(s.x), int(s.y));
                            engine::Screen::SetSize(int(s.x), int(s.y));
                        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                            engine.SetApplicationFocus(false);
                            SaveEverything(); // the app may never come back
                        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                            engine.SetApplicationFocus(true);
                        }
                    } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
                        engine.SetApplicationFocus(false);
                        SaveEverything();
                    }
                }
                double now = engine::Time::realtimeSinceStartup();
                lag = std::min(lag + (now - previous), step * 5);
                previous = now;
                auto t0 = std::chrono::steady_clock::now();
                while (lag >= step && running) {
                    if (!TickScript(script, engine, status)) {
                        running = false;
                        break;
                    }
                    // A replay runs 0 (paused), 1, 2 or 4 steps per tick of the clock.
                    int steps = g_replay.playback ? ReplayPanel::TakeSteps() : 1;
                    for (int k = 0; k < steps && running; ++k) {
                        engine.Step();
                        g_replay.AfterStep();
                        ++stepsRun;
                        if (cl.frames >= 0 && stepsRun >= cl.frames) running = false;
                        // The window stays on the finished fight for three seconds, then closes.
                        if (ReplayRun::PlaybackOver() && ++g_replay.stepsAfterEnd > 3 * 60) running = false;
                    }
                    lag -= step;
                }
                renderFrame();
                window.Present();
                if (g_timings) g_timings->FrameDone(engine, stepsRun, true);
                g_startup.Frame(StartupProbe::SinceMs(t0));
            }
            ReportLongestFrame(script);
        }
        g_replay.Finish();
        if (!g_replay.playback) SaveEverything();
        if (status == 0) status = g_replay.status;
        if (status == 0) status = ExitStatus(engine);
    }
    SDL_Quit();
    return status;
}
} // namespace

int RunApp(int argc, char** argv) {
    StartupTimings timings;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "vaeloria: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cl->assetsDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(cl->assetsDir, ec)) {
            std::fprintf(stderr, "vaeloria: --assets: no folder '%s'\n", cl->assetsDir.c_str());
            return 2;
        }
        engine::AssetStore::SetRoot(cl->assetsDir);
    }
    if (!cl->dataDir.empty()) {
        // The save lives there: a folder we cannot write would lose the player's progress silently.
        std::string why;
        if (!engine::FileSystem::CheckWritableFolder(cl->dataDir, why)) {
            std::fprintf(stderr, "vaeloria: --data-dir '%s' cannot be used: %s\n", cl->dataDir.c_str(),
                         why.c_str());
            return 2;
        }
    }
    if (cl->saveDump) {
        if (!cl->dataDir.empty()) engine::Application::SetDataDir(cl->dataDir);
        std::printf("%s\n", DumpSaveJson().c_str());
        return 0;
    }
    if (!cl->contactSheet.empty()) return RenderContactSheet(cl->contactSheet, cl->fighter);
    if (cl->portraits) {
        engine::Engine engine({.headless = true});
        return WriteFighterPictures();
    }
    if (cl->viewer != 0) return RunFighterViewer(cl->viewer, cl->viewerClip);
    if (!cl->record.empty()) {
        // Found out now, not when the battle is over and the tape would be lost.
        std::string probe = cl->simulate > 0 ? ReplaySeriesPath(cl->record, 0) : cl->record;
        std::string why;
        if (!engine::FileSystem::CheckWritableFolder(
                std::filesystem::path(probe).parent_path().empty()
                    ? "."
                    : std::filesystem::path(probe).parent_path().string(),
                why)) {
            std::fprintf(stderr, "vaeloria: --record '%s' cannot be written: %s\n", cl->record.c_str(),
                         why.c_str());
            return 2;
        }
        g_replay.recordPath = cl->record;
    }
    if (!cl->replay.empty())
        if (int status = PrepareReplay(*cl)) return status;
    if (cl->battle)
        if (int status = CheckBattleChoice(*cl)) return status;
    if (cl->simulate > 0) return RunSimulation(*cl);
    if (cl->soakMinutes > 0) {
        KeepProgressAside(*cl);
        SoakOptions soak;
        soak.minutes = cl->soakMinutes;
        soak.seed = cl->seedGiven ? cl->seed : 1;
        soak.menuRound = SoakMenuRound;
        engine::Log::SetMinLevel(engine::LogLevel::WARNING); // a line a minute, not the boot of every battle
        return RunSoak(soak, stdout);
    }
    if (cl->timings) g_timings = &timings;
    int status = cl->headless ? RunHeadless(*cl) : RunWindowed(*cl);
    if (g_timings) std::printf("%s\n", timings.ToJson().c_str());
    g_timings = nullptr;
    return status;
}

} // namespace vaeloria
