#pragma once
// A whole battle scene, headless, with two stand-in fighters built on BaseCharacter. The stand-ins act out
// only what the battle flow needs from a fighter: an intro of a set length that reports readiness, a death
// that starts the HUD's end sequence and falls for a set number of frames before landing, and a win that
// comes 3 s after the loser lands and stands on the ground after a set number of frames.
// Everything observable is written to one timeline of (frame, event), frame 0 being the set-up's first frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/battle/BattleLinks.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/data/ConfigDataManager.h"
#include "game/fighter/BaseCharacter.h"

namespace vaeloria::testing {

struct Timeline {
    struct Entry {
        int frame;
        std::string what;
    };
    std::vector<Entry> entries;
    int64_t frame0 = -1; // Time::frameCount of the set-up's first frame

    int Now() const;
    void Add(std::string what) { entries.push_back({Now(), std::move(what)}); }
    // Frame of the first (nth) entry named `what`; -1 when absent.
    int FrameOf(const std::string& what, int nth = 0) const;
    int Count(const std::string& what) const;
    // Frame of the last entry named `what`; -1 when absent.
    int LastFrameOf(const std::string& what) const;
    // The entries' names from `fromFrame` on, in order, filtered to those in `names` (all when empty).
    std::vector<std::string> Order(const std::vector<std::string>& names, int fromFrame = 0) const;
    std::string Dump() const;
};

// The current battle's timeline (the stand-ins and the probes write into it).
Timeline& CurrentTimeline();

class TimelineFighter : public BaseCharacter {
public:
    std::string label = "P?";
    float introSeconds = 1.0f;
    int deathFallFrames = 0; // frames from the killing blow to touching the ground
    int winFallFrames = 0;   // frames from entering the win state to standing on the ground
    int64_t dieAtFrame = -1; // absolute frame at which this fighter takes a killing blow in its update

    void InitFighter(const ConfigWarriorRecord& record) override;
    void PlayAnimation(int animHash) override;
    void OnIntro() override;
    void OnStartFight() override;
    void OnDead() override;
    void OnWin() override;
    void OnDeadColor() override;
    void _Update() override;

    bool IsNpc() const { return label == "P2"; }

private:
    void LandDead();
    void StandWon();
    int _deadFall = -1;
    int _winFall = -1;
};

struct FighterSetup {
    float introSeconds = 1.0f;
    int deathFallFrames = 0;
    int winFallFrames = 0;
};

struct BattleOptions {
    FighterSetup p1, p2{2.0f};
    int cameraType = 1;
    bool withStageRow = true;
};

class BattleScope {
public:
    explicit BattleScope(BattleOptions options = {});
    ~BattleScope();

    engine::Engine engine;
    engine::LogCapture log;
    Timeline timeline;

    // One frame, then the probes note what changed on screen.
    void Step();
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    // Steps until `done` or `maxFrames`; false on running out.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000);

    InGameManager* manager() const { return InGameManager::I(); }
    InGameGUI* gui() const { return InGameGUI::I(); }
    TimelineFighter* p1() const;
    TimelineFighter* p2() const;

private:
    void Probe();
    std::filesystem::path _dir;
    std::string _previousRoot;
    std::shared_ptr<ConfigBattleMap> _maps;
    std::shared_ptr<ConfigWarrior> _warriors;
    int _cueToken = 0;
    std::vector<std::pair<std::string, std::function<bool()>>> _probes;
    std::vector<int> _probeState;
};

} // namespace vaeloria::testing
