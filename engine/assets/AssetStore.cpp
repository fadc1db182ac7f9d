#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The whole of an open file in one read: byte-by-byte stream iteration made loading the stages, clips and
// music of a battle a large share of its start-up.
// Returns false when the file is larger than `cap` (nothing is allocated for it then).
template <class Buffer> bool ReadAll(std::ifstream& in, size_t cap, Buffer& out) {
    out.clear();
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) { // a stream that cannot tell its size: read it as it comes
        in.clear();
        in.seekg(0, std::ios::beg);
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
            if (out.size() >= cap) return false;
            out.push_back(static_cast<char>(*it));
        }
        return true;
    }
    if (uint64_t(size) > cap) return false;
    out.resize(size_t(size));
    in.read(reinterpret_cast<char*>(out.data()), size);
    out.resize(size_t(in.gcount()));
    return true;
}

std::string PointerSegment(const std::string& key) {
    std::string out = "/";
    for (char c : key)
        out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

// Where the parser is, as a JSON pointer, kept up to date from its callback events, so a number that
// overflows can be named by its place in the file.
class PathTracker {
public:
    bool Event(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start:
            _frames.push_back({false, 0, {}});
            break;
        case E::array_start:
            _frames.push_back({true, 0, {}});
            break;
        case E::key:
            if (!_frames.empty() && parsed.is_string()) _frames.back().key = parsed.get<std::string>();
            break;
        case E::object_end:
        case E::array_end:
            if (!_frames.empty()) _frames.pop_back();
            Advance();
            break;
        case E::value:
            Advance();
            break;
        }
        return true;
    }
    std::string Pointer() const {
        std::string out;
        for (const Frame& f : _frames)
            out += f.array ? "/" + std::to_string(f.index) : PointerSegment(f.key);
        return out;
    }

private:
    struct Frame {
        bool array;
        size_t index;
        std::string key;
    };
    void Advance() {
        if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
    }
    std::vector<Frame> _frames;
};

// The first number the game cannot hold: every number an asset gives lands in a float or an int, and a
// double beyond the float range makes that conversion undefined. Recursion is bounded by JsonNestingDepth.
bool FindOutOfRangeNumber(const nlohmann::json& j, std::string& pointer) {
    if (j.is_number_float()) {
        double v = j.get<double>();
        return !std::isfinite(v) || std::fabs(v) > double(FLT_MAX);
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (FindOutOfRangeNumber(*it, pointer)) {
                pointer = PointerSegment(it.key()) + pointer;
                return true;
            }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            if (FindOutOfRangeNumber(j[i], pointer)) {
                pointer = "/" + std::to_string(i) + pointer;
                return true;
            }
    }
    return false;
}
} // namespace

namespace {
std::string& RootRef() {
    static std::string root = AssetStore::DefaultRoot();
    return root;
}
} // namespace

std::string AssetStore::DefaultRoot() {
    if (const char* env = std::getenv("VAELORIA_ASSETS"); env && *env) return std::string(env);
    std::error_code ec;
    // An installed or unpacked game keeps its data beside the program.
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "assets";
        SDL_free(base);
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
#ifdef VAELORIA_SOURCE_DIR
    // A developer's build runs from the build folder, next to no data: the checkout it was built from.
    if (std::filesystem::is_directory(VAELORIA_SOURCE_DIR "/assets", ec))
        return std::string(VAELORIA_SOURCE_DIR "/assets");
#endif
    return std::string("assets");
}

void AssetStore::SetRoot(std::string root) {
    RootRef() = std::move(root);
}
const std::string& AssetStore::Root() {
    return RootRef();
}

bool AssetStore::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string AssetStore::Resolve(std::string_view path) {
    if (!IsSafePath(path)) return {};
    return Root() + "/" + std::string(path);
}

bool AssetStore::Exists(std::string_view path) {
    std::string full = Resolve(path);
    std::error_code ec;
    return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

std::optional<std::vector<uint8_t>> AssetStore::ReadBytes(std::string_view path) {
    std::string full = Resolve(path);
    if (full.empty()) {
        Log::Error("[Assets] refused unsafe asset path '" + std::string(path) + "'");
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        Log::Error("[Assets] missing asset '" + std::string(path) + "' (looked in " + full + ")");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    if (!ReadAll(in, MAX_FILE_BYTES, bytes)) {
        Log::Error("[Assets] refused asset '" + std::string(path) + "': larger than " +
                   std::to_string(MAX_FILE_BYTES >> 20) + " MiB");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> AssetStore::ReadText(std::string_view path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string AssetStore::WithJsonExtension(std::string_view path) {
    std::string p(path);
    if (p.size() < 5 || p.compare(p.size() - 5, 5, ".json") != 0) p += ".json";
    return p;
}

std::optional<nlohmann::json> AssetStore::TryLoadJson(std::string_view path, AssetError& error) {
    std::string p = WithJsonExtension(path);
    error = AssetError{p, "", ""};
    if (!IsSafePath(p)) {
        error.message = "expected a relative asset path without \"..\" (refused an unsafe path)";
        return std::nullopt;
    }
    std::string full = Resolve(p);
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(full, ec)) in.open(full, std::ios::binary);
    if (!in.is_open() || !in) {
        error.message = "expected the file to exist (looked in " + full + ")";
        return std::nullopt;
    }
    std::string text;
    if (!ReadAll(in, MAX_JSON_BYTES, text)) {
        error.message = "expected a data file of at most " + std::to_string(MAX_JSON_BYTES >> 20) + " MiB";
        return std::nullopt;
    }
    return ParseJson(text, error);
}

std::optional<nlohmann::json> AssetStore::ParseJson(const std::string& text, AssetError& error) {
    error.jsonPath.clear();
    error.message.clear();
    if (JsonNestingDepth(text, MAX_JSON_DEPTH) > MAX_JSON_DEPTH) {
        error.message =
            "expected arrays and objects nested at most " + std::to_string(MAX_JSON_DEPTH) + " deep";
        return std::nullopt;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error.message = std::string("expected well-formed JSON: ") + e.what();
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) { // a number too large for a double, and the like
        // Read again, following the parser's place, to name the value (only on this rare fault).
        PathTracker where;
        try {
            const nlohmann::json again =
                nlohmann::json::parse(text, [&where](int, nlohmann::json::parse_event_t ev,
                                                     nlohmann::json& v) { return where.Event(ev, v); });
            (void)again; // it throws where the first read did; only the place it reached is wanted
        } catch (const nlohmann::json::exception&) {
        }
        error.jsonPath = where.Pointer();
        error.message = std::string("expected a number a double can hold: ") + e.what();
        return std::nullopt;
    }
    std::string pointer;
    if (FindOutOfRangeNumber(doc, pointer)) {
        error.jsonPath = pointer;
        error.message = "expected a number within the float range (at most 3.4e38 either way)";
        return std::nullopt;
    }
    return doc;
}

std::optional<nlohmann::json> AssetStore::LoadJson(std::string_view path) {
    AssetError error;
    std::optional<nlohmann::json> doc = TryLoadJson(path, error);
    if (!doc) Log::Error("[Assets] " + error.ToString());
    return doc;
}

size_t JsonNestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

} // namespace engine
