#include "tests/game/battle/BattleTestSupport.h"

#include <unistd.h>

#include <sstream>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/battle/BattleScene.h"
#include "game/battle/HudTween.h"
#include "game/data/AnimationIndex.h"
#include "game/frame/SceneIndex.h"
#include "game/ui/GameManager.h"

#if __has_include("game/battle/BattleStageRegistration.h")
#include "game/battle/BattleStageRegistration.h"
#define BATTLE_TEST_HAS_STAGE_DATA 1
#endif

namespace vaeloria::testing {

// These names are the keys that FighterJson writes, so a renamed field has to change in both
// places.
VAELORIA_REGISTER_COMPONENT(TimelineFighter, .Field("label", &TimelineFighter::label)
                                                 .Field("introSeconds", &TimelineFighter::introSeconds)
                                                 .Field("deathFallFrames", &TimelineFighter::deathFallFrames)
                                                 .Field("winFallFrames", &TimelineFighter::winFallFrames));

namespace {
// The fighters are created from templates and cannot be handed a timeline, so they find it here.
// BattleScope sets the pointer when it is built and clears it at its end.
Timeline* g_timeline = nullptr;
}

Timeline& CurrentTimeline() {
    assert(g_timeline && "no battle scope alive");
    return *g_timeline;
}

// A negative frame0 means that counting has not begun, which gives -1. With frame0 at 12, engine
// frame 15 is frame 3 of the battle.
int Timeline::Now() const {
    return frame0 < 0 ? -1 : int(engine::Time::frameCount - frame0);
}

// nth counts from 0, so 1 asks for the second entry of that name. It goes down only on a match,
// because && skips the decrement for other entries. Too few matches give -1.
int Timeline::FrameOf(const std::string& what, int nth) const {
    for (const Entry& e : entries)
        if (e.what == what && nth-- == 0) return e.frame;
    return -1;
}

int Timeline::LastFrameOf(const std::string& what) const {
    int frame = -1;
    for (const Entry& e : entries)
        if (e.what == what) frame = e.frame;
    return frame;
}

int Timeline::Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries)
        n += e.what == what;
    return n;
}

// Returns the entries in the order they were logged, repeats included. An empty list of names lets
// everything through from fromFrame on.
std::vector<std::string> Timeline::Order(const std::vector<std::string>& names, int fromFrame) const {
    std::vector<std::string> out;
    for (const Entry& e : entries) {
        if (e.frame < fromFrame) continue;
        if (names.empty() || std::find(names.begin(), names.end(), e.what) != names.end())
            out.push_back(e.what);
    }
    return out;
}

std::string Timeline::Dump() const {
    std::ostringstream s;
    for (const Entry& e : entries)
        s << e.frame << " " << e.what << "\n";
    return s.str();
}

// --- the stand-in fighter ---

void TimelineFighter::InitFighter(const ConfigWarriorRecord& record) {
    // Keeps a pointer into the warrior table, so that table has to outlive the fighter.
    fighterInfo = &record;
    maxHP = 1000;
    _hp = 1000;
    maxKI = 100;
    // The record's name goes into the entry, so a test can see that the right warrior went to the
    // right side.
    CurrentTimeline().Add(label + " init " + record.name);
}

// Other animations are passed over in silence and leave no entry.
void TimelineFighter::PlayAnimation(int animHash) {
    if (animHash == AnimationIndex::PREPARE) CurrentTimeline().Add(label + " PREPARE");
}

void TimelineFighter::OnIntro() {
    CurrentTimeline().Add(label + " INTRO");
    Invoke("introEnd", introSeconds, [this] {
        // Has to be set before StartFight(), which checks both fighters. The one whose intro ends
        // first makes its call in vain, and the later one's call starts the fight.
        readyFight = true;
        CurrentTimeline().Add(label + " intro ended");
        InGameManager::I()->StartFight();
    });
}

void TimelineFighter::OnStartFight() {
    CurrentTimeline().Add(label + " IDLE");
}

// As the controllers do: the HUD's end sequence starts first, then the fighter is dead and falls.
void TimelineFighter::OnDead() {
    // A second death would start the HUD's end sequence again and hand out another win.
    if (_isDead) return;
    CurrentTimeline().Add(label + " died");
    InGameGUI::I()->ActEndFight(IsNpc());
    BaseCharacter::OnDead();
    _deadFall = deathFallFrames;
    // A fall of 0 frames has to land right here, because _Update counts down only values above 0.
    if (_deadFall == 0) LandDead();
}

// Ends the fall, tells the HUD that the loser lies on the ground and only then lets the opponent
// win, if there still is one. The -1 marks that no fall is running.
void TimelineFighter::LandDead() {
    _deadFall = -1;
    CurrentTimeline().Add(label + " landed dead");
    InGameGUI::I()->startShowDeadOne = true;
    if (BaseCharacter* winner = opponent.Get()) winner->OnWin();
}

