#include "engine/prefs/PreferenceStore.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"

namespace engine {

namespace {
using nlohmann::json;

// Compact, key-sorted (nlohmann's object is a std::map) and never throwing on bad UTF-8: the canonical form
// the checksum covers.
std::string Canonical(const json& body) {
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(HEX[digest[i] >> 4]);
        out.push_back(HEX[digest[i] & 15]);
    }
    return out;
}

// The body of a file that parses, has our format and a matching checksum; nullopt otherwise, with `why` set.
std::optional<json> Verify(const std::string& text, std::string& why) {
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    auto sum = doc.find("checksum");
    if (sum == doc.end() || !sum->is_string()) {
        why = "no checksum";
        return std::nullopt;
    }
    std::string expected = sum->get<std::string>();
    doc.erase(sum);
    if (Sha256Hex(Canonical(doc)) != expected) {
        why = "checksum mismatch";
        return std::nullopt;
    }
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer() ||
        format->get<int64_t>() != PreferenceStore::FORMAT) {
        why = "unknown format";
        return std::nullopt;
    }
    for (const char* group : {"ints", "floats", "strings"}) {
        if (!doc.contains(group) || !doc[group].is_object()) {
            why = std::string("missing '") + group + "'";
            return std::nullopt;
        }
    }
    return doc;
}

bool FileVerifies(const std::string& file, std::string* bytes = nullptr) {
    std::string text, why;
    if (!FileSystem::ReadFile(file, text) || !Verify(text, why)) return false;
    if (bytes) *bytes = std::move(text);
    return true;
}

// A float the file holds that a float can carry: finite, and finite once narrowed (1e39 is not).
bool FitsFloat(const json& value) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    return std::isfinite(d) && std::isfinite(float(d));
}

std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

PreferenceStore::PreferenceStore(std::string folder, std::string fileName)
    : _folder(std::move(folder)), _fileName(std::move(fileName)) {
    // The writer thread may still be checksumming a save while the process exits; the library's own exit
    // clean-up would free what it uses under it, so the library is told to leave that to the system.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    while (_folder.size() > 1 && _folder.back() == '/')
        _folder.pop_back();
    if (_folder.empty()) _folder = ".";
    try {
        Load();
    } catch (const std::exception& e) {
        // Only an allocation failure can get here; start empty rather than take the app down.
        Log::Error(std::string("[Prefs] loading failed: ") + e.what());
        _values.clear();
    }
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    // The private default state is an empty store; no folder is named, so nothing can be read or set aside.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->_inMemory = true;
    return store;
}

PreferenceStore::~PreferenceStore() {
    if (!_writer.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(_writeLock);
        _stop = true;
    }
    _writeWake.notify_all();
    _writer.join(); // the loop writes what is pending before it stops
}

std::string PreferenceStore::path() const {
    return _folder + "/" + _fileName;
}

void PreferenceStore::SetInt(std::string_view key, int64_t value) {
    if (key.empty()) return Log::Error("[Prefs] refused SetInt with an empty key");
    _typeWarned.erase(std::string(key));
    _values.insert_or_assign(std::string(key), Value(value));
    _dirty = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (key.empty()) return Log::Error("[Prefs] refused SetFloat with an empty key");
    if (!std::isfinite(value)) {
        return Log::Error("[Prefs] refused non-finite float for '" + std::string(key) + "'");
    }
    _typeWarned.erase(std::string(key));
    _values.insert_or_assign(std::string(key), Value(value));
    _dirty = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (key.empty()) return Log::Error("[Prefs] refused SetString with an empty key");
    _typeWarned.erase(std::string(key));
    _values.insert_or_assign(std::string(key), Value(std::string(value)));
    _dirty = true;
}

void PreferenceStore::WarnWrongType(std::string_view key, const char* asked) const {
    if (_typeWarned.find(key) != _typeWarned.end()) return;
    _typeWarned.emplace(key);
    Log::Warning("[Prefs] '" + std::string(key) + "' does not hold " + asked + "; using the default");
}

