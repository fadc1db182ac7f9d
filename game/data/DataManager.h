#pragma once
// The player's progress: one GameSaveData record held for the whole run, the single place where progress
// changes, and its storage.
//
// Storage. The record is JSON encrypted under "SAVE_GAME_DATA" through CryptoPrefs in the preference store.
// Every progression operation marks it dirty; the manager writes it once at the end of that frame (its
// LateUpdate), handing the disk work to the store's writer thread. A write that fails keeps the previous save
// on disk, is logged once and is tried again at the next dirty frame.
//
// Loading. A value that does not decrypt or is not a record is never lost: it is kept under a side key (see
// docs/saves.md), the newest backup generation of the store holding a readable save is used, or else a new
// game starts; the player is told once through the pending notice, which the main menu shows.
//
// Days. "CurDay" (day of the year) and "CurYear" mark the last daily reset; a later (year, day) from the
// tamper-resistant clock resets the daily counters and saves at once.
//
// Settings. "SoundOn", "MusicOn" (default on) and "VibrateOn" (default off) are plain ints 1/0.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/Clock.h"
#include "game/data/GameSaveData.h"
#include "game/frame/GameEnums.h"
#include "game/frame/SingletonMono.h"

namespace vaeloria {

class DataManager : public SingletonMono<DataManager> {
public:
    static constexpr const char* SAVE_KEY = "SAVE_GAME_DATA";
    static constexpr const char* CUR_DAY_KEY = "CurDay";
    static constexpr const char* CUR_YEAR_KEY = "CurYear";
    static constexpr const char* SOUND_KEY = "SoundOn";
    static constexpr const char* MUSIC_KEY = "MusicOn";
    static constexpr const char* VIBRATE_KEY = "VibrateOn";
    // Plain string keys holding save values that could not be read: UNREADABLE_PREFIX + "1", "2", ... Values
    // longer than KEEP_IN_STORE_MAX go to files UNREADABLE_FILE_PREFIX + "1.txt", ... in the store's folder.
    static constexpr const char* UNREADABLE_PREFIX = "SAVE_GAME_DATA.unreadable.";
    static constexpr const char* UNREADABLE_FILE_PREFIX = "SAVE_GAME_DATA.unreadable-";
    static constexpr size_t KEEP_IN_STORE_MAX = 4096;
    static constexpr int NEVER_ASK_RATING = 12;
    // Daily-login grants: the fighter given on the 7th and on the 14th collected day.
    static constexpr int LOGIN_DAY7_WARRIOR = 21000000;
    static constexpr int LOGIN_DAY14_WARRIOR = 32000000;

    GameSaveData saveData;

    void Awake() override;

    // ---- storage ----
    engine::Routine DoInitalize(); // LoadSaveGameData, then one frame
    void LoadSaveGameData();
    // Serialises, encrypts and hands the record to the store's writer (a text of 10 characters or fewer is
    // never written). Also called directly after a daily reset and after the rating counter moves. A manager
    // that never loaded the save (a bare one in a simulation or a staged battle) never writes over it.
    void SaveGameData();
    bool loaded() const { return _loaded; }
    void SetDirty() { _dirty = true; }
    bool dirty() const { return _dirty; }
    void NewDayUpdate();
    // The end-of-frame write, and the report of a background write that failed.
    void LateUpdate() override;
    // Writes a change of this frame now (the app is going to the background or closing).
    void SaveIfDirty();
    // Blocks until the record handed over last is on disk (quit, tests).
    static void FlushSaves();

    // Today's date for the daily reset: the tamper-resistant clock unless a test sets its own (unix seconds;
    // nullptr restores the clock).
    static void SetClock(std::function<int64_t()> unixNow);

    // A sentence for the player after a load had to recover (damaged save or settings): shown once by the
    // main menu's message dialog. Take clears it.
    bool HasPendingNotice() const { return _notice.has_value(); }
    std::optional<std::string> TakePendingNotice() { return std::exchange(_notice, std::nullopt); }

    // ---- progression ----
    int money() const { return saveData.money; }
    int power() const { return saveData.power; }
    void AddKroni(int amount);
    void RaisePower(int power);
    // Charges `price` and owns the fighter. A fighter already owned is logged and charged nothing, so a
    // double tap never pays twice. The shop checks the balance first (CanAfford / TryBuyCharacter).
    void UnlockNewCharacter(int price, int warrior_id);
    bool IsUnlockCharacter(int warrior_id) const;
    // The shop's unlock: refuses (false, nothing changes) a fighter already owned, unknown or coming soon, or
    // priced above the balance.
    bool TryBuyCharacter(int warrior_id);
    // The boss won with `currentBossHp` left: the damage dealt so far is the row's hp minus that. A bossID
    // past the table is logged and changes nothing.
    void UpdateBossDamged(int currentBossHp);
    // HP the current boss starts an attempt with (its row's hp less the damage carried over, at least 1);
    // nullopt when the ladder has no row for bossID.
    std::optional<int> BossStartHp() const;
    void LoadNewBoss();
    void UpdateChallenges();
    void UpdatePlayLog(bool isWin); // tournament matches only
    void UpdateTriedWarrior();
    void UpdateDailyLogin(int day);
    // The daily-login collection of `dayOfMonth`: counts it, then grants the 7th- and 14th-day fighters when
    // not owned yet. Returns the fighter granted (for the unlock view) or 0.
    int CollectDailyLogin(int dayOfMonth);
    // The Kroni a won battle pays when claimed (doubled with a video): versus by difficulty, tournament by
    // the bracket's round (0, 1, 2) before it closes, challenge and boss from their current rows.
    int BattleReward(GameMode mode, GAME_DIFFICULT diff, int tournamentRound, bool withVideo) const;
    // The reward screen of a won battle: counts one step of the rating prompt and saves at once. Sets
    // `showRating` to 1 when the prompt is due (after the 3rd, 6th, 9th and 12th counted win).
    void CountRatingWin(int& showRating);
    // The store-rating action: never ask again.
    void RatedInStore();

    // ---- settings ----
    static bool IsSoundOn();
    static void SetSoundOn(bool on);
    static bool IsMusicOn();
    // Stores the switch, then stops the music or starts the active scene's track ("Battle": the battle
    // music, else the menu music) through the music switch the audio manager registers.
    static void SetMusicOn(bool on);
    static bool IsVibrateOn();
    static void SetVibrateOn(bool on);
    // Raised after any of the three switches above changes, so every page showing them stays in step.
    static engine::Event<>& SettingsChanged();
    // Set by the audio manager (which sits above this folder): stop (on = false) or start the battle or
    // menu track.
    using MusicSwitch = std::function<void(bool on, bool battleScene)>;
    static void SetMusicSwitch(MusicSwitch onSwitch);

private:
    struct Today {
        int year;
        int dayOfYear;
    };
    static Today ReadToday();
    // The record of one stored text; false when it does not decrypt or is not a record.
    bool ReadRecord(const std::optional<std::string>& text, GameSaveData& out) const;
    void KeepUnreadable(const std::string& stored);
    void Notify(const std::string& text, bool alreadyLogged);
    void StartNewGame();

    bool _dirty = false;
    bool _loaded = false;
    int CurDay = 0;
    int _curYear = 0; // 0: no year stored yet (a save from before the year was kept)
    std::optional<std::string> _notice;
};

} // namespace vaeloria
