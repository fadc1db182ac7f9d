/*
 * Records a battle as a starting state plus the player's input frame by frame, stores it as JSON,
 * and feeds it back so that the same fight can run again. Replay packs input into runs of equal
 * frames, and Parse accepts a text only when its fields pass their checks and the runs add up. The
 * deck holds the tape being recorded, the last finished one and the one being played. BattleStarts
 * opens a tape or restores the recorded state, Sample stores or replaces a frame's input, and
 * BattleDecided closes the tape. StartPlayback must come before BattleStarts to take effect.
 */
#include "game/data/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/data/ConfigDataManager.h"

namespace vaeloria {

using json = nlohmann::json;

// Keeps the run lengths adding up to frames, which Parse demands. With a run of 3 frames of A
// stored, sampling B at frame 5 stretches A to 5 frames for the missed frames 3 and 4, then starts
// a run of 1 for B, and frames becomes 6.
void Replay::Record(int64_t frame, const ReplayInput& in) {
    if (frame < frames) return; // a frame is sampled once; a second sample changes nothing
    if (frame > frames && !runs.empty()) runs.back().frames += frame - frames;
    if (frame > frames && runs.empty()) runs.push_back({frame - frames, {}});
    if (!runs.empty() && runs.back().input == in)
        ++runs.back().frames;
    else
        runs.push_back({1, in});
    frames = frame + 1;
}

ReplayInput Replay::At(int64_t frame) const {
    if (frame < 0 || frame >= frames) return {};
    // The cursor remembers the run found last and its first frame, so reading forward does not
    // rescan the list; a step back restarts from the first run.
    if (_cursorRun >= runs.size() || frame < _cursorFrame) _cursorRun = 0, _cursorFrame = 0;
    while (_cursorRun < runs.size() && frame >= _cursorFrame + runs[_cursorRun].frames) {
        _cursorFrame += runs[_cursorRun].frames;
        ++_cursorRun;
    }
    return _cursorRun < runs.size() ? runs[_cursorRun].input : ReplayInput{};
}

namespace {
// Text instead of a JSON number, since readers that hold numbers as doubles lose digits above
// 2^53.
std::string Hex(uint64_t v) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

bool ParseHex(const json& j, uint64_t& out) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    // Sixteen digits of 4 bits fill the 64 bits exactly, so a longer text would shift digits out.
    if (s.empty() || s.size() > 16) return false;
    out = 0;
    for (char c : s) {
        // Takes lower-case letters alone, the form Hex writes. "1f" gives 1, then 1 * 16 + 15 =
        // 31.
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        out = out << 4 | uint64_t(d);
    }
    return true;
}

// An integer field within [lo, hi]; false when missing or of another type.
bool Int(const json& obj, const char* key, int64_t lo, int64_t hi, int64_t& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number_integer()) return false;
    // Converting such a value to int64_t would wrap it to a negative, which might then pass the
    // range.
    if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)) return false;
    out = it->get<int64_t>();
    // The output has already been written when this is false, so callers may use it only after
    // true.
    return out >= lo && out <= hi;
}
} // namespace

std::string Replay::ToText() const {
    json c = {{"p1", choice.p1},
              {"p2", choice.p2},
              {"stage", choice.stage},
              {"mode", choice.mode},
              {"diff", choice.diff},
              {"npc_level", choice.npcLevel},
              {"pilot_level", choice.pilotLevel},
              {"boost", choice.boost},
              {"boss_id", choice.bossId},
              {"boss_damaged", choice.bossDamaged},
              {"owned_forms", choice.ownedForms}};
    json pauses = json::array();
    for (const Pause& p : this->pauses)
        pauses.push_back({p.frame, p.paused ? 1 : 0});
    json input = json::array();
    // The order frames, buttons, x, y is the one Parse reads back by position.
    for (const ReplayRun& r : runs)
        input.push_back({r.frames, r.input.buttons, r.input.x, r.input.y});
    json doc = {{"format", FORMAT},
                {"version", VERSION},
                {"data", data},
                {"seed", Hex(seed)},
                {"choice", c},
                {"start_frame", startFrame},
                {"rng", {Hex(rng.state), Hex(rng.inc), Hex(rng.seed)}},
                {"frames", frames},
                {"input", input},
                {"pauses", pauses},
                {"result", result}};
    return doc.dump() + "\n";
}

