/*
 * Loads, plays out and saves an eight-slot knockout bracket. Loading validates the decrypted text
 * and either fills tournamentData or sets the stored value aside with a notice. Closing a round
 * advances the player's match by its known result and simulates the others, then moves the
 * bracket's round on. Slots never move: a slot's win count alone tells who is still in, and the
 * next pairs are read from those counts in slot order. Changes only set a dirty flag, which
 * LateUpdate turns into one save.
 */
#include "game/modes/TournamentManager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/ConfigDataManager.h"
#include "game/data/CryptoPrefs.h"
#include "game/data/DataManager.h"

namespace vaeloria {

namespace {
using engine::Log;
using nlohmann::json;

// Ten characters or fewer is no bracket at all (as for the save).
constexpr size_t MIN_TEXT = 11;

const ConfigWarriorRecord* Warrior(int id) {
    const auto& table = ConfigDataManager::configWarrior;
    return table ? table->GetRecord(id) : nullptr;
}

// The type test comes first because get<int>() throws on a value that is not a number.
bool IsRound(const json& v) {
    return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= TournamentData::FINISHED;
}
} // namespace

std::string TournamentData::ToJson() const {
    json list = json::array();
    for (const TournamentWarriorData& w : warriorList)
        list.push_back({{"warriorID", w.warriorID}, {"currentRound", w.currentRound}});
    return json{{"currentRound", currentRound}, {"warriorList", list}, {"startedAMatch", startedAMatch}}
        .dump();
}

std::optional<TournamentData> TournamentData::FromJson(const std::string& text, std::string& why) {
    // With exceptions switched off, bad text yields a discarded value, which the next test
    // catches.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    TournamentData d;
    if (!j.contains("currentRound") || !IsRound(j["currentRound"])) {
        why = "currentRound is not a round 0-3";
        return std::nullopt;
    }
    d.currentRound = j["currentRound"].get<int>();
    // May be absent, in which case it stays false; a value of the wrong type still rejects the
    // whole bracket.
    if (j.contains("startedAMatch")) {
        if (!j["startedAMatch"].is_boolean()) {
            why = "startedAMatch is not true or false";
            return std::nullopt;
        }
        d.startedAMatch = j["startedAMatch"].get<bool>();
    }
    const json* list = j.contains("warriorList") ? &j["warriorList"] : nullptr;
    if (!list || !list->is_array() || list->size() != size_t(SLOTS)) {
        why = "warriorList does not hold eight slots";
        return std::nullopt;
    }
    for (size_t s = 0; s < list->size(); ++s) {
        const json& w = (*list)[s];
        if (!w.is_object() || !w.contains("warriorID") || !w["warriorID"].is_number_integer() ||
            !w.contains("currentRound") || !IsRound(w["currentRound"])) {
            why = "slot " + std::to_string(s) + " is not a fighter with a round 0-3";
            return std::nullopt;
        }
        int id = w["warriorID"].get<int>();
        // Needs the fighter table loaded beforehand: without it every lookup returns null and a
        // good bracket would be rejected here.
        if (!Warrior(id)) {
            why = "slot " + std::to_string(s) + " names fighter " + std::to_string(id) +
                  ", which is not in the fighter table";
            return std::nullopt;
        }
        d.warriorList.emplace_back(id, w["currentRound"].get<int>());
    }
    return d;
}

void TournamentManager::Awake() {
    // The bracket lives for the whole run, like the save (a manager created on its own keeps itself).
    if (!gameObject().transform().parent()) engine::GameObject::DontDestroyOnLoad(&gameObject());
}

engine::Routine TournamentManager::DoInitalize() {
    LoadTournamentData();
    co_await engine::WaitFrames(1);
}

// Looks for the first free numbered key, so earlier set-aside brackets are not overwritten. The
// copy is written before the original key is deleted.
void TournamentManager::KeepUnreadable(const std::string& stored, const std::string& why) {
    Log::Warning("[TournamentManager] the stored bracket cannot be used (" + why + ")");
    for (int n = 1;; ++n) {
        std::string key = UNREADABLE_PREFIX + std::to_string(n);
        if (engine::PlayerPrefs::HasKey(key)) continue;
        engine::PlayerPrefs::SetString(key, stored);
        Log::Warning("[TournamentManager] kept the unreadable bracket under '" + key + "'");
        break;
    }
    CryptoPrefs::DeleteKey(SAVE_KEY);
    CryptoPrefs::Save();
    _notice = "Your tournament bracket could not be read, so it was set aside. Start a new tournament.";
}

void TournamentManager::LoadTournamentData() {
    // Set before any early return: an empty or rejected save still counts as loaded, otherwise
    // SaveGameData would refuse to write the next new tournament.
    _loaded = true;
    _notice.reset();
    tournamentData.reset();
    CryptoPrefs::Stored stored = CryptoPrefs::Read(SAVE_KEY);
    if (!stored.stored) return; // never started one
    // Text too short to be a bracket is treated as none: no side copy and no notice.
    if (stored.text && stored.text->size() < MIN_TEXT) return;
    if (!stored.text) {
        KeepUnreadable(*stored.stored, "it does not decrypt");
        return;
    }
    std::string why;
    tournamentData = TournamentData::FromJson(*stored.text, why);
    if (!tournamentData) KeepUnreadable(*stored.stored, why);
}

void TournamentManager::SaveGameData() {
    if (!_loaded || !tournamentData) return;
    std::string text = tournamentData->ToJson();
    if (text.size() < MIN_TEXT) return;
    CryptoPrefs::SetString(SAVE_KEY, text);
    CryptoPrefs::Save();
}

void TournamentManager::SaveIfDirty() {
    if (!_dirty) return;
    _dirty = false;
    SaveGameData();
}

void TournamentManager::LateUpdate() {
    SaveIfDirty();
}

int TournamentManager::MissingOpponents(int player_warrior) {
    const std::vector<int>& owned = DataManager::I()->saveData.unlockCharacter;
    // Entries equal to the player's fighter are left out. With five different fighters owned, the
    // player's among them, four others remain and the result is 3.
    int others = int(std::count_if(owned.begin(), owned.end(), [&](int id) { return id != player_warrior; }));
    return std::max(0, OPPONENTS - others);
}

bool TournamentManager::StartNewTournament(int player_warrior) {
    if (int missing = MissingOpponents(player_warrior); missing > 0) {
        Log::Warning("[TournamentManager] cannot draw a bracket: " + std::to_string(missing) +
                     " more fighters must be owned");
        return false;
    }
    std::vector<int> candidates = DataManager::I()->saveData.unlockCharacter;
    candidates.erase(std::remove(candidates.begin(), candidates.end(), player_warrior), candidates.end());
    // Built in a local and moved into place once complete. Each pick is erased from the
    // candidates, so an entry is drawn only once; the check above guarantees at least seven, so
    // the last draw still has one to choose from.
    TournamentData d;
    d.warriorList.emplace_back(player_warrior, 0);
    for (int s = 1; s < TournamentData::SLOTS; ++s) {
        int pick = engine::Random::Range(0, int(candidates.size()));
        d.warriorList.emplace_back(candidates[size_t(pick)], 0);
        candidates.erase(candidates.begin() + pick);
    }
    tournamentData = std::move(d);
    SetDirty();
    return true;
}

int TournamentManager::GetPlayerWarriorID() const {
    return tournamentData && !tournamentData->warriorList.empty() ? tournamentData->warriorList[0].warriorID
                                                                  : 0;
}

int TournamentManager::GetEnemyWarriorID() const {
    // A finished bracket has no opponent left (its champion, at round 3 like the bracket, is not one).
    if (!tournamentData || tournamentData->currentRound >= TournamentData::FINISHED) return 0;
    const auto& list = tournamentData->warriorList;
    // The first match is the right opponent because pairs follow slot order. In round 1, slot 1 is
    // still at 0 after losing to the player, so the winner of slots 2 and 3 is met before anyone
    // from 4-7.
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i].currentRound == tournamentData->currentRound) return list[i].warriorID;
    return 0;
}

