/*
 * Keeps the player's progress in memory as one save record and moves it to and from the encrypted
 * preference value. Loading picks the stored record, a backup or a new game, and must come first,
 * because SaveGameData does nothing until then. Progression methods edit saveData and call
 * SetDirty, and LateUpdate writes the record when the dirty flag is set; the daily reset and the
 * rating counter save at once. The day stamp and the sound, music and vibration settings are
 * separate plain preferences.
 */
#include "game/data/DataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/TrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/CryptoPrefs.h"
#include "game/frame/SceneIndex.h"

namespace vaeloria {

namespace {
using engine::Log;
using engine::PlayerPrefs;

// Replaces the trusted clock when set; while empty, ReadToday uses TrustedNow.
std::function<int64_t()> g_clock;
DataManager::MusicSwitch g_musicSwitch;

// One tamper-resistant clock for the run, anchored at its first use.
int64_t TrustedNow() {
    static engine::TrustedClock clock;
    return clock.Now();
}

bool Owns(const GameSaveData& save, int id) {
    return std::find(save.unlockCharacter.begin(), save.unlockCharacter.end(), id) !=
           save.unlockCharacter.end();
}

// Null when the table is not loaded, so callers have to test the row before reading it.
const ConfigBossRecord* BossRow(int id) {
    const auto& table = ConfigDataManager::configBoss;
    return table ? table->GetRecord(id) : nullptr;
}

const ConfigChallengesRecord* ChallengeRow(int id) {
    const auto& table = ConfigDataManager::configChallenges;
    return table ? table->GetRecord(id) : nullptr;
}

// The Part's rule for short values: ten characters or fewer is no save at all.
constexpr size_t MIN_SAVE_TEXT = 11;
} // namespace

void DataManager::Awake() {
    // The save lives for the whole run. In the boot scene the manager sits under the persistent root; one
    // created on its own (I() with no boot scene) keeps itself.
    if (!gameObject().transform().parent()) engine::GameObject::DontDestroyOnLoad(&gameObject());
}

// Writes pending changes now instead of waiting for LateUpdate, and costs nothing when there are
// none.
void DataManager::SaveIfDirty() {
    if (!_dirty) return;
    _dirty = false;
    SaveGameData();
}

// The load itself runs in one go; the coroutine then gives up one frame before it ends.
engine::Routine DataManager::DoInitalize() {
    LoadSaveGameData();
    co_await engine::WaitFrames(1);
}

void DataManager::SetClock(std::function<int64_t()> unixNow) {
    g_clock = std::move(unixNow);
}

// Year and day of year in local time, so the daily reset follows the player's midnight.
DataManager::Today DataManager::ReadToday() {
    engine::LocalDateTime t = engine::Clock::LocalFields(g_clock ? g_clock() : TrustedNow());
    return {t.year, t.dayOfYear};
}

void DataManager::Notify(const std::string& text, bool alreadyLogged) {
    // One notice per load: a second problem in the same load joins the first sentence.
    _notice = _notice ? *_notice + " " + text : text;
    if (!alreadyLogged) Log::Warning("[DataManager] " + text);
}

// Parses into a local record and moves it out only on success, so a failed attempt leaves `out` as
// it was. Problems reported by a parse that succeeds are logged and the record is still accepted.
bool DataManager::ReadRecord(const std::optional<std::string>& text, GameSaveData& out) const {
    if (!text) return false;
    GameSaveData record;
    std::vector<std::string> problems;
    if (!record.FromJson(*text, problems)) return false;
    for (const std::string& p : problems)
        Log::Warning("[DataManager] save: " + p);
    out = std::move(record);
    return true;
}

void DataManager::KeepUnreadable(const std::string& stored) {
    // Never overwritten: the first free slot takes it. A damaged save is a few hundred bytes and stays in the
    // store; anything bigger goes to a file of its own so it does not ride along with every later save.
    if (stored.size() <= KEEP_IN_STORE_MAX) {
        // With slots 1 and 2 taken, the value goes to 3, so repeated damage keeps each earlier
        // copy.
        for (int n = 1;; ++n) {
            std::string key = UNREADABLE_PREFIX + std::to_string(n);
            if (PlayerPrefs::HasKey(key)) continue;
            PlayerPrefs::SetString(key, stored);
            Log::Warning("[DataManager] kept the unreadable save value under '" + key + "'");
            return;
        }
    }
    // The file sits in the store's own folder, numbered by the same first-free rule.
    const std::string& folder = PlayerPrefs::Store().folder();
    if (!engine::FileSystem::MakeDirectories(folder)) return;
    for (int n = 1;; ++n) {
        std::string file = folder + "/" + UNREADABLE_FILE_PREFIX + std::to_string(n) + ".txt";
        if (engine::FileSystem::Exists(file)) continue;
        if (engine::FileSystem::AtomicWriteFile(file, stored))
            Log::Warning("[DataManager] kept the unreadable save value (" + std::to_string(stored.size()) +
                         " bytes) in '" + file + "'");
        return;
    }
}

// Stamps today's date along with the fresh record, so the next NewDayUpdate on the same day resets
// nothing. The next save replaces the value under SAVE_KEY, so an unreadable one has to be set
// aside by KeepUnreadable before this is called.
void DataManager::StartNewGame() {
    Today today = ReadToday();
    CurDay = today.dayOfYear;
    _curYear = today.year;
    PlayerPrefs::SetInt(CUR_DAY_KEY, CurDay);
    PlayerPrefs::SetInt(CUR_YEAR_KEY, _curYear);
    saveData = GameSaveData();
    saveData.InitData();
    SetDirty();
}

void DataManager::LoadSaveGameData() {
    // Opens the gate in SaveGameData, which the paths below need to write their result.
    _loaded = true;
    _notice.reset();
    // The stamp must be read before NewDayUpdate compares it; a missing year reads as 0, which
    // means unknown.
    CurDay = int(PlayerPrefs::GetInt(CUR_DAY_KEY, 0));
    _curYear = int(PlayerPrefs::GetInt(CUR_YEAR_KEY, 0));
    // The store itself may have recovered (a damaged file set aside, a backup used); it logged that already.
    const engine::LoadReport& report = PlayerPrefs::loadReport();
    if (report.recovered) Notify(report.message, /*alreadyLogged=*/true);

    CryptoPrefs::Stored stored = CryptoPrefs::Read(SAVE_KEY);
    // A value that is present but does not decrypt has no text, so it passes this test and goes on
    // to recovery instead of silently becoming a new game.
    if (!stored.stored || (stored.text && stored.text->size() < MIN_SAVE_TEXT)) {
        StartNewGame(); // first run, or a value too short to be a save
        return;
    }
    GameSaveData record;
    if (ReadRecord(stored.text, record)) {
        saveData = std::move(record);
    } else {
        Log::Warning("[DataManager] the save value does not decrypt to a save record");
        // Has to happen before anything saves, since saving overwrites this same value.
        KeepUnreadable(*stored.stored);
        // Backups hold the raw store entries, so the lookup needs the hashed name and the result
        // still has to be decrypted.
        const std::string name = CryptoPrefs::GetHash(SAVE_KEY);
        bool restored = false;
        // Tries generation 1 first and stops at the first one that both decrypts and parses.
        for (int gen = 1; gen <= engine::PreferenceStore::BACKUP_GENERATIONS && !restored; ++gen) {
            std::optional<std::string> older = PlayerPrefs::Store().BackupString(gen, name);
            if (older && ReadRecord(CryptoPrefs::TryDecrypt(*older), record)) {
                saveData = std::move(record);
                restored = true;
                Log::Info("[DataManager] restored the save from backup generation " + std::to_string(gen));
            }
        }
        if (!restored) {
            StartNewGame();
            Notify("Your saved progress could not be read, so a new game was started. The damaged save was "
                   "kept.",
                   false);
            // StartNewGame has already stamped today, so the version and daily steps below are not
            // needed.
            return;
        }
        Notify("Your latest progress could not be read, so the previous save was restored. The damaged save "
               "was kept.",
               false);
    }
    saveData.UpdateVersion();
    // Writes the accepted record back, so a restored backup replaces the unreadable value.
    SetDirty();
    NewDayUpdate();
}

// Clears the once-a-day fields when the date has moved on. From day 365 to day 1 of the next year
// the day number falls, but the later year still makes it a new day.
void DataManager::NewDayUpdate() {
    Today today = ReadToday();
    // A later (year, day) is a new day. Without a stored year only the day number is known: a smaller one
    // means the year turned.
    bool newDay = _curYear > 0
                      ? (today.year > _curYear || (today.year == _curYear && today.dayOfYear > CurDay))
                      : today.dayOfYear != CurDay;
    // Once a year is stored, the same or an earlier date stops here, so setting the date back
    // gives no extra reset.
    if (!newDay) return;
    saveData.warriorTried = false;
    saveData.rewardVideoView = 0;
    CurDay = today.dayOfYear;
    _curYear = today.year;
    // The new stamp is stored together with the cleared fields; without it the next load would
    // reset them again.
    PlayerPrefs::SetInt(CUR_DAY_KEY, CurDay);
    PlayerPrefs::SetInt(CUR_YEAR_KEY, _curYear);
    SaveGameData();
}

void DataManager::SaveGameData() {
    // Before the load, saveData holds only defaults, and writing them would replace the player's
    // stored progress.
    if (!_loaded) return;
    std::string text = saveData.ToJson();
    // The next load would treat so short a text as no save at all, so the earlier value is kept.
    if (text.size() < MIN_SAVE_TEXT) return;
    CryptoPrefs::SetString(SAVE_KEY, text);
    // Hands the store to the background writer and returns; FlushSaves is the call that waits.
    CryptoPrefs::Save();
}

void DataManager::LateUpdate() {
    // A background write that failed logged its cause once and left the store dirty: the next dirty frame
    // writes the whole store again, with whatever changed since.
    PlayerPrefs::Store().TakeWriteFailures();
    // However many changes a frame makes, they end in a single write here.
    if (_dirty) {
        _dirty = false;
        SaveGameData();
    }
}

// Blocks until writes already handed over are done. Changes still marked dirty are not among them,
// so SaveIfDirty has to come first.
void DataManager::FlushSaves() {
    PlayerPrefs::Store().WaitForWrites();
}

// ---- progression ----

void DataManager::AddKroni(int amount) {
    saveData.money += amount;
    SetDirty();
}

void DataManager::RaisePower(int power) {
    saveData.power += power;
    SetDirty();
}

// Charges and adds the fighter without looking at the balance, so a paid purchase goes through
// TryBuyCharacter, which checks it. The ownership test keeps an id from being listed or charged
// twice.
void DataManager::UnlockNewCharacter(int price, int warrior_id) {
    if (Owns(saveData, warrior_id)) {
        Log::Warning("[DataManager] fighter " + std::to_string(warrior_id) +
                     " is already owned; nothing charged");
        return;
    }
    saveData.money -= price;
    saveData.unlockCharacter.push_back(warrior_id);
    SetDirty();
}

bool DataManager::IsUnlockCharacter(int warrior_id) const {
    return Owns(saveData, warrior_id);
}

// Returns false with nothing changed when the fighter is unknown, not yet for sale, already owned
// or too expensive.
bool DataManager::TryBuyCharacter(int warrior_id) {
    const auto& table = ConfigDataManager::configWarrior;
    const ConfigWarriorRecord* row = table ? table->GetRecord(warrior_id) : nullptr;
    if (!row || row->price_type == PriceType::COMMING_SOON || Owns(saveData, warrior_id)) return false;
    // An exact balance is enough: 300 coins buy a fighter priced 300 and leave 0.
    if (saveData.money < row->unlock_price) return false;
    UnlockNewCharacter(row->unlock_price, warrior_id);
    return true;
}

void DataManager::UpdateBossDamged(int currentBossHp) {
    const ConfigBossRecord* row = BossRow(saveData.bossData.bossID);
    if (!row) {
        Log::Error("[DataManager] no boss row " + std::to_string(saveData.bossData.bossID) +
                   "; the boss's damage is not kept");
        return;
    }
    // Stores the damage done, not the health left: a boss with 1000 hp that ends a fight at 400
    // records 600, and BossStartHp later gives 400 back.
    saveData.bossData.bossDamaged = row->hp - currentBossHp;
    SetDirty();
}

// Gives nullopt when the current boss has no row, and otherwise at least 1.
std::optional<int> DataManager::BossStartHp() const {
    const ConfigBossRecord* row = BossRow(saveData.bossData.bossID);
    if (!row) return std::nullopt;
    int start = row->hp - saveData.bossData.bossDamaged;
    if (start < 1) {
        // A boss already beaten should have been replaced by the next one; never start a fight dead.
        Log::Error("[DataManager] boss " + std::to_string(saveData.bossData.bossID) + " has " +
                   std::to_string(saveData.bossData.bossDamaged) + " damage recorded on " +
                   std::to_string(row->hp) + " health; it starts at 1");
        start = 1;
    }
    return start;
}

// The damage belongs to the current boss only, so it is cleared together with the step to the next
// id; otherwise the new boss would start hurt.
void DataManager::LoadNewBoss() {
    saveData.bossData.bossDamaged = 0;
    saveData.bossData.bossID += 1;
    SetDirty();
}

void DataManager::UpdateChallenges() {
    saveData.challengesID += 1;
    SetDirty();
}

void DataManager::UpdatePlayLog(bool isWin) {
    saveData.totalPlayMatch += 1;
    if (isWin) saveData.totalWinMatch += 1;
    SetDirty();
}

void DataManager::UpdateTriedWarrior() {
    saveData.warriorTried = true;
    SetDirty();
}

// Each call adds a login day, even for a repeated `day`, so call it once per collected day.
void DataManager::UpdateDailyLogin(int day) {
    saveData.lastLoginDate = day;
    saveData.totalLoginDay += 1;
    SetDirty();
}

// Counts the login first, so the seventh collection sees 7 and the fourteenth 14. Returns the id
// of the fighter granted, or 0 when the day has no fighter or the player already owns it.
int DataManager::CollectDailyLogin(int dayOfMonth) {
    UpdateDailyLogin(dayOfMonth);
    int grant = saveData.totalLoginDay == 7    ? LOGIN_DAY7_WARRIOR
                : saveData.totalLoginDay == 14 ? LOGIN_DAY14_WARRIOR
                                               : 0;
    if (grant == 0 || Owns(saveData, grant)) return 0;
    // Price 0 reuses the normal unlock path without touching the money.
    UnlockNewCharacter(0, grant);
    return grant;
}

// Works out the amount only; paying it is left to the caller. Challenge and boss rewards come from
// the current ids, so after UpdateChallenges or LoadNewBoss this would give the next row's reward.
int DataManager::BattleReward(GameMode mode, GAME_DIFFICULT diff, int tournamentRound, bool withVideo) const {
    int reward = 0;
    switch (mode) {
    case GameMode::VERSUS:
        reward = diff == GAME_DIFFICULT::EASY ? 100 : diff == GAME_DIFFICULT::NORMAL ? 200 : 300;
        break;
    case GameMode::TOURNAMENT:
        // Round 0 pays 100, round 1 pays 300 and later rounds 500.
        reward = tournamentRound <= 0 ? 100 : tournamentRound == 1 ? 300 : 500;
        break;
    case GameMode::CHALLENGES:
        // Without a row the reward stays 0.
        if (const auto* row = ChallengeRow(saveData.challengesID)) reward = row->reward;
        break;
    case GameMode::BOSS:
        if (const auto* row = BossRow(saveData.bossData.bossID)) reward = row->reward;
        break;
    case GameMode::TRAINING:
        break;
    }
    // A normal versus win pays 200, or 400 with the video.
    return withVideo ? reward * 2 : reward;
}

// Sets showRating when the counter stands at 2, 5, 8 or 11, so counting from 0 that is the 3rd,
// 6th, 9th and 12th win. After that the counter is 12 and the first test ends it. A showRating
// that is already set leaves the counter alone.
void DataManager::CountRatingWin(int& showRating) {
    if (saveData.ratingCounter > 11 || showRating != 0) return;
    if (saveData.ratingCounter % 3 == 2) showRating = 1;
    saveData.ratingCounter += 1;
    SaveGameData();
}

// Overwrites the win count with a marker and saves at once, without waiting for LateUpdate.
void DataManager::RatedInStore() {
    saveData.ratingCounter = NEVER_ASK_RATING;
    SaveGameData();
}

// ---- settings ----

bool DataManager::IsSoundOn() {
    // On until the player changes it; a stored value other than 1 counts as off.
    return PlayerPrefs::GetInt(SOUND_KEY, 1) == 1;
}
void DataManager::SetSoundOn(bool on) {
    PlayerPrefs::SetInt(SOUND_KEY, on ? 1 : 0);
    // Raised after the value is stored, so a listener that reads the setting sees the new one.
    SettingsChanged().Invoke();
}
bool DataManager::IsMusicOn() {
    return PlayerPrefs::GetInt(MUSIC_KEY, 1) == 1;
}
// Stores the choice, then passes it to the registered switch with a flag telling whether the
// battle scene is active.
void DataManager::SetMusicOn(bool on) {
    PlayerPrefs::SetInt(MUSIC_KEY, on ? 1 : 0);
    bool battle = false;
    // The setting can be changed with no engine running; the battle flag then stays false.
    if (engine::Engine::HasCurrent())
        battle = engine::Engine::Current().Scenes().GetActiveScene().name == SceneIndex::BATTLE_SCENE_NAME;
    if (g_musicSwitch)
        g_musicSwitch(on, battle);
    else
        Log::Warning(
            "[DataManager] no music switch registered; the music setting applies from the next track");
    SettingsChanged().Invoke();
}
bool DataManager::IsVibrateOn() {
    // Unlike sound and music, vibration is off until turned on.
    return PlayerPrefs::GetInt(VIBRATE_KEY, 0) == 1;
}
void DataManager::SetVibrateOn(bool on) {
    PlayerPrefs::SetInt(VIBRATE_KEY, on ? 1 : 0);
    SettingsChanged().Invoke();
}
// One event shared by the three settings and created on first use, so listeners can subscribe
// before a DataManager exists. It carries no data: listeners read the settings again.
engine::Event<>& DataManager::SettingsChanged() {
    static engine::Event<> changed;
    return changed;
}
void DataManager::SetMusicSwitch(MusicSwitch onSwitch) {
    g_musicSwitch = std::move(onSwitch);
}

} // namespace vaeloria