// The winner waits three seconds before its win state, then falls for winFallFrames and stands,
// which gives the HUD its second signal.
void TimelineFighter::OnWin() {
    Invoke("win", 3.0f, [this] {
        CurrentTimeline().Add(label + " WIN_STATE");
        _winFall = winFallFrames;
        if (_winFall == 0) StandWon();
    });
}

void TimelineFighter::StandWon() {
    _winFall = -1;
    CurrentTimeline().Add(label + " won on ground");
    InGameGUI::I()->startShowDeadTwo = true;
}

void TimelineFighter::OnDeadColor() {
    CurrentTimeline().Add(label + " dead colour");
}

void TimelineFighter::_Update() {
    // Falls count whole frames after the one they began in.
    if (_deadFall > 0 && --_deadFall == 0) LandDead();
    if (_winFall > 0 && --_winFall == 0) StandWon();
    // Compared with the engine's own frame count, not with the timeline's. It comes after the
    // countdowns, so a fall that starts here is first counted in the next frame. A negative value
    // switches it off.
    if (dieAtFrame >= 0 && engine::Time::frameCount == dieAtFrame) SetHP(0);
}

// --- the scope ---

namespace {
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // An output stream does not create folders, so they have to be there first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string FighterJson(const char* label, const FighterSetup& f) {
    return std::string(R"({"components": [{"type": "TimelineFighter", "fields": {"label": ")") + label +
           R"(", "introSeconds": )" + std::to_string(f.introSeconds) + R"(, "deathFallFrames": )" +
           std::to_string(f.deathFallFrames) + R"(, "winFallFrames": )" + std::to_string(f.winFallFrames) +
           "}}]}";
}

// The components part ends in a comma so that it fits in front of the children, and stays empty in
// a build without stage data. The refs in it name the two spawn children and have to match them.
// The ground is 200 high around y = -100, which puts its top at 0, the height of the spawn points.
std::string StageJson(int cameraType) {
    std::string components;
#ifdef BATTLE_TEST_HAS_STAGE_DATA
    components = R"("components": [{"type": "MapInfo", "fields": {"p1SpawmPoint": {"ref": "p1Spawn"},
        "p2SpawmPoint": {"ref": "p2Spawn"}, "limitMoveleft": -900, "limitMoveRight": 900, "limitMoveTop": 900,
        "limitMoveBottom": 0, "cameraType": )" +
                 std::to_string(cameraType) + R"(, "cameraLimitLeft": -1000, "cameraLimitRight": 1000,
        "cameraLimitTop": 1000, "cameraLimitBottom": -100}}],)";
#else
    (void)cameraType;
#endif
    return R"({"name": "test_stage", "tag": "MAP", )" + components +
           R"( "children": [{"name": "p1Spawn", "transform": {"position": [-300, 0, 0]}},
                            {"name": "p2Spawn", "transform": {"position": [300, 0, 0]}},
                            {"name": "ground", "tag": "MAP", "layer": 12, "transform": {"position": [0, -100, 0]},
                             "components": [{"type": "BoxCollider2D",
                                             "fields": {"size": [2000, 200], "isTrigger": true}}]}]})";
}

// An empty handle counts as off, and so does an object that was switched off itself. A
// switched-off parent is not noticed.
bool Active(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}
template <class T> bool ActiveOf(const engine::Ref<T>& c) {
    return c && c->gameObject().activeSelf();
}
} // namespace

