#pragma once
// The eight-fighter tournament bracket and its rules.
//
// Slot 0 is the player, slots 1-7 the opponents drawn from the fighters the player owns. Pairs are fixed by
// slot order: (0,1) (2,3) (4,5) (6,7) in the first round, then the winners two by two. The player fights one
// match a round; every other match is decided by a weighted coin toss from the two fighters' AI levels. A
// slot's `currentRound` counts the matches its fighter has won (3: champion); the bracket's `currentRound` is
// the round being played (3: finished).
//
// Storage. The bracket is JSON encrypted under "TOURNAMENT_DATA" through CryptoPrefs. Every change marks it
// dirty and it is written once at the end of that frame (LateUpdate). A stored bracket that does not decrypt,
// is not a bracket, or names a fighter missing from the fighter table is kept under a side key
// (UNREADABLE_PREFIX + "1", "2", ...), removed from its own key, and the player is told once through the
// pending notice: the tournament page then offers a new tournament.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

struct TournamentWarriorData {
    int warriorID = 0;
    int currentRound =
        0; // matches won: 0 out in (or not past) the first round, 1 semi-finalist, 2 finalist, 3 champion

    TournamentWarriorData() = default;
    TournamentWarriorData(int warrior_id, int round) : warriorID(warrior_id), currentRound(round) {}
};

struct TournamentData {
    static constexpr int SLOTS = 8;
    static constexpr int FINISHED = 3;

    int currentRound = 0;                           // 0 first round, 1 semi-finals, 2 final, 3 finished
    std::vector<TournamentWarriorData> warriorList; // SLOTS entries
    bool startedAMatch = false;

    std::string ToJson() const;
    // The bracket in `text`; nullopt with `why` set when it is not JSON, not shaped like a bracket (eight
    // slots, rounds 0-3) or names a fighter the fighter table lacks.
    static std::optional<TournamentData> FromJson(const std::string& text, std::string& why);
};

class TournamentManager : public SingletonMono<TournamentManager> {
public:
    static constexpr const char* SAVE_KEY = "TOURNAMENT_DATA";
    // Plain string keys holding stored brackets that could not be read, raw as they were stored.
    static constexpr const char* UNREADABLE_PREFIX = "TOURNAMENT_DATA.unreadable.";
    static constexpr int OPPONENTS = TournamentData::SLOTS - 1;
    // The final's stronger side wins when a draw of 0-99 is at most this (61 %).
    static constexpr int FINAL_STRONGER_WINS_UP_TO = 60;

    std::optional<TournamentData> tournamentData; // none until a tournament is first started
    float w1_ai = 0.0f, w2_ai = 0.0f;             // the two levels of the simulated match being decided

    void Awake() override;
    engine::Routine DoInitalize(); // LoadTournamentData, then one frame
    void LoadTournamentData();
    // Writes the bracket now (a text of 10 characters or fewer is never written). A manager that never loaded
    // (a bare one in a test or a simulation) never writes over the stored bracket.
    void SaveGameData();
    void SetDirty() { _dirty = true; }
    bool dirty() const { return _dirty; }
    void LateUpdate() override;
    void SaveIfDirty();

    // A sentence for the player after a stored bracket had to be set aside; Take clears it.
    bool HasPendingNotice() const { return _notice.has_value(); }
    std::optional<std::string> TakePendingNotice() { return std::exchange(_notice, std::nullopt); }

    // How many more fighters the player must own before a bracket can be drawn around `player_warrior`
    // (seven others are needed; the player's own fighter does not count, however often it is listed).
    static int MissingOpponents(int player_warrior);
    // Draws a new bracket: slot 0 the player's fighter, slots 1-7 drawn from the other owned fighters.
    // Refuses (false, nothing changes) when MissingOpponents is not 0.
    bool StartNewTournament(int player_warrior);

    int GetPlayerWarriorID() const;
    // The player's opponent of the current round: the first slot among 1-7 still at that round; 0 when
    // there is none (a finished bracket, or none at all).
    int GetEnemyWarriorID() const;
    int GetCurrentRound() const { return tournamentData ? tournamentData->currentRound : 0; }
    // 100 in round 0, 300 in round 1, 500 in round 2, 0 otherwise (and with no bracket).
    int GetReward() const;
    // Win chance (as the highest winning draw of 0-99) of the stronger fighter, from the weaker-to-stronger
    // level ratio in percent: > 90 -> 60, 81-90 -> 70, 71-80 -> 80, 61-70 -> 90, <= 60 -> 95.
    static int percentWin(int percentAI);

    void UpdateMatchStarted();
    // A match started and never recorded (the app closed, the pause page's exit) counts as lost.
    void CheckMatchFinish();
    // The player won the current match: the round closes with a win.
    void FinishRound();
    // The player lost (or gave up) the current match: every remaining round closes with a loss.
    void EndTournament();
    void FinishFirstRound(bool isWin);
    void FinishSecondRound(bool isWin);
    void FinishFinalRound(bool isWin);

private:
    // Decides the match between slots x < y and advances its winner.
    void Simulate(int x, int y, bool final);
    void Advance(int slot) { ++tournamentData->warriorList[size_t(slot)].currentRound; }
    void KeepUnreadable(const std::string& stored, const std::string& why);

    bool _dirty = false;
    bool _loaded = false;
    std::optional<std::string> _notice;
};

} // namespace vaeloria
