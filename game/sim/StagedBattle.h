#pragma once
// A versus battle on the shipped tables, stage and fighter templates, entered without the menus: for
// pictures, benchmarks and whole-battle tests. Registers what the game registers at boot, loads the battle
// scene through the scene manager and can run the opening until both fighters stand in their idle state.
// One per engine; the engine must outlive it.
#include <string>

namespace engine {
class Engine;
class SdlWindow;
} // namespace engine

namespace vaeloria {

class BaseCharacter;

class StagedBattle {
public:
    struct Options {
        int player = 11000000; // fighter table ids
        int npc = 15000000;
        int map = 1;           // stage table id
        std::string assetRoot; // empty: keep the asset store's root
    };

    StagedBattle(engine::Engine& engine, Options options);
    ~StagedBattle();
    StagedBattle(const StagedBattle&) = delete;
    StagedBattle& operator=(const StagedBattle&) = delete;

    // False when the tables could not be loaded (already logged); nothing else works then.
    bool ok() const { return _ok; }
    // Steps through the set-up, the intros and the ready/fight opening until both fighters are released
    // and the HUD's pause button shows. False when that takes more than `maxFrames` or the battle stopped.
    bool ReachFight(int maxFrames = 60 * 20);
    // Draws the world and the HUD into `window` from now on, at its size.
    void AttachWindow(engine::SdlWindow& window);

    BaseCharacter* player() const;
    BaseCharacter* npc() const;

private:
    engine::Engine& _engine;
    std::string _previousRoot;
    bool _restoreRoot = false;
    bool _ok = false;
};

} // namespace vaeloria