std::optional<Replay> Replay::Parse(const std::string& text, std::string& error) {
    engine::AssetError parseError;
    std::optional<json> doc = engine::AssetStore::ParseJson(text, parseError);
    if (!doc || !doc->is_object()) {
        error = "not a replay file (it is not readable JSON" +
                (parseError.IsSet() ? ": " + parseError.message : std::string()) + ")";
        return std::nullopt;
    }
    const json& d = *doc;
    auto format = d.find("format");
    if (format == d.end() || *format != FORMAT) {
        error = "not a replay file (no \"format\": \"vaeloria-replay\")";
        return std::nullopt;
    }
    int64_t version = 0;
    if (!Int(d, "version", INT64_MIN, INT64_MAX, version)) {
        error = "the replay has no version number";
        return std::nullopt;
    }
    // Compared before the other fields are looked at, so a file of another version is named as
    // such and not called damaged.
    if (version != VERSION) {
        error = "the replay is of format version " + std::to_string(version) + "; this game plays version " +
                std::to_string(VERSION);
        return std::nullopt;
    }
    auto bad = [&error](const std::string& what) {
        error = "the replay is damaged: " + what;
        return std::nullopt;
    };
    Replay r;
    auto dataIt = d.find("data");
    if (dataIt == d.end() || !dataIt->is_string()) return bad("no game data version");
    r.data = dataIt->get<std::string>();
    auto seedIt = d.find("seed");
    if (seedIt == d.end() || !ParseHex(*seedIt, r.seed)) return bad("no seed");

    auto cIt = d.find("choice");
    if (cIt == d.end() || !cIt->is_object()) return bad("no battle choice");
    const json& c = *cIt;
    int64_t v = 0;
    struct Field {
        const char* key;
        int* out;
        int64_t lo, hi;
    } fields[] = {{"p1", &r.choice.p1, 1, INT32_MAX},
                  {"p2", &r.choice.p2, 1, INT32_MAX},
                  {"stage", &r.choice.stage, 1, INT32_MAX},
                  {"mode", &r.choice.mode, 0, 4},
                  {"diff", &r.choice.diff, 0, 2},
                  {"npc_level", &r.choice.npcLevel, 0, 15},
                  {"pilot_level", &r.choice.pilotLevel, 0, 15},
                  {"boss_id", &r.choice.bossId, 0, INT32_MAX},
                  {"boss_damaged", &r.choice.bossDamaged, 0, INT32_MAX}};
    for (const Field& f : fields) {
        if (!Int(c, f.key, f.lo, f.hi, v))
            return bad(std::string("choice field \"") + f.key + "\" missing or out of range");
        *f.out = int(v);
    }
    auto boost = c.find("boost");
    if (boost == c.end() || !boost->is_boolean()) return bad("choice field \"boost\" missing");
    r.choice.boost = boost->get<bool>();
    auto forms = c.find("owned_forms");
    if (forms == c.end() || !forms->is_array() || forms->size() > 64)
        return bad("choice field \"owned_forms\" missing");
    for (const json& f : *forms) {
        // An unsigned number above INT64_MAX turns negative in get<int64_t> and so fails the lower
        // limit.
        if (!f.is_number_integer() || f.get<int64_t>() < 1 || f.get<int64_t>() > INT32_MAX)
            return bad("a fighter form id in \"owned_forms\" is not an id");
        r.choice.ownedForms.push_back(f.get<int>());
    }

    // Half the range leaves room for the frame clock to count on from here without overflow.
    if (!Int(d, "start_frame", 0, INT64_MAX / 2, r.startFrame)) return bad("no start frame");
    auto rngIt = d.find("rng");
    if (rngIt == d.end() || !rngIt->is_array() || rngIt->size() != 3 || !ParseHex((*rngIt)[0], r.rng.state) ||
        !ParseHex((*rngIt)[1], r.rng.inc) || !ParseHex((*rngIt)[2], r.rng.seed))
        return bad("no random source state");
    if (!Int(d, "frames", 0, MAX_FRAMES, r.frames)) return bad("the frame count is missing or over an hour");

    auto inIt = d.find("input");
    if (inIt == d.end() || !inIt->is_array()) return bad("no input");
    int64_t covered = 0;
    for (const json& run : *inIt) {
        if (!run.is_array() || run.size() != 4 || !run[0].is_number_integer() ||
            !run[1].is_number_integer() || !run[2].is_number() || !run[3].is_number())
            return bad("an input run is not [frames, buttons, x, y]");
        int64_t n = run[0].get<int64_t>(), b = run[1].get<int64_t>();
        double x = run[2].get<double>(), y = run[3].get<double>();
        // Written as a subtraction so that a huge n cannot overflow the sum. As each run has at
        // least one frame, this also bounds the number of runs.
        if (n < 1 || n > MAX_FRAMES - covered) return bad("the input runs do not add up to the frame count");
        if (b < 0 || b > ReplayInput::ALL) return bad("an input run presses buttons that do not exist");
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1.0001 || std::abs(y) > 1.0001)
            return bad("an input run's stick is outside -1..1");
        covered += n;
        r.runs.push_back({n, {float(x), float(y), uint16_t(b)}});
    }
    // Runs of 10 and 5 frames need a frame count of 15; a shorter or longer list is refused.
    if (covered != r.frames) return bad("the input runs do not add up to the frame count");
    auto pIt = d.find("pauses");
    if (pIt == d.end() || !pIt->is_array() || pIt->size() > 100000) return bad("no pauses list");
    int64_t lastPause = 0;
    for (const json& p : *pIt) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer())
            return bad("a pause is not [frame, 0 or 1]");
        int64_t f = p[0].get<int64_t>(), on = p[1].get<int64_t>();
        // Equal frames are allowed, and so is a pause at frames itself, just past the last input.
        // PauseDue looks only at the next entry, so an unsorted list would hold back later pauses.
        if (f < lastPause || f > r.frames || (on != 0 && on != 1))
            return bad("the pauses are not in order within the recording");
        lastPause = f;
        r.pauses.push_back({f, on == 1});
    }
    auto resIt = d.find("result");
    if (resIt == d.end() || !resIt->is_string()) return bad("no result field");
    r.result = resIt->get<std::string>();
    return r;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no replay file '" + path + "'";
        return std::nullopt;
    }
    // The size is known before the content is read, so an oversized file is refused without
    // loading it.
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > MAX_FILE_BYTES) {
        error = "replay file '" + path + "' is too big to be a replay";
        return std::nullopt;
    }
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    if (!f && !f.eof()) {
        error = "replay file '" + path + "' cannot be read";
        return std::nullopt;
    }
    std::optional<Replay> r = Parse(ss.str(), error);
    if (!r) error = "replay file '" + path + "': " + error;
    return r;
}

