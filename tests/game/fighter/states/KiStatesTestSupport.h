#pragma once
// The melee world with the real skill and effect templates, a camera that records what it is asked, a push
// button node, the HUD's cues (warnings, vibrations) and a recording vibration device. The NPC's idle entry
// is a probe, so its bot never acts on its own: tests drive the NPC's states themselves.
#include <cmath>
#include <string>
#include <vector>

#include "MeleeTestSupport.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"
#include "game/audio/Haptics.h"
#include "game/battle/BattleLinks.h"
#include "game/battle/CameraControl.h"
#include "game/fighter/InputGUIHandle.h"
#include "game/fighter/states/ki/KiBeamState.h"
#include "game/fighter/states/ki/KiBlastState.h"
#include "game/fighter/states/melee/SuperAtkBeginState.h"
#include "game/fighter/states/melee/SuperAtkState.h"
#include "game/skills/KiBeam.h"
#include "game/skills/KiBlast.h"

namespace vaeloria::testing {

struct RecordingCamera : CameraControl {
    std::vector<std::string> calls;
    void ShakeShort() override { calls.push_back("shake"); }
    void ShowAll() override { calls.push_back("all"); }
    void ShowTarget(engine::Transform*, float) override { calls.push_back("target"); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == what;
        return n;
    }
};

struct LoggingHaptics : Haptics {
    std::vector<std::string>* log;
    explicit LoggingHaptics(std::vector<std::string>* l) : log(l) {}
    void PlayConstant(float, float, float s) override {
        log->push_back("play " + std::to_string(s).substr(0, 4));
    }
    void Stop() override { log->push_back("stop"); }
};

struct KiWorld : MeleeWorld {
    static constexpr float KI_FORCE = 10;

    engine::LogCapture log;
    RecordingCamera* cam = nullptr;
    engine::GameObject* pushBtn = nullptr;
    std::vector<BattleCue> cues;
    std::vector<std::string> vibrations;
    int _token = 0;

    explicit KiWorld(engine::Vector3 p1 = {-150, 20, 0}, engine::Vector3 p2 = {250, 20, 0})
        : MeleeWorld(p1, p2, true) {
        for (auto& r : ConfigDataManager::configWarriorPower->records)
            r.KiForce = KI_FORCE;
        cam = engine::GameObject::Create("camera")->AddComponent<RecordingCamera>();
        InGameManager::I()->camControl = cam;
        pushBtn = engine::GameObject::Create("push");
        pushBtn->SetActive(false);
        InputGUIHandle::I()->pushBtn = pushBtn;
        _token = BattleLinks::onCue.Subscribe([this](BattleCue c) { cues.push_back(c); });
        VibrateManager::I()->SetHaptics(std::make_unique<LoggingHaptics>(&vibrations));
        DataManager::SetVibrateOn(true); // off in a new game; these worlds watch the beam's vibration
        npc->currentState = npc->GetState(StateID::NULL_STATE); // the idle being replaced is current
        FighterWorld::Probe(npc, {StateID::IDLE_STATE});
        npc->ChangeState(StateID::IDLE_STATE, nullptr);
        player->SetKI(100);
        npc->SetKI(100);
        changes.clear();
    }
    ~KiWorld() { BattleLinks::onCue.Unsubscribe(_token); }

    static int Clip(BaseCharacter* f) { return f->animator->GetCurrentClipHash(); }
    static engine::Vector3 Pos(BaseCharacter* f) { return f->transform().position(); }
    template <class S> static S* State(BaseCharacter* f, StateID id) {
        return dynamic_cast<S*>(f->GetState(id));
    }

    engine::Pool& Pool() {
        return world.engine.Service<engine::PoolManager>().GetOrCreate(FighterEffectSpam::POOL_NAME);
    }
    int Spawned(const std::string& prefab) { return Pool().CountSpawned(prefab); }
    int CueCount(BattleCue c) const {
        int n = 0;
        for (BattleCue x : cues)
            n += x == c;
        return n;
    }
    // Spawned skills of type T fired by `owner`.
    template <class T> std::vector<T*> Live(BaseCharacter* owner) {
        std::vector<T*> out;
        for (T* s : engine::FindObjectsOfType<T>())
            if (Pool().IsSpawned(&s->gameObject()) && s->m_Owner.Get() == owner) out.push_back(s);
        return out;
    }
    // Runs until `f` leaves `s` (or `max` frames); the frames it took.
    int RunWhile(BaseCharacter* f, StateID s, int max = 600) {
        int n = 0;
        while (f->currentStateID() == s && n < max) {
            Run(1);
            ++n;
        }
        return n;
    }
    int LogLines(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : log.Lines())
            n += l.text.find(fragment) != std::string::npos;
        return n;
    }
};

// Degrees of `a - b`, wrapped into (-180, 180].
inline float AngleDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

} // namespace vaeloria::testing