// Ask before FinishRound, which moves the bracket on: after a won final the round is 3 and this
// gives 0 instead of 500.
int TournamentManager::GetReward() const {
    if (!tournamentData) return 0;
    switch (tournamentData->currentRound) {
    case 0:
        return 100;
    case 1:
        return 300;
    case 2:
        return 500;
    default:
        return 0;
    }
}

int TournamentManager::percentWin(int percentAI) {
    if (percentAI > 90) return 60;
    if (percentAI > 80) return 70;
    if (percentAI > 70) return 80;
    if (percentAI > 60) return 90;
    return 95;
}

// Takes both levels from the fighter table, with 0 for a missing record, and advances one of the
// two slots. Levels 30 and 40 give a ratio of 75, percentWin returns 80, and the stronger side
// wins on draws 0-80. The final skips the ratio and uses its fixed limit.
void TournamentManager::Simulate(int x, int y, bool final) {
    const auto& list = tournamentData->warriorList;
    const ConfigWarriorRecord* a = Warrior(list[size_t(x)].warriorID);
    const ConfigWarriorRecord* b = Warrior(list[size_t(y)].warriorID);
    w1_ai = a ? float(a->ai_level) : 0.0f;
    w2_ai = b ? float(b->ai_level) : 0.0f;
    // Equal levels must leave here: besides having no stronger side, two zeros would divide zero
    // by zero below.
    if (w1_ai == w2_ai) {
        Advance(engine::Random::Range(0, 2) == 1 ? y : x); // coin toss: the later slot on 1
        return;
    }
    int stronger = w1_ai > w2_ai ? x : y, weaker = stronger == x ? y : x;
    int c = engine::Random::Range(0, 100);
    int h = FINAL_STRONGER_WINS_UP_TO;
    if (!final) {
        float ratio = std::min(w1_ai, w2_ai) / std::max(w1_ai, w2_ai) * 100.0f;
        // The rounding matters at the band edges: a ratio of 90.5 becomes 90 and yields 70, where
        // 91 would yield 60.
        h = percentWin(int(std::nearbyint(ratio))); // rounding half to even
    }
    Advance(c <= h ? stronger : weaker);
}