bool Replay::Save(const std::string& path, std::string& error) const {
    // Written beside and renamed, so a crash never leaves half a replay under the real name.
    std::string tmp = path + ".part";
    {
        // The inner block closes the file before it is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << ToText();
        // Pushes buffered bytes out before the test, as a full disk may show up only then.
        f.flush();
        if (!f) {
            error = "cannot write the replay to '" + path + "'";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        error = "cannot write the replay to '" + path + "'";
        return false;
    }
    return true;
}

std::string ReplaySeriesPath(const std::string& path, uint64_t seed) {
    std::filesystem::path p(path);
    std::string stem = p.stem().string() + "-" + std::to_string(seed) + p.extension().string();
    return (p.parent_path() / stem).string();
}

// Fingerprint of the JSON game data under the asset root, covering file names and contents. It is
// kept until the root changes, so edits to files under the same root do not alter it while the
// program runs.
const std::string& ReplayDataVersion() {
    static std::mutex m;
    static std::string root, version;
    std::lock_guard lock(m);
    if (!version.empty() && root == engine::AssetStore::Root()) return version;
    root = engine::AssetStore::Root();
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const char* folder :
         {"DataTable", "CharacterInfo", "Characters", "Animator", "Skills", "Effects", "Map", "Rigs"}) {
        std::error_code ec;
        fs::path dir = fs::path(root) / folder;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    // Directory order is unspecified and the hash depends on order, so unsorted names could give
    // equal data different versions.
    std::sort(files.begin(), files.end());
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](const char* p, size_t n) {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ uint8_t(p[i])) * 1099511628211ULL;
    };
    for (const std::string& rel : files) {
        // The extra byte is the string's terminating zero, which marks where the name ends; the
        // length mixed in below does the same for the content, so bytes moved between files change
        // the input to the hash.
        mix(rel.data(), rel.size() + 1);
        std::ifstream f(fs::path(root) / rel, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        uint64_t n = content.size();
        mix(reinterpret_cast<const char*>(&n), sizeof n);
        mix(content.data(), content.size());
    }
    version = Hex(h);
    return version;
}

