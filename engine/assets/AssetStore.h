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
    // Folder holding the assets (default: $VAELORIA_ASSETS, else <source dir>/assets, else ./assets).
    static void SetRoot(std::string root);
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
    // the file (and the parse position) and returns nullopt.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // Same, but quiet: fills `error` (file, empty JSON pointer, what went wrong) instead of logging, for
    // loaders that report their own single line. `path` may omit ".json".
    static std::optional<nlohmann::json> TryLoadJson(std::string_view path, AssetError& error);
    // "Characters/PLAYER" -> "Characters/PLAYER.json"; unchanged when it already ends in ".json".
    static std::string WithJsonExtension(std::string_view path);
};

} // namespace engine
