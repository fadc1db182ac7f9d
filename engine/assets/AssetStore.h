#pragma once
// Every file the game reads comes through here, by a path relative to the assets root ("DataTable/ConfigAI",
// "sprites/ui/panel.svg"). Paths are checked: absolute paths and ".." segments are refused, so data can never
// point the game outside its assets. A packed archive can later stand behind the same calls.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"

namespace engine {

class AssetStore {
public:
    // Limits on what one file may make the game allocate or walk: a data file's size and nesting, any
    // other file's size. Past them the file is refused, never partly read.
    static constexpr size_t MAX_JSON_BYTES = size_t(16) << 20;
    static constexpr size_t MAX_FILE_BYTES = size_t(64) << 20;
    static constexpr size_t MAX_JSON_DEPTH = 64;

    // Folder holding the assets; the app sets it from --assets. Default: DefaultRoot().
    static void SetRoot(std::string root);
    // $VAELORIA_ASSETS, else the "assets" folder beside the executable, else <source dir>/assets (the
    // checkout a developer's build came from), else ./assets.
    static std::string DefaultRoot();
    static const std::string& Root();

    // True for a relative path without "..", empty or absolute segments.
    static bool IsSafePath(std::string_view path);
    // Full file-system path for a safe asset path; empty for an unsafe one.
    static std::string Resolve(std::string_view path);

    static bool Exists(std::string_view path);
    // File contents; nullopt (and one log line naming the path) when missing, unsafe or unreadable.
    static std::optional<std::string> ReadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path);

    // A JSON data asset. `path` may omit ".json". On a missing file or malformed JSON, logs one line naming
    // the file (and the parse position) and returns nullopt. Refused as malformed too: a file over the size
    // or nesting limit, and a number beyond the float range (the line names its JSON pointer). No exception
    // leaves these calls.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // Same, but quiet: fills `error` (file, empty JSON pointer, what went wrong) instead of logging, for
    // loaders that report their own single line. `path` may omit ".json".
    static std::optional<nlohmann::json> TryLoadJson(std::string_view path, AssetError& error);
    // The checks of TryLoadJson on text already in memory; `error.file` is left as it is.
    static std::optional<nlohmann::json> ParseJson(const std::string& text, AssetError& error);
    // "Characters/PLAYER" -> "Characters/PLAYER.json"; unchanged when it already ends in ".json".
    static std::string WithJsonExtension(std::string_view path);
};

// Deepest nesting of arrays and objects in JSON `text`, counted without parsing (brackets inside strings do
// not count), stopping early once `limit` is passed: the parser and the tree walks after it recurse, so text
// nested deeper than a caller's limit is refused before either runs.
size_t JsonNestingDepth(std::string_view text, size_t limit);

} // namespace engine