// Returns an empty text when the replay can be played. The cheap table lookups come first; the
// data version, which may have to read the data files, comes last. A table that is not loaded
// counts as not having the entry.
std::string CheckReplayAgainstData(const Replay& replay) {
    const auto& fighters = ConfigDataManager::configWarrior;
    const auto& stages = ConfigDataManager::configBattleMap;
    for (int id : {replay.choice.p1, replay.choice.p2}) {
        const ConfigWarriorRecord* r = fighters ? fighters->GetRecord(id) : nullptr;
        if (!r || r->price_type == PriceType::COMMING_SOON)
            return "the replay's fighter " + std::to_string(id) + " does not exist in this game";
    }
    if (!stages || !stages->GetRecord(replay.choice.stage))
        return "the replay's stage " + std::to_string(replay.choice.stage) + " does not exist in this game";
    if (replay.data != ReplayDataVersion())
        return "the replay was recorded with other game data (version " + replay.data + ", this game has " +
               ReplayDataVersion() + "); it would not play the same fight, so it is not played";
    return {};
}

std::string ReplayList::Folder() {
    return engine::Application::PrefPath() + "/replays";
}

std::vector<std::string> ReplayList::Files() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(Folder(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == EXTENSION)
            files.push_back(it->path().string());
    // The names carry the time, so the newest sorts last.
    std::sort(files.rbegin(), files.rend());
    // Sorting through reverse iterators leaves the names in descending order, which Add relies on
    // when it deletes from position KEEP onward.
    return files;
}

