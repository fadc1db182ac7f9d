#pragma once
// Battles run without a window for the balance tool, the benchmarks and tests: the whole boot, then the
// battle of a BattleChoice entered as a fight button would, stepped in fixed 1/60 s frames until a knock-out
// or a stalemate. Each simulation owns its engine, so consecutive battles share nothing but the seed rule.
#include <cstdint>
#include <memory>

#include "game/battle/BattleResult.h"
#include "game/frame/GameEnums.h"

namespace engine {
class Engine;
}

namespace vaeloria {

struct BattleChoice {
    int p1 = 11000000;
    int p2 = 12000000;
    int stage = 1;
    GameMode mode = GameMode::VERSUS;
    GAME_DIFFICULT diff = GAME_DIFFICULT::NORMAL;
    int npcLevel = 0;       // 1-15; 0: the level the mode and difficulty give
    bool autopilot = false; // an autopilot plays the player's fighter
    int pilotLevel = 0;     // its AI level, 1-15; 0: the opponent's level
};

// True once a fighter of the running battle is down (false outside a battle).
bool BattleIsDecided();

// Fills GameManager with `choice` and enters the battle. False (already logged) when the choice is refused.
bool EnterBattle(const BattleChoice& choice);

class BattleSimulation {
public:
    // Ten minutes of fighting without a knock-out is a stalemate.
    static constexpr int64_t STALEMATE_FRAMES = 60 * 60 * 10;

    BattleSimulation(const BattleChoice& choice, uint64_t seed);

    int64_t stalemateFrames = STALEMATE_FRAMES; // benchmarks that keep a fight going raise it
    ~BattleSimulation();
    BattleSimulation(const BattleSimulation&) = delete;
    BattleSimulation& operator=(const BattleSimulation&) = delete;

    // One frame. False once the battle is over: a knock-out, a stalemate, or the engine stopped (bad data).
    bool Step();
    // Steps until the battle is over or `maxFrames` frames have run (the boot and intro count).
    void Run(int64_t maxFrames = INT64_MAX);

    bool fightStarted() const; // both fighters are released (the opening banners are over)
    bool knockedOut() const;
    bool stalemate() const { return _fightFrames >= stalemateFrames; }
    bool failed() const; // the engine was asked to quit (bad data, already logged)
    int64_t fightFrames() const { return _fightFrames; } // frames since the fighters were released
    BattleResult Result() const;                         // the result line of the battle as it stands
    engine::Engine& engine() { return *_engine; }

private:
    std::unique_ptr<engine::Engine> _engine;
    int64_t _fightFrames = 0;
    bool _over = false;
};

} // namespace vaeloria
