#pragma once
// JSON data assets decoded into plain records (tables, definitions), by path under the assets root:
//   auto ai = DataAssets::Load<ConfigAI>("DataTable/ConfigAI");              one record (a JSON object)
//   auto rows = DataAssets::Load<std::vector<SkillRow>>("DataTable/Skills");  a table (a JSON array)
// T is any kind FieldCodec.h accepts; records must be registered with RecordRegistry first. Missing keys
// keep the struct's defaults; unknown keys and wrong types are errors. A fault logs exactly one line (file,
// JSON pointer, what was expected), returns nullopt / null and is kept in LastError().
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/FieldCodec.h"

namespace engine {

class DataAssets {
public:
    template <class T> static std::optional<T> Load(std::string_view path) {
        AssetError& error = BeginLoad();
        std::optional<nlohmann::json> doc = ReadJson(path, error);
        if (!doc) return std::nullopt;
        return Decode<T>(*doc, error);
    }

    // Decodes a value already in memory; `file` names it in the error line.
    template <class T> static std::optional<T> FromJson(const nlohmann::json& j, std::string_view file) {
        AssetError& error = BeginLoad();
        error.file = std::string(file);
        return Decode<T>(j, error);
    }

    // Loaded once per path and type and shared until ClearCache(); null on a fault (not cached).
    template <class T> static std::shared_ptr<const T> LoadShared(std::string_view path) {
        std::shared_ptr<const void>& slot = CacheSlot(typeid(T), path);
        if (slot) {
            BeginLoad();
            return std::static_pointer_cast<const T>(slot);
        }
        std::optional<T> value = Load<T>(path);
        if (!value) return nullptr;
        auto shared = std::make_shared<const T>(std::move(*value));
        slot = shared;
        return shared;
    }

    static void ClearCache();
    // The fault of the most recent load; empty (IsSet() false) after a success.
    static const AssetError& LastError();

private:
    template <class T> static std::optional<T> Decode(const nlohmann::json& j, AssetError& error) {
        DecodeContext ctx(error.file, error);
        T value{};
        bool ok = false;
        try { // nothing thrown while reading the JSON (a Deserialize hook, say) may leave a loader
            ok = DecodeValue(j, value, ctx);
        } catch (const nlohmann::json::exception& e) {
            ctx.Fail(std::string("unreadable value: ") + e.what());
        }
        if (!ok) {
            Report(error);
            return std::nullopt;
        }
        return value;
    }
    static AssetError& BeginLoad();
    static std::optional<nlohmann::json> ReadJson(std::string_view path, AssetError& error);
    static void Report(const AssetError& error);
    static std::shared_ptr<const void>& CacheSlot(std::type_index type, std::string_view path);
};

} // namespace engine