int64_t PreferenceStore::GetInt(std::string_view key, int64_t fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (const int64_t* v = std::get_if<int64_t>(&it->second)) return *v;
    WarnWrongType(key, "an int");
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    WarnWrongType(key, "a float");
    return fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(fallback);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    WarnWrongType(key, "a string");
    return std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::vector<std::pair<std::string, PreferenceStore::Kind>> PreferenceStore::Entries() const {
    std::vector<std::pair<std::string, Kind>> out;
    for (const auto& [key, value] : _values)
        out.emplace_back(key, std::holds_alternative<int64_t>(value) ? Kind::INT
                              : std::holds_alternative<float>(value) ? Kind::FLOAT
                                                                     : Kind::STRING);
    return out;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _typeWarned.erase(std::string(key));
    _dirty = true;
}

void PreferenceStore::DeleteAll() {
    if (!_values.empty()) _dirty = true;
    _values.clear();
    _typeWarned.clear();
}

std::string PreferenceStore::Serialise() const {
    json body = {{"format", FORMAT},
                 {"ints", json::object()},
                 {"floats", json::object()},
                 {"strings", json::object()}};
    for (const auto& [key, value] : _values) {
        if (const int64_t* i = std::get_if<int64_t>(&value))
            body["ints"][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            body["floats"][key] = double(*f);
        else
            body["strings"][key] = std::get<std::string>(value);
    }
    body["checksum"] = Sha256Hex(Canonical(body));
    return body.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool PreferenceStore::SetAside(const std::string& file) const {
    std::string target = file + ".corrupt-" + std::to_string(Clock::LocalNow());
    std::string candidate = target;
    for (int n = 2; FileSystem::Exists(candidate); ++n)
        candidate = target + "-" + std::to_string(n);
    if (!FileSystem::Rename(file, candidate)) return false;
    Log::Warning("[Prefs] set aside unreadable '" + file + "' as '" + FileNameOf(candidate) + "'");
    return true;
}

void PreferenceStore::Load() {
    _values.clear();
    _typeWarned.clear();
    _report = {};
    _dirty = false;

    std::vector<std::string> setAside;
    int used = -1; // generation the values came from; 0 is the main file
    for (int gen = 0; gen <= BACKUP_GENERATIONS && used < 0; ++gen) {
        std::string file = gen == 0 ? path() : path() + "." + std::to_string(gen);
        if (!FileSystem::Exists(file)) continue;
        std::string text, why = "unreadable";
        std::optional<json> body;
        if (FileSystem::ReadFile(file, text)) body = Verify(text, why);
        if (!body) {
            Log::Warning("[Prefs] '" + file + "' is damaged (" + why + ")");
            // A file we could not rename stays where it is; it will not verify next time either.
            if (SetAside(file)) setAside.push_back(FileNameOf(file) + ".corrupt-*");
            continue;
        }
        used = gen;
        for (const auto& [key, value] : (*body)["ints"].items()) {
            bool fits = value.is_number_integer() &&
                        (!value.is_number_unsigned() || value.get<uint64_t>() <= uint64_t(INT64_MAX));
            if (fits) {
                _values.insert_or_assign(key, Value(value.get<int64_t>()));
            } else {
                Log::Warning("[Prefs] skipped int '" + key + "' in '" + file + "': not an int64");
            }
        }
        for (const auto& [key, value] : (*body)["floats"].items()) {
            // A number past a float's range would become infinity, which the next save cannot write.
            if (FitsFloat(value))
                _values.insert_or_assign(key, Value(float(value.get<double>())));
            else
                Log::Warning("[Prefs] skipped float '" + key + "' in '" + file + "': not a finite float");
        }
        for (const auto& [key, value] : (*body)["strings"].items()) {
            if (value.is_string())
                _values.insert_or_assign(key, Value(value.get<std::string>()));
            else
                Log::Warning("[Prefs] skipped string '" + key + "' in '" + file + "': not a string");
        }
    }
    // Scratch files of a save that never finished: the files they were meant to replace are still whole.
    for (const std::string& temp :
         {path() + FileSystem::TEMP_SUFFIX, path() + ".1" + FileSystem::TEMP_SUFFIX}) {
        if (!FileSystem::Exists(temp)) continue;
        if (std::remove(temp.c_str()) == 0)
            Log::Info("[Prefs] removed '" + FileNameOf(temp) + "' left by an unfinished save");
        else
            Log::Warning("[Prefs] could not remove '" + temp + "' left by an unfinished save");
    }

    if (used > 0) _dirty = true; // the main file is behind; the next Save brings it up to date
    if (setAside.empty() && used <= 0) return;
    _report.recovered = true;
    std::string kept;
    if (!setAside.empty()) kept = " The damaged copy was kept in the save folder.";
    if (used > 0) {
        _report.message =
            (setAside.empty() ? "Your latest settings were missing" : "Your latest settings were damaged");
        _report.message += ", so the previous save was restored." + kept;
    } else {
        _report.message = "Your saved settings could not be read and were reset to defaults." + kept;
    }
    Log::Warning("[Prefs] " + _report.message);
}

bool PreferenceStore::Save() {
    if (_inMemory) { // nothing to write to: the values are kept, as they were asked to be
        _dirty = false;
        return true;
    }
    WaitForWrites();
    try {
        if (WriteFiles(Serialise())) {
            _dirty = false;
            return true;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("[Prefs] saving failed: ") + e.what());
    }
    return false;
}

void PreferenceStore::SaveInBackground() {
    if (_inMemory) {
        _dirty = false;
        return;
    }
    std::string bytes;
    try {
        bytes = Serialise();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Prefs] saving failed: ") + e.what());
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_writeLock);
        _pending = std::move(bytes); // a record not yet written is outdated by this one
        if (!_writer.joinable()) _writer = std::thread([this] { WriterLoop(); });
    }
    _dirty = false; // a failed write sets it again through TakeWriteFailures
    _writeWake.notify_one();
}

void PreferenceStore::WriterLoop() {
    std::unique_lock<std::mutex> lock(_writeLock);
    for (;;) {
        _writeWake.wait(lock, [this] { return _pending || _stop; });
        if (!_pending) break; // stopping with nothing left to write
        std::string bytes = std::move(*_pending);
        _pending.reset();
        _writing = true;
        lock.unlock();
        bool ok = false;
        try {
            ok = WriteFiles(bytes);
        } catch (const std::exception& e) {
            Log::Error(std::string("[Prefs] saving failed: ") + e.what());
        }
        lock.lock();
        _writing = false;
        if (!ok) ++_failedWrites;
        _writeIdle.notify_all();
    }
}

void PreferenceStore::WaitForWrites() {
    std::unique_lock<std::mutex> lock(_writeLock);
    _writeIdle.wait(lock, [this] { return !_pending && !_writing; });
}

int PreferenceStore::TakeWriteFailures() {
    std::lock_guard<std::mutex> lock(_writeLock);
    int failed = std::exchange(_failedWrites, 0);
    if (failed > 0) _dirty = true;
    return failed;
}

std::optional<std::string> PreferenceStore::BackupString(int gen, std::string_view key) const {
    if (_inMemory || gen < 1 || gen > BACKUP_GENERATIONS) return std::nullopt;
    std::string text, why;
    const std::string file = path() + "." + std::to_string(gen);
    if (!FileSystem::Exists(file) || !FileSystem::ReadFile(file, text)) return std::nullopt;
    std::optional<json> body = Verify(text, why);
    if (!body) return std::nullopt;
    const json& strings = (*body)["strings"];
    auto it = strings.find(std::string(key));
    if (it == strings.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool PreferenceStore::WriteFiles(const std::string& bytes) {
    // While saves keep failing (a full disk), the first failure was logged with its cause; the retries that
    // follow every dirty frame stay quiet until one succeeds.
    std::optional<LogSilence> quiet;
    if (_failing) quiet.emplace();
    auto fail = [&](const std::string& why) {
        if (!_failing) Log::Error("[Prefs] " + why + "; the values are kept in memory and saved again later");
        _failing = true;
        return false;
    };
    if (!FileSystem::MakeDirectories(_folder)) return fail("could not create '" + _folder + "'");
    const std::string main = path();
    std::string current;
    if (FileSystem::Exists(main)) {
        if (FileVerifies(main, &current)) {
            if (current == bytes) {
                _failing = false;
                return true;
            }
            // Keep the previous good file: shift the older generations down, dropping the oldest. A damaged
            // generation is set aside rather than passed on.
            for (int gen = BACKUP_GENERATIONS - 1; gen >= 1; --gen) {
                std::string from = main + "." + std::to_string(gen);
                if (!FileSystem::Exists(from)) continue;
                if (FileVerifies(from))
                    FileSystem::Rename(from, main + "." + std::to_string(gen + 1));
                else
                    SetAside(from);
            }
            // Written, not renamed, so the main file is never missing at any point of a save. Should it fail,
            // stop here: the main file is still the good previous save and must not be replaced while it is
            // the only recent copy.
            if (!FileSystem::AtomicWriteFile(main + ".1", current))
                return fail("could not keep a backup of '" + main + "'");
        } else {
            SetAside(main);
        }
    }
    if (!FileSystem::AtomicWriteFile(main, bytes)) return fail("could not save '" + main + "'");
    if (_failing) {
        quiet.reset();
        Log::Info("[Prefs] saved '" + main + "' again after failed attempts");
    }
    _failing = false;
    return true;
}

} // namespace engine