// Like the other two round closers, it needs a bracket and does not mark it dirty; FinishRound and
// EndTournament do both.
void TournamentManager::FinishFirstRound(bool isWin) {
    Advance(isWin ? 0 : 1);
    for (int x : {2, 4, 6})
        Simulate(x, x + 1, false);
    tournamentData->currentRound = 1;
}

void TournamentManager::FinishSecondRound(bool isWin) {
    // Survivors are collected before anyone advances, in rising slot order, so neighbours form the
    // pairs: winners 0, 3, 4 and 7 meet as (0,3) and (4,7).
    std::vector<int> in;
    for (int s = 0; s < TournamentData::SLOTS; ++s)
        if (tournamentData->warriorList[size_t(s)].currentRound >= 1) in.push_back(s);
    for (size_t i = 0; i + 1 < in.size(); i += 2) {
        // Slot 0 is here only if the player won round one. After a loss slot 1 takes that place,
        // so isWin is ignored and both matches are simulated.
        if (in[i] == 0)
            Advance(isWin ? 0 : in[i + 1]);
        else
            Simulate(in[i], in[i + 1], false);
    }
    tournamentData->currentRound = 2;
}

void TournamentManager::FinishFinalRound(bool isWin) {
    std::vector<int> in;
    for (int s = 0; s < TournamentData::SLOTS; ++s)
        if (tournamentData->warriorList[size_t(s)].currentRound >= 2) in.push_back(s);
    // FromJson checks each round's range but not that the win counts fit together, so a loaded
    // bracket can arrive with another number of finalists. Nobody is advanced then, yet the
    // bracket still finishes.
    if (in.size() == 2) {
        if (in[0] == 0)
            Advance(isWin ? 0 : in[1]);
        else
            Simulate(in[0], in[1], true);
    } else {
        Log::Error("[TournamentManager] the final needs two finalists, found " + std::to_string(in.size()));
    }
    tournamentData->currentRound = TournamentData::FINISHED;
}

void TournamentManager::UpdateMatchStarted() {
    if (!tournamentData) return;
    // Saved with the bracket, so the mark survives a restart and CheckMatchFinish can find it.
    tournamentData->startedAMatch = true;
    SetDirty();
}

void TournamentManager::CheckMatchFinish() {
    if (tournamentData && tournamentData->startedAMatch) EndTournament();
}

void TournamentManager::FinishRound() {
    if (!tournamentData) return;
    switch (tournamentData->currentRound) {
    case 0:
        FinishFirstRound(true);
        break;
    case 1:
        FinishSecondRound(true);
        break;
    case 2:
        FinishFinalRound(true);
        break;
    default:
        break; // finished already: nothing to close
    }
    // Cleared with the result, otherwise CheckMatchFinish would later count this won match as a
    // loss.
    tournamentData->startedAMatch = false;
    SetDirty();
}

// The tests are separate ifs on purpose: each closer sets the round the next one looks for. A loss
// in round 0 advances slot 1, then simulates both semi-finals and the final, so the bracket still
// gets a champion. On a finished bracket only the started mark is cleared.
void TournamentManager::EndTournament() {
    if (!tournamentData) return;
    if (tournamentData->currentRound == 0) FinishFirstRound(false);
    if (tournamentData->currentRound == 1) FinishSecondRound(false);
    if (tournamentData->currentRound == 2) FinishFinalRound(false);
    tournamentData->startedAMatch = false;
    SetDirty();
}

} // namespace vaeloria
