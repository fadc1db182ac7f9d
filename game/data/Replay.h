#pragma once
// A recorded battle: everything needed to fight it again exactly. Gameplay is deterministic, so a battle is
// its choices (fighters, stage, mode, levels, what the save lent it), the clock and the seeded random source
// at the moment the battle scene starts, and the player's controls frame by frame as the fighter sampled
// them, stored as runs of unchanged frames. The file is versioned JSON; docs/replays.md describes it.
//
// ReplayDeck is the process's one recorder and player: every battle records as it runs (the battle scene
// calls BattleStarts, the player's input calls Sample, the run's loop calls BattleDecided), and the last
// finished battle stays for the result page. A replay handed to StartPlayback is played instead: the
// battle's start restores its clock and random source and the player's input reads the tape.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace vaeloria {

// One frame of the player's controls, as the fighter's input sampled them.
struct ReplayInput {
    enum Button : uint16_t {
        ATK = 1 << 0,       // went down
        KI = 1 << 1,        // went down
        TELEPORT = 1 << 2,  // went down
        COMBO = 1 << 3,     // went down
        TRANSFORM = 1 << 4, // went down
        SPECIAL = 1 << 5,   // went down
        PUSH_KI = 1 << 6,   // went down
        BLOCK = 1 << 7,     // held
        CHARGE = 1 << 8,    // held
        ALL = (1 << 9) - 1,
    };
    float x = 0, y = 0; // the stick's direction after the fighter's own rule (unit length or 0)
    uint16_t buttons = 0;
    bool operator==(const ReplayInput&) const = default;
};

struct ReplayRun {
    int64_t frames = 0; // how many frames in a row had this input (>= 1)
    ReplayInput input;
};

// The battle as the menus (or the command line) chose it, after the mode worked its levels out.
struct ReplayChoice {
    int p1 = 0, p2 = 0, stage = 0;
    int mode = 0; // GameMode
    int diff = 0; // GAME_DIFFICULT
    int npcLevel = 0;
    int pilotLevel = 0; // the autopilot's level when it played the player's fighter; 0: a person did
    bool boost = false;
    int bossId = 0, bossDamaged = 0; // the save's boss row and carried damage (boss mode reads them)
    std::vector<int> ownedForms;     // fighter forms the save owned among the two fighters' forms
    bool operator==(const ReplayChoice&) const = default;
};

struct Replay {
    static constexpr const char* FORMAT = "vaeloria-replay";
    static constexpr int VERSION = 1;
    // A replay longer than this many frames (an hour) is refused as damaged rather than run.
    static constexpr int64_t MAX_FRAMES = int64_t(60) * 60 * 60;
    static constexpr size_t MAX_FILE_BYTES = size_t(8) << 20;

    std::string data; // the game data version it was recorded with (ReplayDataVersion)
    uint64_t seed = 0;
    ReplayChoice choice;
    int64_t startFrame = 0; // the engine's frame count when the battle scene started
    engine::Random::State rng{};
    int64_t frames = 0;          // frames recorded from the start (the replay stops there at the latest)
    std::vector<ReplayRun> runs; // cover frames [0, frames)
    struct Pause {
        int64_t frame = 0; // frames from the start
        bool paused = false;
        bool operator==(const Pause&) const = default;
    };
    std::vector<Pause> pauses; // the player's pauses and resumes of the battle, in order
    std::string result;        // the battle's result line when it was decided; empty if never

    // Appends the input of frame `frame` (frames counted from the start). A frame skipped since the last
    // sample (a paused fighter samples nothing) repeats the last input, which nothing reads.
    void Record(int64_t frame, const ReplayInput& in);
    // The input of frame `frame`; nothing pressed past the end. Fast for frames asked in order.
    ReplayInput At(int64_t frame) const;

    std::string ToText() const;
    // Parses and checks the file's own consistency; on failure returns nullopt and one line in `error`.
    static std::optional<Replay> Parse(const std::string& text, std::string& error);
    static std::optional<Replay> Load(const std::string& path, std::string& error);
    bool Save(const std::string& path, std::string& error) const;

private:
    mutable size_t _cursorRun = 0;
    mutable int64_t _cursorFrame = 0; // first frame of run _cursorRun
};

// The file a battle of a series writes with `--record path`: the seed goes before the extension
// ("fight.replay", seed 7 -> "fight-7.replay").
std::string ReplaySeriesPath(const std::string& path, uint64_t seed);

// A digest of every file of the game data that decides how a fight goes (tables, fighter definitions,
// animations and their events, skills, effects, stages), read once per process.
const std::string& ReplayDataVersion();

// Checks a parsed replay against the loaded game data: its data version, fighters and stage. Empty when
// it can be played; otherwise one line saying why not.
std::string CheckReplayAgainstData(const Replay& replay);

// The player's kept replays: files in the "replays" folder of the user's data folder, newest first.
struct ReplayList {
    static constexpr int KEEP = 50; // saving more drops the oldest
    static constexpr const char* EXTENSION = ".replay";
    static std::string Folder();
    // Saves `replay` under a name from the local time ("replay-20261225-041502.replay"); false and one
    // line in `error` when it cannot be written.
    static bool Add(const Replay& replay, std::string& savedPath, std::string& error);
    static std::vector<std::string> Files(); // full paths, newest first
};

class ReplayDeck {
public:
    // The battle scene starts: with a replay playing, the clock and random source are set back to where
    // they were in the recording; otherwise a new tape begins with `choice`.
    static void BattleStarts(const ReplayChoice& choice);
    // The player's fighter sampled its controls: recorded, or replaced from the tape when playing back.
    static void Sample(ReplayInput& in);
    // The player paused or resumed the battle (the pause page): recorded, so a replay pauses on that frame.
    static void PlayerPaused(bool paused);
    // While playing back: the pause or resume the recording has on this frame, if any (each once).
    static std::optional<bool> PauseDue();
    // The battle was decided (or the run stops it): the tape ends with `resultLine` and becomes last().
    static void BattleDecided(const std::string& resultLine);

    static bool recording(); // a tape is running
    static bool playing();   // a replay is being played back
    static const Replay* playback();
    static const Replay* last();    // the last battle's finished tape, if any
    static const Replay* current(); // the tape being recorded, if any
    static int64_t frameInBattle(); // frames since the battle scene started (0 outside a battle)
    // A replay is playing and its battle has run every frame the recording has.
    static bool playbackOver();

    // Plays `replay` in the next battle(s) of this process; nullopt goes back to recording.
    static void StartPlayback(std::optional<Replay> replay);
    static void Reset(); // forgets everything (a new engine, tests)
};

} // namespace vaeloria
