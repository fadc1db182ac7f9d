#pragma once
// The player's progress, one record, saved as JSON. Members absent from a stored JSON keep their
// constructor values.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vaeloria {

struct BossData {
    int bossID = 0;      // current boss row, 0-based
    int bossDamaged = 0; // HP already taken from that boss in earlier attempts
    BossData() = default;
    BossData(int id, int dame) : bossID(id), bossDamaged(dame) {}
};

struct GameSaveData {
    int codeVersion = 0;
    std::vector<int> unlockCharacter;
    int power = 0;
    int money = 0;
    int rewardVideoView = 0;
    int challengesID = 0;
    int totalPlayMatch = 0; // tournament matches finished
    int totalWinMatch = 0;  // tournament matches won
    BossData bossData;
    int lastHeroChoose = 0;
    int totalLoginDay = 0;
    int lastLoginDate = 0;
    std::string lastLogin = "0001-01-01T00:00:00";
    bool warriorTried = false;
    int ratingCounter = 0;

    // A new game: counters zeroed and every free fighter of the table owned.
    void InitData();
    // Owns fighters that a newer table made free; never removes any.
    void UpdateVersion();
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BossData, bossID, bossDamaged)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameSaveData, codeVersion, unlockCharacter, power, money,
                                                rewardVideoView, challengesID, totalPlayMatch, totalWinMatch,
                                                bossData, lastHeroChoose, totalLoginDay, lastLoginDate,
                                                lastLogin, warriorTried, ratingCounter)

} // namespace vaeloria
