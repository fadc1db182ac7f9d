/*
 * Turns the player's record into JSON text and back, and fills its list of owned fighters from the
 * warrior table. Reading lays the stored values over the record member by member through a small
 * reader that skips absent keys and reports values of the wrong type, so one bad member does not
 * cost the others. InitData and UpdateVersion share one test for free fighters and need the table
 * loaded first; without it they add none.
 */
#include "game/data/GameSaveData.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "game/data/ConfigDataManager.h"

namespace vaeloria {

namespace {
using nlohmann::json;
using nlohmann::ordered_json;

// A save is a few hundred bytes; anything far past that, or nested deeper than the record ever is, is not
// ours and is refused before the parser sees it.
constexpr size_t MAX_TEXT = 256 * 1024;
constexpr size_t MAX_DEPTH = 8;

// A price of 0 is not enough: a COMMING_SOON row priced 0 is still not handed out.
bool FreeFromTheStart(const ConfigWarriorRecord& r) {
    return r.unlock_price == 0 && r.price_type != PriceType::COMMING_SOON;
}

bool AsInt(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        // Tested while still unsigned: 18446744073709551615 read as int64_t would become -1 and
        // pass as a valid int.
        if (v.get<uint64_t>() > uint64_t(INT_MAX)) return false;
    } else {
        int64_t i = v.get<int64_t>();
        if (i < INT_MIN || i > INT_MAX) return false;
    }
    out = int(v.get<int64_t>());
    return true;
}

// Gives "number" for whole and fractional values alike, so 2.5 under money is reported as: 'money'
// is number, not a 32-bit int.
const char* KindOf(const json& v) {
    return v.type_name();
}

struct Reader {
    const json& doc;
    std::vector<std::string>& problems;

    void Problem(const std::string& key, const char* wanted, const json& v) {
        problems.push_back("'" + key + "' is " + KindOf(v) + ", not " + wanted + "; kept the default");
    }
    void Int(const char* key, int& field) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        int v;
        if (AsInt(*it, v))
            field = v;
        else
            Problem(key, "a 32-bit int", *it);
    }
    void Bool(const char* key, bool& field) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        if (it->is_boolean())
            field = it->get<bool>();
        else
            Problem(key, "true or false", *it);
    }
};
} // namespace

// Meant for a freshly constructed record: it appends to unlockCharacter without clearing it, and
// members it does not set, such as power and lastLogin, stay as they are.
void GameSaveData::InitData() {
    totalLoginDay = 0;
    money = 0;
    rewardVideoView = 0;
    challengesID = 0;
    codeVersion = 2;
    bossData = BossData(0, 0);
    if (auto table = ConfigDataManager::configWarrior)
        for (const auto& r : table->records)
            if (FreeFromTheStart(r)) unlockCharacter.push_back(r.id);
}

// Appends just the free ids not yet in the list, so calling it again changes nothing. With 1 and 4
// owned and rows 1 and 2 free, the list becomes 1, 4, 2.
void GameSaveData::UpdateVersion() {
    if (auto table = ConfigDataManager::configWarrior)
        for (const auto& r : table->records)
            if (FreeFromTheStart(r) &&
                std::find(unlockCharacter.begin(), unlockCharacter.end(), r.id) == unlockCharacter.end())
                unlockCharacter.push_back(r.id);
}

