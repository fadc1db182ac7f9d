/*
 * Checks the game's data for mistakes in three separate passes: number ranges in raw JSON
 * documents, the loaded config tables against each other, and the contents of one fighter
 * definition. Each pass goes through a constant rule list and reports through the caller's sink,
 * which gets the place first and the message second; the checks change no data, and a finding does
 * not keep the remaining rules from running. The number pass picks its rules by file prefix and
 * then recurses through the whole document, while the other two call their rule functions in list
 * order. The list of effect and skill templates a definition names is built here too, both for one
 * of the rules and for callers.
 */
#include "game/data/DataRules.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace vaeloria {

namespace {

// Uses the stream's default of six significant digits, so limits read short in messages: 60 prints
// as "60" and MAX_STAT as "1e+06".
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Sixty seconds is longer than any move, skill or pause of a fight; a time past it is a typing slip that
// would freeze a fighter in one state.
constexpr double MAX_SECONDS = 60;
// Caps ki costs, the ki pool and the recovery values alike.
constexpr double MAX_KI = 1000; // ten full bars
// Bounds speeds and pushes as well as distances. Offsets use it with both signs, so they may run
// from -100000 to 100000.
constexpr double MAX_DISTANCE = 100000;
constexpr double MAX_STAT = 1000000;

// Columns: file prefix, JSON key, minimum, maximum, and whether the minimum itself is refused.
// With pitch at 0, 4, true, a pitch of 0 is reported and 4 passes; with volume at 0, 1, false,
// both ends pass. Keys are compared exactly, case included, and at every depth of the document. A
// key without a row here has no range check, so a new numeric field needs its own row.
const std::vector<NumberRule> NUMBER_RULES = {
    // Fighter definitions: times, ki costs, distances, angles, sound levels.
    {"CharacterInfo/", "intro_time", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "shadow_active_time", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "endTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "endAtkTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "timeCreate", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "chargeEnergyTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "activeTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "activeDelayTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "combo0Time", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "waitTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "tranformWaitTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "tranformEndTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "powerupWaitTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "powerupEndTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "dashTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "counterEndTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "canCounterTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "counterActiveEndTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "teleportTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "changeTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "stunTime", 0, MAX_SECONDS, false},
    {"CharacterInfo/", "kiCost", 0, MAX_KI, false},
    {"CharacterInfo/", "ki_cost", 0, MAX_KI, false},
    {"CharacterInfo/", "powerUpNeedKi", 0, MAX_KI, false},
    {"CharacterInfo/", "tranformNeedKi", 0, MAX_KI, false},
    {"CharacterInfo/", "distance", 0, MAX_DISTANCE, false},
    {"CharacterInfo/", "Speed", 0, MAX_DISTANCE, true},
    {"CharacterInfo/", "offset", -MAX_DISTANCE, MAX_DISTANCE, false},
    {"CharacterInfo/", "pushDirection", -360, 360, false},
    {"CharacterInfo/", "zAngle", -360, 360, false},
    {"CharacterInfo/", "volume", 0, 1, false},
    {"CharacterInfo/", "pitch", 0, 4, true},
    // Tables: stats, AI distances and pauses, pushes.
    {"DataTable/ConfigWarriorPower", "max_hp", 0, MAX_STAT, true},
    {"DataTable/ConfigWarriorPower", "def", 0, MAX_STAT, false},
    {"DataTable/ConfigWarriorPower", "max_ki", 0, MAX_KI, true},
    {"DataTable/ConfigWarriorPower", "speed_x", 0, MAX_DISTANCE, false},
    {"DataTable/ConfigWarriorPower", "speed_y", 0, MAX_DISTANCE, false},
    {"DataTable/ConfigWarriorPower", "damage", 0, MAX_STAT, false},
    {"DataTable/ConfigWarriorPower", "kiHitRecover", 0, MAX_KI, false},
    {"DataTable/ConfigWarriorPower", "KiRecoverSpeed", 0, MAX_KI, false},
    {"DataTable/ConfigWarriorPower", "AtkDelay", 0, MAX_SECONDS, false},
    {"DataTable/ConfigWarriorPower", "KiForce", 0, MAX_DISTANCE, false},
    {"DataTable/ConfigAI", "melee_range", 0, MAX_DISTANCE, false},
    {"DataTable/ConfigAI", "defend_move_range", 0, MAX_DISTANCE, false},
    {"DataTable/ConfigAI", "strong_atk_range", 0, MAX_DISTANCE, false},
    {"DataTable/ConfigAI", "action_delay", 0, MAX_SECONDS, false},
    {"DataTable/ConfigPush", "speed", 0, MAX_DISTANCE, false},
    {"DataTable/ConfigPush", "friction", 0, MAX_DISTANCE, false},
    {"DataTable/ConfigPush", "pushTime", 0, MAX_SECONDS, false},
    {"DataTable/ConfigBoss", "hp", 0, MAX_STAT, true},
    {"DataTable/ConfigWarrior", "unlock_price", 0, 1e9, false},
    // Sound and music lists.
    {"sounds/", "volume", 0, 1, false},
    {"sounds/", "pitch", 0, 4, true},
    {"music/", "volume", 0, 1, false},
    {"music/", "pitch", 0, 4, true},
};

// Escapes one object key for a JSON Pointer: "~" becomes "~0" and "/" becomes "~1", so the key
// "a/b~c" gives "/a~1b~0c". Working character by character keeps the "~" of a fresh "~1" from
// being escaped again.
std::string PointerSegment(const std::string& key) {
    std::string out = "/";
    for (char c : key)
        out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

// Asset documents are at most 64 deep (the store refuses deeper ones), so this recursion is bounded.
void WalkNumbers(const nlohmann::json& j, const std::string& key, const std::string& at,
                 const std::vector<const NumberRule*>& rules, const std::string& file,
                 const FindingSink& sink) {
    // Each member brings its own key, which replaces the one passed down; only the pointer text
    // keeps the whole path.
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            WalkNumbers(*it, it.key(), at + PointerSegment(it.key()), rules, file, sink);
    } else if (j.is_array()) {
        // Elements keep the key of the array that holds them, so a rule for "kiCost" also covers
        // every number in "kiCost": [10, 20]. A bad second element is reported at ".../kiCost/1".
        for (size_t i = 0; i < j.size(); ++i)
            WalkNumbers(j[i], key, at + "/" + std::to_string(i), rules, file, sink);
    } else if (j.is_number()) {
        const double v = j.get<double>();
        // No stop at the first match: when several selected rows carry the same key, the number is
        // held against each of them.
        for (const NumberRule* r : rules) {
            if (key != r->key) continue;
            // The comparisons are negated so that a NaN, for which every comparison is false,
            // counts as too low instead of slipping through.
            const bool low = r->minExclusive ? !(v > r->min) : !(v >= r->min);
            // A kiCost of -5 is reported as "expected a number from 0 to 1000, got -5"; an
            // exclusive minimum reads "above 0 up to 4" instead.
            if (!std::isfinite(v) || low || v > r->max)
                sink(file + ": " + at,
                     "expected a number " + std::string(r->minExclusive ? "above " : "from ") + Num(r->min) +
                         (r->minExclusive ? " up to " : " to ") + Num(r->max) + ", got " + Num(v));
        }
    } else if (!j.is_null()) {
        // Strings and booleans under a ruled key are reported, so "60" in quotes does not pass for
        // 60. Null is let through, as is a key that is absent altogether.
        for (const NumberRule* r : rules)
            if (key == r->key) sink(file + ": " + at, "expected a number, got " + j.dump());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Table rules
// ---------------------------------------------------------------------------------------------------------
const std::string W = "DataTable/ConfigWarrior.json";

// True when the id has a row and that fighter is not marked as coming soon. The ladders use it so
// that no challenge or boss names a fighter that is not released.
bool Playable(const ConfigTableSet& t, int id) {
    const auto* r = t.warriors->GetRecord(id);
    return r && r->price_type != PriceType::COMMING_SOON;
}

// Reports keys that repeat or are negative. The key functor turns a row into a 64-bit number. With
// keys 3, 5, 3 the finding falls on row 2, the repeat, not on the first holder; a key listed three
// times gives two findings.
template <class Table, class Key>
void UniqueKeys(const Table& table, const std::string& file, Key key, const char* column,
                const FindingSink& sink) {
    std::set<int64_t> seen;
    for (size_t i = 0; i < table.records.size(); ++i) {
        const int64_t k = key(table.records[i]);
        if (!seen.insert(k).second)
            sink(file + ": row " + std::to_string(i) + " /" + column, std::to_string(k) + " is listed twice");
        if (k < 0) sink(file + ": row " + std::to_string(i) + " /" + column, "must not be negative");
    }
}

// One generic lambda serves the tables keyed by id; the push table is keyed by its push type and
// brings its own. The table pointers are dereferenced directly, so the whole set must be loaded
// before the table rules run.
void UniqueIds(const ConfigTableSet& t, const FindingSink& sink) {
    auto id = [](const auto& r) { return int64_t(r.id); };
    UniqueKeys(*t.maps, "DataTable/ConfigBattleMap.json", id, "id", sink);
    UniqueKeys(*t.modes, "DataTable/ConfigGameMode.json", id, "id", sink);
    UniqueKeys(*t.warriors, W, id, "id", sink);
    UniqueKeys(*t.ai, "DataTable/ConfigAI.json", id, "id", sink);
    UniqueKeys(*t.power, "DataTable/ConfigWarriorPower.json", id, "id", sink);
    UniqueKeys(*t.challenges, "DataTable/ConfigChallenges.json", id, "id", sink);
    UniqueKeys(*t.bosses, "DataTable/ConfigBoss.json", id, "id", sink);
    UniqueKeys(
        *t.push, "DataTable/ConfigPush.json", [](const PushData& r) { return int64_t(r.pushType); },
        "pushType", sink);
}

// Checks position as well as presence, since callers turn a list position into an id without a
// lookup. A third row with id 5 is reported as "row 2 must have id 3".
void Stages(const ConfigTableSet& t, const FindingSink& sink) {
    // Ids 1..n in order: a stage is chosen by list position + 1 and at random in [1, n].
    for (int i = 0; i < t.maps->Count(); ++i) {
        const auto& m = t.maps->records[size_t(i)];
        if (m.id != i + 1)
            sink("DataTable/ConfigBattleMap.json: id " + std::to_string(m.id),
                 "row " + std::to_string(i) + " must have id " + std::to_string(i + 1));
        if (m.prefab.empty())
            sink("DataTable/ConfigBattleMap.json: id " + std::to_string(m.id) + " /prefab",
                 "empty stage template");
    }
    // An empty table gives the loop nothing to report, so it needs a check of its own.
    if (t.maps->Count() == 0) sink("DataTable/ConfigBattleMap.json", "no stages");
}

// Looks up each mode number from 0 to GAME_MODE_COUNT - 1, so a mode added to the game is reported
// until its row exists. Extra rows are not reported here.
void Modes(const ConfigTableSet& t, const FindingSink& sink) {
    for (int mode = 0; mode < GAME_MODE_COUNT; ++mode)
        if (!t.modes->GetRecord(mode))
            sink("DataTable/ConfigGameMode.json", "no row for mode " + std::to_string(mode));
}

// The first loop checks each fighter's own row, the second follows the chains of forms. The power
// lookup covers ai_level and ai_level + 1, so a fighter at MAX_AI_LEVEL needs a power row one past
// that level; the sum is done in 64 bits so that an extreme ai_level cannot overflow.
void Fighters(const ConfigTableSet& t, const FindingSink& sink) {
    if (t.warriors->Count() == 0) sink(W, "no fighters");
    for (const auto& r : t.warriors->records) {
        const std::string w = W + ": id " + std::to_string(r.id);
        if (r.transformId != 0 && !t.warriors->GetRecord(r.transformId))
            sink(w + " /transformId", "no fighter " + std::to_string(r.transformId));
        // A transformId of 0 means the fighter has no further form, hence the exception for id 0,
        // whose 0 would otherwise look like a link to itself.
        if (r.transformId == r.id && r.id != 0) sink(w + " /transformId", "a form cannot turn into itself");
        if (r.ai_level < 1 || r.ai_level > MAX_AI_LEVEL)
            sink(w + " /ai_level", "must be 1-" + std::to_string(MAX_AI_LEVEL));
        // A fighter fights at its level and powers up one level above it.
        for (int64_t level : {int64_t(r.ai_level), int64_t(r.ai_level) + 1})
            if (!t.power->GetRecord(level))
                sink(w + " /ai_level", "no ConfigWarriorPower row " + std::to_string(level));
        // The price type is compared as an int because an enum read from data can hold a number
        // that no enumerator names.
        if (int(r.price_type) < int(PriceType::KRONIE) || int(r.price_type) > int(PriceType::COMMING_SOON))
            sink(w + " /price_type", "unknown price type " + std::to_string(int(r.price_type)) + " (0-3)");
        // The range row for unlock_price looks at the raw JSON; this looks at the value in the
        // loaded record.
        if (r.unlock_price < 0) sink(w + " /unlock_price", "must not be negative");
        if (r.config_asset.empty()) sink(w + " /config_asset", "empty definition name");
    }
    // Forms chain one way: a loop would make the transform button cycle forever.
    for (const auto& r : t.warriors->records) {
        // The set starts with the fighter's own id and takes in each form on the way. With 10 ->
        // 11 -> 12 -> 10, the walk from 10 adds 11 and 12 and then meets 10 again, which is a
        // loop. Fighters that only lead into a loop are reported too. A chain ends without a
        // finding at transformId 0 or at a form with no row, which the first loop has already
        // reported.
        std::set<int> seen{r.id};
        for (const auto* f = &r; f && f->transformId != 0; f = t.warriors->GetRecord(f->transformId))
            if (!seen.insert(f->transformId).second) {
                sink(W + ": id " + std::to_string(r.id) + " /transformId",
                     "forms turn into each other in a loop");
                // Without this the walk would go round the loop forever.
                break;
            }
    }
}

// Challenges and bosses follow the same rules for ids, fighters and difficulty; a challenge also
// names the player's fighter and a stage, both of which must exist.
void Ladders(const ConfigTableSet& t, const FindingSink& sink) {
    // Ids 0..n-1 in order: the ladders are walked by a counter compared with the row count.
    auto level = [&](int v, const std::string& w) {
        // Difficulty is held to the same range as a fighter's ai_level.
        if (v < 1 || v > MAX_AI_LEVEL) sink(w, "must be 1-" + std::to_string(MAX_AI_LEVEL));
    };
    for (int i = 0; i < t.challenges->Count(); ++i) {
        const auto& r = t.challenges->records[size_t(i)];
        const std::string w = "DataTable/ConfigChallenges.json: id " + std::to_string(r.id);
        // The place names the id found and the message the row, so a swapped pair can be located
        // from either side.
        if (r.id != i) sink(w, "row " + std::to_string(i) + " must have id " + std::to_string(i));
        if (!Playable(t, r.player_id))
            sink(w + " /player_id", "no playable fighter " + std::to_string(r.player_id));
        if (!Playable(t, r.enemy_id))
            sink(w + " /enemy_id", "no playable fighter " + std::to_string(r.enemy_id));
        if (!t.maps->GetRecord(r.map_id)) sink(w + " /map_id", "no stage " + std::to_string(r.map_id));
        level(r.difficult, w + " /difficult");
    }
    for (int i = 0; i < t.bosses->Count(); ++i) {
        const auto& r = t.bosses->records[size_t(i)];
        const std::string w = "DataTable/ConfigBoss.json: id " + std::to_string(r.id);
        if (r.id != i) sink(w, "row " + std::to_string(i) + " must have id " + std::to_string(i));
        if (!Playable(t, r.boss_id))
            sink(w + " /boss_id", "no playable fighter " + std::to_string(r.boss_id));
        level(r.difficult, w + " /difficult");
    }
}

// Row order matters as much as the ids: a bot of level 3 reads list row 2, so that row must carry
// id 3.
void Ai(const ConfigTableSet& t, const FindingSink& sink) {
    // A row for every level, in level order: the bot takes row level - 1 of the list.
    if (t.ai->Count() < MAX_AI_LEVEL)
        sink("DataTable/ConfigAI.json", "expected at least 15 rows, found " + std::to_string(t.ai->Count()));
    for (int i = 0; i < t.ai->Count(); ++i) {
        const auto& r = t.ai->records[size_t(i)];
        const std::string w = "DataTable/ConfigAI.json: row " + std::to_string(i);
        if (r.id != i + 1) sink(w + " /id", "must be " + std::to_string(i + 1) + " (rows in level order)");
        // The percentages of a row, listed by hand: a rate column added to the table is not
        // checked until it is added here.
        const int rates[] = {r.defend_rate,
                             r.counter_atk_rate,
                             r.counter_strong_atk_rate,
                             r.counter_counter_rate,
                             r.break_block_rate,
                             r.block_counter_rate,
                             r.melee_rate,
                             r.atk_combo_rate,
                             r.atk_strong_rate,
                             r.counter_tate,
                             r.stop_atk_rate,
                             r.dash_atk_combo_rate,
                             r.dash_atk_strong_rate,
                             r.dash_atk_counter_rate,
                             r.normal_skill_rate,
                             r.normal_skill_stop_rate,
                             r.ultimate_skill_rate,
                             r.special_skill_rate,
                             r.end_combo_with_ultimate_rate,
                             r.end_combo_with_special_rate,
                             r.counter_ultimate_skill_rate,
                             r.counter_special_skill_rate,
                             r.charge_rate,
                             r.transorm_rate,
                             r.powerup_rate};
        for (int rate : rates)
            if (rate < 0 || rate > 100) {
                sink(w, "a rate outside 0-100");
                // One finding per row is enough, however many of its rates are out of range; the
                // message does not say which one.
                break;
            }
        // Each rate may be fine alone and the pair still too high: 60 + 40 passes, 60 + 50 is
        // reported. The sum is 64-bit because the values may be far outside 0-100 at this point,
        // and the range check above does not stop the row.
        if (int64_t(r.atk_combo_rate) + r.atk_strong_rate > 100)
            sink(w, "atk_combo_rate + atk_strong_rate above 100");
    }
}

// Checks both directions: every push type has a row, and every row has a known push type.
void Push(const ConfigTableSet& t, const FindingSink& sink) {
    for (int p = 0; p < PUSH_TYPE_COUNT; ++p)
        if (!t.push->GetRecord(p))
            sink("DataTable/ConfigPush.json", "no row for push type " + std::to_string(p));
    for (size_t i = 0; i < t.push->records.size(); ++i)
        if (int(t.push->records[i].pushType) < 0 || int(t.push->records[i].pushType) >= PUSH_TYPE_COUNT)
            sink("DataTable/ConfigPush.json: row " + std::to_string(i) + " /pushType", "unknown push type");
}

// A table rule runs only when it is listed here. The order sets the order of the findings; no rule
// relies on an earlier one having passed, so each must cope with bad rows by itself.
const std::vector<TableRule> TABLE_RULES = {
    {"unique ids", UniqueIds}, {"stages", Stages}, {"game modes", Modes}, {"fighters", Fighters},
    {"ladders", Ladders},      {"AI levels", Ai},  {"pushes", Push},
};

// ---------------------------------------------------------------------------------------------------------
// Definition rules
// ---------------------------------------------------------------------------------------------------------
bool ValidDamageType(int v) {
    // The accepted values have gaps, so a plain range test would let numbers such as 5 or 7
    // through.
    for (int ok : {0, 1, 2, 3, 4, 6, 10, 12, 20})
        if (v == ok) return true;
    return false;
}
bool ValidSound(int v) {
    // 13 lies inside the range but is refused.
    return v >= 0 && v <= 34 && v != 13;
}
bool ValidPush(int v) {
    return v >= 0 && v < PUSH_TYPE_COUNT;
}
bool ValidDirection(int v) {
    // -1 is accepted here as well as 0 to 7.
    return v >= -1 && v <= 7;
}
bool IsCounterEntry(HitDataIndexName i) {
    return i == HitDataIndexName::COUNTER || i == HitDataIndexName::COUNTER_ATK_0 ||
           i == HitDataIndexName::COUNTER_ATK_1;
}

// Builds the set of hit entries this fighter must have, checks each entry it does have, and then
// reports the needed ones that are absent. What is needed depends on the number of counter states
// and on the kind of special skill.
void HitEntries(const CharacterInfo& info, const std::string& file, const FindingSink& sink) {
    auto at = [&](const std::string& field) { return file + ": " + field; };
    // The hit entries the fighter's states and skills select.
    std::vector<HitDataIndexName> needed;
    // Takes every value between the two enumerators, both ends included. An enumerator inserted
    // between them therefore becomes required for every fighter.
    for (int i = int(HitDataIndexName::ATK_COMBO_1); i <= int(HitDataIndexName::KI_BEAM_END); ++i)
        needed.push_back(HitDataIndexName(i));
    // The second counter hit is needed only when there is a second counter state.
    if (info.counterStateData.size() > 1) needed.push_back(HitDataIndexName::COUNTER_ATK_1);
    if (info.SpecialSkillType == SpecialSkillType::Normal) {
        needed.push_back(HitDataIndexName::SPECIAL_SKILL_NORMAL);
        needed.push_back(HitDataIndexName::SPECIAL_SKILL_END);
    } else if (info.SpecialSkillType == SpecialSkillType::Combo) {
        needed.push_back(HitDataIndexName::SPECIAL_COMBO_0);
        needed.push_back(HitDataIndexName::SPECIAL_COMBO_END);
        needed.push_back(HitDataIndexName::SPECIAL_SKILL_END); // the finisher's shot ends with it
    } else if (int(info.SpecialSkillType) != 0) {
        // 0 needs no special entries and passes; any other number that is neither Normal nor Combo
        // is reported.
        sink(at("/SpecialSkillType"), "unknown special type " + std::to_string(int(info.SpecialSkillType)));
    }
    std::set<int> have;
    for (size_t i = 0; i < info.hitDataList.size(); ++i) {
        const HitData& h = info.hitDataList[i];
        const std::string w = "/hitDataList/" + std::to_string(i);
        if (int(h.index) < 1 || int(h.index) > 20) sink(at(w + "/index"), "unknown hit index");
        // The insert both records the index and detects a repeat, so the second entry with the
        // same index gets the finding.
        if (!have.insert(int(h.index)).second) sink(at(w + "/index"), "hit index listed twice");
        if (int(h.hitType) < 0 || int(h.hitType) > 2) sink(at(w + "/hitType"), "unknown hit type");
        if (int(h.hitAnimation) < 0 || int(h.hitAnimation) > 3)
            sink(at(w + "/hitAnimation"), "unknown animation");
        if (!ValidDamageType(int(h.damageType))) sink(at(w + "/damageType"), "unknown damage type");
        if (!ValidPush(int(h.pushType))) sink(at(w + "/pushType"), "unknown push type");
        if (!ValidSound(int(h.hitSound))) sink(at(w + "/hitSound"), "unknown sound");
    }
    for (auto idx : needed)
        if (!have.count(int(idx)))
            sink(at("/hitDataList"), "no hit entry with index " + std::to_string(int(idx)));
}

// A counter's own hits cannot be countered back: otherwise two fighters could trade counters forever.
void CounterHitsNotCounterable(const CharacterInfo& info, const std::string& file, const FindingSink& sink) {
    for (size_t i = 0; i < info.hitDataList.size(); ++i) {
        const HitData& h = info.hitDataList[i];
        // Entries outside the counter group may set canCounter freely.
        if (IsCounterEntry(h.index) && h.canCounter)
            sink(file + ": /hitDataList/" + std::to_string(i) + "/canCounter",
                 "a counter's hit (index " + std::to_string(int(h.index)) + ") must not be counterable");
    }
}

// Checks attack, counter and special-skill data. Only the data of the chosen special type is
// looked at, so leftovers of the other kind give no finding.
void States(const CharacterInfo& info, const std::string& file, const FindingSink& sink) {
    auto at = [&](const std::string& field) { return file + ": " + field; };
    for (size_t i = 0; i < info.atkData.size(); ++i) {
        const auto& a = info.atkData[i];
        const std::string w = "/atkData/" + std::to_string(i);
        // Written as a negated comparison so that NaN is reported along with zero and negative
        // times.
        if (!(a.endTime > 0)) sink(at(w + "/endTime"), "must be positive");
        if (!ValidPush(int(a.pushType))) sink(at(w + "/pushType"), "unknown push type");
        if (!ValidDirection(int(a.dashDirection))) sink(at(w + "/dashDirection"), "unknown direction");
        if (!ValidSound(int(a.atkSound))) sink(at(w + "/atkSound"), "unknown sound");
    }
    if (!ValidSound(int(info.superAtkData.atkSound))) sink(at("/superAtkData/atkSound"), "unknown sound");
    if (!ValidDirection(int(info.counterPrepareStateData.teleportDirection)))
        sink(at("/counterPrepareStateData/teleportDirection"), "unknown direction");
    for (size_t i = 0; i < info.counterStateData.size(); ++i) {
        const auto& s = info.counterStateData[i];
        const std::string w = "/counterStateData/" + std::to_string(i);
        if (!ValidPush(int(s.MoveType))) sink(at(w + "/MoveType"), "unknown push type");
        if (!ValidDirection(int(s.teleportDirection)))
            sink(at(w + "/teleportDirection"), "unknown direction");
    }
    if (info.SpecialSkillType == SpecialSkillType::Normal) {
        if (info.specialSkillData.projectile.empty())
            sink(at("/specialSkillData/projectile"), "a special skill needs a projectile");
        if (!(info.specialSkillData.endTime > 0)) sink(at("/specialSkillData/endTime"), "must be positive");
    }
    if (info.SpecialSkillType == SpecialSkillType::Combo && !(info.SpecialComboBeginData.combo0Time > 0))
        sink(at("/SpecialComboBeginData/combo0Time"), "must be positive");
}

// Compares the sounds a fighter plays with the sounds it has clips for. A sound that is played
// without an entry is reported; an entry that is not played is not.
void Sounds(const CharacterInfo& info, const std::string& file, const FindingSink& sink) {
    auto at = [&](const std::string& field) { return file + ": " + field; };
    std::set<int> played;
    // Gathers sounds from hits, attacks and the super attack, leaving out None, which needs no
    // clip. The set reduces repeats, so a sound used by five hits and lacking an entry is reported
    // once.
    for (const auto& h : info.hitDataList)
        if (h.hitSound != SoundIndex::None) played.insert(int(h.hitSound));
    for (const auto& a : info.atkData)
        if (a.atkSound != SoundIndex::None) played.insert(int(a.atkSound));
    if (info.superAtkData.atkSound != SoundIndex::None) played.insert(int(info.superAtkData.atkSound));
    std::set<int> entries;
    for (size_t i = 0; i < info.soundData.size(); ++i) {
        const auto& s = info.soundData[i];
        const std::string w = "/soundData/" + std::to_string(i);
        if (!ValidSound(int(s.soundIndex))) sink(at(w + "/soundIndex"), "unknown sound");
        entries.insert(int(s.soundIndex));
        // rfind with position 0 can match only at the start, which makes it a "begins with" test;
        // "old/sounds/a" fails it.
        if (s.clip.rfind("sounds/", 0) != 0)
            sink(at(w + "/clip"), "clip '" + s.clip + "' is not under sounds/");
    }
    for (int s : played)
        if (!entries.count(s)) sink(at("/soundData"), "no entry for sound " + std::to_string(s));
}

// An empty path fails both prefix tests, so a required template left blank is reported here too.
// The optional ones that are blank never reach this loop.
void Templates(const CharacterInfo& info, const std::string& file, const FindingSink& sink) {
    for (const auto& [path, field] : DefinitionTemplates(info)) {
        if (path.rfind("Effects/", 0) != 0 && path.rfind("Skills/", 0) != 0)
            sink(file + ": " + field, "template '" + path + "' is not under Effects/ or Skills/");
    }
}

// As with the table rules, a definition rule takes effect only once it is listed here.
const std::vector<DefinitionRule> DEFINITION_RULES = {
    {"hit entries", HitEntries}, {"counter hits are not counterable", CounterHitsNotCounterable},
    {"state data", States},      {"sounds", Sounds},
    {"templates", Templates},
};

} // namespace

// Returns a reference to a list built during static initialisation, so it must not be used from
// the initialiser of a global in another source file.
const std::vector<NumberRule>& NumberRules() {
    return NUMBER_RULES;
}

// Selects the rows whose prefix begins the file name and walks the document only if there are any.
// A prefix can fit several files: "DataTable/ConfigWarrior" also begins
// "DataTable/ConfigWarriorPower.json". The walk starts with an empty key, which no rule has, so a
// bare number at the root is not checked.
void CheckNumbers(const nlohmann::json& doc, const std::string& file, const FindingSink& sink) {
    std::vector<const NumberRule*> rules;
    for (const NumberRule& r : NUMBER_RULES)
        if (file.rfind(r.filePrefix, 0) == 0) rules.push_back(&r);
    if (!rules.empty()) WalkNumbers(doc, "", "", rules, file, sink);
}

const std::vector<TableRule>& TableRules() {
    return TABLE_RULES;
}

// The tables are checked as one set because most rules look from one table into another, such as
// from fighters to power rows.
void CheckTables(const ConfigTableSet& tables, const FindingSink& sink) {
    for (const TableRule& r : TABLE_RULES)
        r.check(tables, sink);
}

const std::vector<DefinitionRule>& DefinitionRules() {
    return DEFINITION_RULES;
}

// Takes a definition already read into its struct; the file name serves only to mark the findings.
void CheckDefinition(const CharacterInfo& info, const std::string& file, const FindingSink& sink) {
    for (const DefinitionRule& r : DEFINITION_RULES)
        r.check(info, file, sink);
}

// Returns pairs of template path and JSON Pointer of the field holding it. A template used in two
// fields appears twice, so that a finding can name the exact field.
std::vector<std::pair<std::string, std::string>> DefinitionTemplates(const CharacterInfo& info) {
    std::vector<std::pair<std::string, std::string>> out;
    // Blank paths are dropped only where the caller marks the field optional; elsewhere they stay
    // in the list so that the template rule can report them.
    auto add = [&](const std::string& path, const std::string& field, bool mayBeEmpty = false) {
        if (path.empty() && mayBeEmpty) return;
        out.emplace_back(path, field);
    };
    for (size_t i = 0; i < info.hitDataList.size(); ++i)
        add(info.hitDataList[i].hitFx, "/hitDataList/" + std::to_string(i) + "/hitFx", true);
    for (size_t i = 0; i < info.counterStateData.size(); ++i) {
        const auto& s = info.counterStateData[i];
        const std::string w = "/counterStateData/" + std::to_string(i);
        for (size_t k = 0; k < s.projectile.size(); ++k)
            add(s.projectile[k].prefab, w + "/projectile/" + std::to_string(k) + "/prefab");
        for (size_t k = 0; k < s.particleFx.size(); ++k)
            add(s.particleFx[k].prefab, w + "/particleFx/" + std::to_string(k) + "/prefab");
    }
    add(info.kiBlastData.projectile.prefab, "/kiBlastData/projectile/prefab");
    add(info.kiBlastData.particleFx.prefab, "/kiBlastData/particleFx/prefab");
    add(info.kiBeamData.projectile.prefab, "/kiBeamData/projectile/prefab");
    for (size_t k = 0; k < info.kiBeamData.prepareFx.size(); ++k)
        add(info.kiBeamData.prepareFx[k].prefab, "/kiBeamData/prepareFx/" + std::to_string(k) + "/prefab");
    // With the hit effects, this is the other field that may be blank.
    add(info.superAtkData.projectile.prefab, "/superAtkData/projectile/prefab", true);
    // Only the special skill the fighter uses adds its templates, matching the choice made in the
    // state checks.
    if (info.SpecialSkillType == SpecialSkillType::Normal) {
        const auto& d = info.specialSkillData;
        for (size_t k = 0; k < d.projectile.size(); ++k)
            add(d.projectile[k].prefab, "/specialSkillData/projectile/" + std::to_string(k) + "/prefab");
        for (size_t k = 0; k < d.prepareFx.size(); ++k)
            add(d.prepareFx[k].prefab, "/specialSkillData/prepareFx/" + std::to_string(k) + "/prefab");
    }
    if (info.SpecialSkillType == SpecialSkillType::Combo) {
        const auto& d = info.specialComboSkillData;
        add(d.projectile.prefab, "/specialComboSkillData/projectile/prefab");
        for (size_t k = 0; k < d.prepareFx.size(); ++k)
            add(d.prepareFx[k].prefab, "/specialComboSkillData/prepareFx/" + std::to_string(k) + "/prefab");
    }
    const auto& e = info.effectData;
    // The name is the JSON field name and goes into the pointer, so it must match the field beside
    // it. The stored addresses point into the caller's definition and are used only within this
    // call.
    const std::pair<const char*, const FighterEffectItem*> items[] = {
        {"auraStart", &e.auraStart},
        {"auraPrefab", &e.auraPrefab},
        {"auraBackPrefab", &e.auraBackPrefab},
        {"auraCutScenePrefab", &e.auraCutScenePrefab},
        {"chargeKiGround1Prefab", &e.chargeKiGround1Prefab},
        {"chargeKiGround2Prefab", &e.chargeKiGround2Prefab},
        {"introPowerUpFx", &e.introPowerUpFx},
        {"powerUpAura", &e.powerUpAura},
        {"tranformAuraFx", &e.tranformAuraFx},
        {"fusionFx", &e.fusionFx},
        {"superAuraFx", &e.superAuraFx},
        {"jumpFXPrefab", &e.jumpFXPrefab},
        {"moveFXPrefab", &e.moveFXPrefab},
        {"smokeFXPrefab", &e.smokeFXPrefab},
        {"SpecialComboMoveFXPrefab", &e.SpecialComboMoveFXPrefab},
        {"groundSmash", &e.groundSmash},
        {"blockFxPrefab", &e.blockFxPrefab},
        {"DashPrefab", &e.DashPrefab},
    };
    // None of these is marked optional, so a blank effect stays in the list and is reported at,
    // for example, "/effectData/auraStart/prefab".
    for (const auto& [name, item] : items)
        add(item->prefab, std::string("/effectData/") + name + "/prefab");
    return out;
}

} // namespace vaeloria
