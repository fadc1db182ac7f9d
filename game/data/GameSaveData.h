#pragma once
// The player's progress, one record, saved as JSON (the keys are the member names). Members absent from a
// stored JSON keep their constructor values; a member of the wrong type keeps its constructor value too and
// is reported; unknown keys are ignored and not written back.
#include <string>
#include <string_view>
#include <vector>

namespace vaeloria {

struct BossData {
    int bossID = 0;      // current boss row, 0-based
    int bossDamaged = 0; // HP already taken from that boss in earlier attempts
    BossData() = default;
    BossData(int id, int dame) : bossID(id), bossDamaged(dame) {}
    bool operator==(const BossData&) const = default;
};

struct GameSaveData {
    // The zero date, in the ISO 8601 form lastLogin is written in.
    static constexpr const char* ZERO_DATE = "0001-01-01T00:00:00";

    int codeVersion = 0; // save format version; written, never read
    std::vector<int> unlockCharacter;
    int power = 0;
    int money = 0;
    int rewardVideoView = 0; // rewarded videos watched today
    int challengesID = 0;    // next challenge rung, 0-based
    int totalPlayMatch = 0;  // tournament matches finished
    int totalWinMatch = 0;   // tournament matches won
    BossData bossData;
    int lastHeroChoose = 0; // list position of the fighter last chosen
    int totalLoginDay = 0;  // daily login rewards collected
    int lastLoginDate = 0;  // day of the month (1-31) of the last daily reward
    std::string lastLogin = ZERO_DATE;
    bool warriorTried = false; // today's free trial of a locked fighter is used
    int ratingCounter = 0;     // store-rating prompt counter; 12: never ask again

    // A new game: counters zeroed and every free fighter of the table owned.
    void InitData();
    // Owns fighters that a newer table made free; never removes any.
    void UpdateVersion();

    // Compact JSON, members in the order above.
    std::string ToJson() const;
    // Reads `text` over this record. False (the record untouched) when it is not one JSON object; otherwise
    // true, with one line in `problems` for every member that kept its value because it had the wrong type.
    bool FromJson(std::string_view text, std::vector<std::string>& problems);

    bool operator==(const GameSaveData&) const = default;
};

// True for the ISO 8601 date-time forms the record accepts: "YYYY-MM-DDTHH:MM:SS", optional fraction of a
// second, optional "Z" or "+HH:MM" / "-HH:MM".
bool IsIsoDateTime(std::string_view text);

} // namespace vaeloria