// The key strings must match those in FromJson, so a new member needs a line in both.
std::string GameSaveData::ToJson() const {
    ordered_json j;
    j["codeVersion"] = codeVersion;
    j["unlockCharacter"] = unlockCharacter;
    j["power"] = power;
    j["money"] = money;
    j["rewardVideoView"] = rewardVideoView;
    j["challengesID"] = challengesID;
    j["totalPlayMatch"] = totalPlayMatch;
    j["totalWinMatch"] = totalWinMatch;
    j["bossData"] = {{"bossID", bossData.bossID}, {"bossDamaged", bossData.bossDamaged}};
    j["lastHeroChoose"] = lastHeroChoose;
    j["totalLoginDay"] = totalLoginDay;
    j["lastLoginDate"] = lastLoginDate;
    j["lastLogin"] = lastLogin;
    j["warriorTried"] = warriorTried;
    j["ratingCounter"] = ratingCounter;
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // the default handler would throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool GameSaveData::FromJson(std::string_view text, std::vector<std::string>& problems) {
    // The refusals all come before the first assignment, which is what leaves the record untouched
    // on false.
    if (text.size() > MAX_TEXT || engine::JsonNestingDepth(text, MAX_DEPTH) > MAX_DEPTH) return false;
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    Reader r{doc, problems};
    r.Int("codeVersion", codeVersion);
    if (auto it = doc.find("unlockCharacter"); it != doc.end()) {
        if (it->is_array()) {
            // A bad entry is dropped on its own: the rest of the owned fighters stay owned.
            std::vector<int> ids;
            for (const json& e : *it) {
                int id;
                if (AsInt(e, id))
                    ids.push_back(id);
                else
                    problems.push_back(std::string("'unlockCharacter' holds ") + KindOf(e) + "; dropped it");
            }
            // Replaces the whole list instead of merging: [1, "x", 3] gives 1 and 3 with one
            // problem, and an empty array leaves no fighter owned.
            unlockCharacter = std::move(ids);
        } else {
            r.Problem("unlockCharacter", "a list of ints", *it);
        }
    }
    r.Int("power", power);
    r.Int("money", money);
    r.Int("rewardVideoView", rewardVideoView);
    r.Int("challengesID", challengesID);
    r.Int("totalPlayMatch", totalPlayMatch);
    r.Int("totalWinMatch", totalWinMatch);
    if (auto it = doc.find("bossData"); it != doc.end()) {
        if (it->is_object()) {
            Reader boss{*it, problems};
            boss.Int("bossID", bossData.bossID);
            boss.Int("bossDamaged", bossData.bossDamaged);
        } else {
            r.Problem("bossData", "an object", *it);
        }
    }
    r.Int("lastHeroChoose", lastHeroChoose);
    r.Int("totalLoginDay", totalLoginDay);
    r.Int("lastLoginDate", lastLoginDate);
    if (auto it = doc.find("lastLogin"); it != doc.end()) {
        if (it->is_string() && IsIsoDateTime(it->get<std::string>()))
            lastLogin = it->get<std::string>();
        else
            r.Problem("lastLogin", "an ISO 8601 date-time", *it);
    }
    r.Bool("warriorTried", warriorTried);
    r.Int("ratingCounter", ratingCounter);
    return true;
}

bool IsIsoDateTime(std::string_view t) {
    auto digits = [&](size_t at, size_t n) {
        if (at + n > t.size()) return false;
        for (size_t i = at; i < at + n; ++i)
            if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        return true;
    };
    // Does no checks of its own, so digits() must have passed for the same span first.
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i)
            v = v * 10 + (t[i] - '0');
        return v;
    };
    if (t.size() < 19 || !digits(0, 4) || t[4] != '-' || !digits(5, 2) || t[7] != '-' || !digits(8, 2) ||
        t[10] != 'T' || !digits(11, 2) || t[13] != ':' || !digits(14, 2) || t[16] != ':' || !digits(17, 2))
        return false;
    int month = num(5, 2), day = num(8, 2), hour = num(11, 2), minute = num(14, 2), second = num(17, 2);
    // Checks ranges, not the calendar: day 31 passes in every month, and second 60 leaves room for
    // a leap second.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return false;
    size_t i = 19;
    if (i < t.size() && t[i] == '.') {
        size_t start = ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i;
        if (i == start || i - start > 9) return false;
    }
    if (i == t.size()) return true;
    if (t[i] == 'Z') return i + 1 == t.size();
    // The offset must end the text: right after the 19 fixed characters, "+05:30" is accepted only
    // at a total length of 25, and its hours and minutes stop at 23 and 59.
    if ((t[i] == '+' || t[i] == '-') && i + 6 == t.size() && digits(i + 1, 2) && t[i + 3] == ':' &&
        digits(i + 4, 2))
        return num(i + 1, 2) <= 23 && num(i + 4, 2) <= 59;
    return false;
}

} // namespace vaeloria