bool ReplayList::Add(const Replay& replay, std::string& savedPath, std::string& error) {
    namespace fs = std::filesystem;
    std::string why;
    if (!engine::FileSystem::CheckWritableFolder(Folder(), why)) {
        error = "the replay folder cannot be written: " + why;
        return false;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = Folder() + "/replay-" + stamp;
    savedPath = base + EXTENSION;
    std::error_code ec;
    // A second battle saved within the same second gets -2 before the extension, a third -3.
    for (int n = 2; fs::exists(savedPath, ec); ++n)
        savedPath = base + "-" + std::to_string(n) + EXTENSION;
    if (!replay.Save(savedPath, error)) return false;
    // Old files are pruned only after the new one is saved, so a failed save costs no earlier
    // replay.
    std::vector<std::string> files = Files();
    for (size_t i = KEEP; i < files.size(); ++i)
        fs::remove(files[i], ec);
    return true;
}

// --- the deck ---------------------------------------------------------------------------------------------
namespace {
struct Deck {
    size_t nextPause = 0;           // playback: the first pause not yet applied
    std::optional<Replay> tape;     // being recorded
    std::optional<Replay> finished; // the last battle's
    std::optional<Replay> playback;
    // Stays set after the battle is decided; Reset is what clears it.
    bool inBattle = false;
    int64_t startFrame = 0;
};
Deck& TheDeck() {
    static Deck d;
    return d;
}
} // namespace

void ReplayDeck::BattleStarts(const ReplayChoice& choice) {
    Deck& d = TheDeck();
    d.inBattle = true;
    if (d.playback) {
        // The battle continues from the recording's clock and random source, whatever came before it here.
        engine::Time::frameCount = d.playback->startFrame - 1;
        engine::Time::Advance();
        // From the same state the source gives the same draws, which the recorded input needs to
        // lead to the same fight.
        engine::Random::SetState(d.playback->rng);
        d.startFrame = d.playback->startFrame;
        d.nextPause = 0;
        // During playback no tape is kept, so PlayerPaused and BattleDecided do nothing and the
        // last finished replay stays available.
        d.tape.reset();
        return;
    }
    Replay r;
    r.data = ReplayDataVersion();
    r.seed = engine::Random::Seed();
    r.choice = choice;
    r.startFrame = engine::Time::frameCount;
    r.rng = engine::Random::GetState();
    d.startFrame = r.startFrame;
    d.tape = std::move(r);
}

int64_t ReplayDeck::frameInBattle() {
    const Deck& d = TheDeck();
    return d.inBattle ? engine::Time::frameCount - d.startFrame : 0;
}

// True from the last recorded frame on: with 600 frames recorded, from battle frame 599.
bool ReplayDeck::playbackOver() {
    const Deck& d = TheDeck();
    return d.playback && d.inBattle && engine::Time::frameCount - d.startFrame + 1 >= d.playback->frames;
}

void ReplayDeck::Sample(ReplayInput& in) {
    Deck& d = TheDeck();
    if (!d.inBattle) return;
    int64_t frame = engine::Time::frameCount - d.startFrame;
    if (d.playback)
        in = d.playback->At(frame);
    else if (d.tape)
        d.tape->Record(frame, in);
}

void ReplayDeck::PlayerPaused(bool paused) {
    Deck& d = TheDeck();
    if (!d.inBattle || !d.tape) return;
    d.tape->pauses.push_back({engine::Time::frameCount - d.startFrame, paused});
}

// Hands out one entry per call and moves on, so the caller must repeat until it gets nullopt to
// apply all that are due. An entry whose frame has passed is still delivered late, not skipped.
std::optional<bool> ReplayDeck::PauseDue() {
    Deck& d = TheDeck();
    if (!d.inBattle || !d.playback || d.nextPause >= d.playback->pauses.size()) return std::nullopt;
    const Replay::Pause& p = d.playback->pauses[d.nextPause];
    if (p.frame > engine::Time::frameCount - d.startFrame) return std::nullopt;
    ++d.nextPause;
    return p.paused;
}

void ReplayDeck::BattleDecided(const std::string& resultLine) {
    Deck& d = TheDeck();
    // A playback or an already decided battle has no tape, so a second call does not overwrite the
    // first result.
    if (!d.tape) return;
    // Frames up to this one belong to the fight even when the fighter sampled nothing in the last of them.
    int64_t end = engine::Time::frameCount - d.startFrame + 1;
    // Repeats the last input up to the deciding frame. With 100 frames sampled and the decision in
    // battle frame 101, end is 102 and Record fills frames 100 and 101. With nothing sampled,
    // At(-1) gives default input.
    if (end > d.tape->frames) d.tape->Record(end - 1, d.tape->At(d.tape->frames - 1));
    d.tape->result = resultLine;
    d.finished = std::move(d.tape);
    d.tape.reset();
}

bool ReplayDeck::recording() {
    return TheDeck().tape.has_value();
}
bool ReplayDeck::playing() {
    return TheDeck().playback.has_value();
}
const Replay* ReplayDeck::playback() {
    auto& p = TheDeck().playback;
    return p ? &*p : nullptr;
}
const Replay* ReplayDeck::last() {
    auto& p = TheDeck().finished;
    return p ? &*p : nullptr;
}
// The pointer leads into the deck's tape and must not be kept past BattleDecided, a new
// BattleStarts or Reset.
const Replay* ReplayDeck::current() {
    auto& p = TheDeck().tape;
    return p ? &*p : nullptr;
}

// Sets or, with nullopt, clears the recording to play; clock and random source change only at the
// next BattleStarts.
void ReplayDeck::StartPlayback(std::optional<Replay> replay) {
    TheDeck().playback = std::move(replay);
}

// Drops the loaded playback and the last finished replay too, so call it before StartPlayback, not
// after.
void ReplayDeck::Reset() {
    TheDeck() = Deck{};
}

} // namespace vaeloria
