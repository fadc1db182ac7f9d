#include "engine/assets/AssetStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The whole of an open file in one read: byte-by-byte stream iteration made loading the stages, clips and
// music of a battle a large share of its start-up.
template <class Buffer> Buffer ReadAll(std::ifstream& in) {
    Buffer out;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) { // a stream that cannot tell its size: read it as it comes
        in.clear();
        in.seekg(0, std::ios::beg);
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
            out.push_back(static_cast<char>(*it));
        return out;
    }
    out.resize(size_t(size));
    in.read(reinterpret_cast<char*>(out.data()), size);
    out.resize(size_t(in.gcount()));
    return out;
}
} // namespace

namespace {
std::string& RootRef() {
    static std::string root = [] {
        if (const char* env = std::getenv("VAELORIA_ASSETS"); env && *env) return std::string(env);
#ifdef VAELORIA_SOURCE_DIR
        if (std::filesystem::is_directory(VAELORIA_SOURCE_DIR "/assets"))
            return std::string(VAELORIA_SOURCE_DIR "/assets");
#endif
        return std::string("assets");
    }();
    return root;
}
} // namespace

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
    return ReadAll<std::vector<uint8_t>>(in);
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
    std::string text = ReadAll<std::string>(in);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error.message = std::string("expected well-formed JSON: ") + e.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> AssetStore::LoadJson(std::string_view path) {
    std::string p = WithJsonExtension(path);
    auto text = ReadText(p);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("[Assets] malformed JSON in '" + p + "': " + e.what());
        return std::nullopt;
    }
}

} // namespace engine