BattleScope::BattleScope(BattleOptions options) {
    // Set before the scene is loaded, because the fighters need it as soon as they log anything.
    g_timeline = &timeline;
#ifdef BATTLE_TEST_HAS_STAGE_DATA
    RegisterBattleStageComponents();
#endif
    engine::RegisterPhysicsComponents(); // the stage's ground is a box collider
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep tests that run side by side out of each other's folders.
    // Scopes within one test share the path, which is why it is emptied first.
    _dir = std::filesystem::temp_directory_path() / ("vaeloria-battle-" + std::to_string(getpid()) + "-" +
                                                     info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(_dir);
    WriteFile(_dir / "Map/test_stage.json", StageJson(options.cameraType));
    WriteFile(_dir / "Characters/PLAYER.json", FighterJson("P1", options.p1));
    WriteFile(_dir / "Characters/AI.json", FighterJson("P2", options.p2));
    _previousRoot = engine::AssetStore::Root();
    engine::AssetStore::SetRoot(_dir.string());
    engine::Templates::ClearCache(); // every scope writes its own templates under the same paths

    // The tables are shared by the whole process, so the old ones are kept for the destructor to
    // put back.
    _maps = ConfigDataManager::configBattleMap;
    _warriors = ConfigDataManager::configWarrior;
    auto maps = std::make_shared<ConfigBattleMap>();
    if (options.withStageRow) maps->records.push_back({1, "Test Grounds", "map_test", "test_stage"});
    ConfigDataManager::configBattleMap = maps;
    auto warriors = std::make_shared<ConfigWarrior>();
    ConfigWarriorRecord kael;
    kael.id = 11000000;
    kael.name = "Kael Storm";
    kael.avatar = "kael";
    ConfigWarriorRecord mira;
    mira.id = 12000000;
    mira.name = "Mira Vale";
    mira.avatar = "mira";
    warriors->records = {kael, mira};
    ConfigDataManager::configWarrior = warriors;

    // Made before the battle scene loads and kept across scene changes. Its ids match the two
    // warriors and the stage row above.
    auto* managers = engine::GameObject::Create("Managers");
    engine::GameObject::DontDestroyOnLoad(managers);
    auto* gm = managers->AddComponent<GameManager>();
    gm->player_id = 11000000;
    gm->npc_id = 12000000;
    gm->map_id = 1;

    // Subscribed before the scene loads, so cues raised while it is being built reach the timeline
    // too.
    _cueToken = BattleLinks::onCue.Subscribe([this](BattleCue cue) { timeline.Add(BattleCueName(cue)); });

    engine.Scenes().RegisterScene(SceneIndex::Battle, SceneIndex::BATTLE_SCENE_NAME, BuildBattleScene);
    engine.Scenes().LoadScene(SceneIndex::Battle);
    engine.Step(); // the scene is built at the end of this frame
    // The next step is to be frame 0. If the engine is at frame 1 now, frame0 becomes 2 and the
    // first step reads 2 - 2.
    timeline.frame0 = engine::Time::frameCount + 1;

    // The HUD dies with the battle scene (scene-change tests leave it): probes hold a handle, not a pointer.
    engine::Ref<InGameGUI> g(InGameGUI::I());
    // Each probe is a name and a yes/no question. No reward view exists here, so the view
    // manager's complaint about it stands for its opening. As that line stays in the log, this
    // probe goes on and not off again.
    _probes = {
        {"POOL", [] { return engine::GameObject::Find(InGameManager::POOL_OBJECT_NAME) != nullptr; }},
        {"STAGE", [] { return engine::GameObject::Find("test_stage") != nullptr; }},
        {"TOPBAR", [g] { return g && (ActiveOf(g->top_bar)); }},
        {"READY_BANNER", [g] { return g && (ActiveOf(g->readyImg)); }},
        {"FIGHT_BANNER", [g] { return g && (ActiveOf(g->fightImg)); }},
        {"PAUSE_BTN", [g] { return g && (Active(g->pauseBtn)); }},
        {"END_FIGHT", [g] { return g && (Active(g->end_fight)); }},
        {"KO", [g] { return g && (g->ko && g->ko->gameObject().activeSelf()); }},
        {"WARNING", [g] { return g && (ActiveOf(g->warning_obj)); }},
        {"BLUR", [g] { return g && (Active(g->Blur)); }},
        {"REWARD_VIEW", [this] { return log.Contains("[ViewManager] Not found RewardView"); }},
    };
    // The starting states are stored without an entry, so something that is already on at this
    // point is logged only once it changes.
    for (auto& p : _probes)
        _probeState.push_back(p.second() ? 1 : 0);
}

BattleScope::~BattleScope() {
    // The subscriber holds this, so it must be gone before the scope is.
    BattleLinks::onCue.Unsubscribe(_cueToken);
    ConfigDataManager::configBattleMap = _maps;
    ConfigDataManager::configWarrior = _warriors;
    engine::AssetStore::SetRoot(_previousRoot);
    engine::Templates::ClearCache();
    std::error_code ec;
    // With an error code the removal reports a failure there instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(_dir, ec);
    g_timeline = nullptr;
}

// Logs changes only, in the order of the probe list. Something that goes on and off again within
// one step leaves no trace.
void BattleScope::Probe() {
    for (size_t i = 0; i < _probes.size(); ++i) {
        const int now = _probes[i].second() ? 1 : 0;
        if (now != _probeState[i]) timeline.Add(_probes[i].first + (now ? " on" : " off"));
        _probeState[i] = now;
    }
}

void BattleScope::Step() {
    engine.Step();
    // Probing after the engine's step puts a frame's probe entries behind those that fighters and
    // cues logged in the same frame.
    Probe();
}

// Asks before each step, so a condition that already holds costs no frame, and once more after the
// last one, so a result reached in the final step still counts.
bool BattleScope::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

// Null while the manager has no player 1, or when the fighter there is not a TimelineFighter.
TimelineFighter* BattleScope::p1() const {
    return dynamic_cast<TimelineFighter*>(manager()->playerP1.Get());
}
TimelineFighter* BattleScope::p2() const {
    return dynamic_cast<TimelineFighter*>(manager()->npcP2.Get());
}

} // namespace vaeloria::testing
