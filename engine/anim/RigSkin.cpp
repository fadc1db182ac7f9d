/*
 * Reads a character's look from JSON into a RigSkin and shares the result by name. Load fetches
 * the file, loads the rig it names, and hands both to FromJson, which does the strict checking.
 * The first fault ends the parse with one logged line and a null result, so a half-read skin never
 * reaches a caller or the cache. Renderers then ask Find for the look of each slot.
 */
#include "engine/anim/RigSkin.h"

#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// The map is created on first use. Its std::less<> comparator lets Load search with a string_view
// without building a string first.
std::map<std::string, std::shared_ptr<const RigSkin>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const RigSkin>, std::less<>> cache;
    return cache;
}

// `where` is a JSON pointer into the file; an empty one means the whole document and is shown as
// "/".
void Bad(std::string_view source, const std::string& where, const std::string& what) {
    Log::Error("[Anim] bad rig skin '" + std::string(source) + "' at " + (where.empty() ? "/" : where) +
               ": " + what);
}

} // namespace

// Only successes are cached, so a name that failed is read again on the next call. A cached name
// returns before any file is touched.
std::shared_ptr<const RigSkin> RigSkin::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = "Rigs/skins/" + std::string(name) + ".json";
    AssetError error;
    auto json = AssetStore::TryLoadJson(path, error);
    if (!json) {
        Log::Error("[Anim] cannot load rig skin '" + path + "': " + error.message);
        return nullptr;
    }
    // contains must come before the [] lookup, which on a non-const json would insert the absent
    // key.
    if (!json->is_object() || !json->contains("rig") || !(*json)["rig"].is_string()) {
        Bad(path, "/rig", "expected the rig's name");
        return nullptr;
    }
    std::string rigName = (*json)["rig"].get<std::string>();
    auto rig = Rig::Load(rigName);
    if (!rig) {
        Bad(path, "/rig", "rig '" + rigName + "' did not load");
        return nullptr;
    }
    auto skin = FromJson(*json, path, rig);
    // FromJson has already logged the reason, so a second line here would repeat it.
    if (!skin) return nullptr;
    // The name is filled in while the skin is still mutable; the cache and callers get it as
    // const.
    skin->name = std::string(name);
    cache.emplace(std::string(name), skin);
    return skin;
}

// Drops just the cache's references. A skin still held elsewhere lives on, and the next Load of
// its name makes a new object.
void RigSkin::ClearCache() {
    Cache().clear();
}

std::shared_ptr<RigSkin> RigSkin::FromJson(const json& json, std::string_view source,
                                           std::shared_ptr<const Rig> rig, bool checkFiles) {
    // A library call on a value of the wrong kind throws; nothing thrown may leave a loader.
    try {
        if (!rig) {
            Bad(source, "/rig", "no rig");
            return nullptr;
        }
        if (!json.is_object()) {
            Bad(source, "", "expected an object");
            return nullptr;
        }
        auto skin = std::make_shared<RigSkin>();
        skin->rig = rig;
        // Checks the top-level keys before any part is read, so a misspelt one such as "scal" is
        // refused instead of leaving the default in force. "parts" passes here and is handled
        // below.
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            if (key == "rig") continue;
            if (key == "scale") {
                // The type test comes first because get<float> throws on a value that is not a
                // number or boolean. Zero is refused, as it would flatten the body.
                if (!it->is_number() || it->get<float>() <= 0) {
                    Bad(source, "/scale", "expected a positive number");
                    return nullptr;
                }
                skin->scale = it->get<float>();
            } else if (key != "parts") {
                Bad(source, "/" + key, "unknown field '" + key + "'");
                return nullptr;
            }
        }
        auto parts = json.find("parts");
        if (parts == json.end() || !parts->is_object()) {
            Bad(source, "/parts", "expected an object of slot -> part");
            return nullptr;
        }
        for (auto it = parts->begin(); it != parts->end(); ++it) {
            const std::string& slot = it.key();
            std::string at = "/parts/" + slot;
            // A look for a slot the rig lacks would never be drawn, so it is an error here.
            if (rig->FindPart(slot) < 0) {
                Bad(source, at, "rig '" + rig->name + "' has no slot '" + slot + "'");
                return nullptr;
            }
            const auto& p = *it;
            // On a const json, [] with an absent key is undefined, so contains has to guard it.
            if (!p.is_object() || !p.contains("sprite") || !p["sprite"].is_string()) {
                Bad(source, at, "expected { \"sprite\": path, ... }");
                return nullptr;
            }
            RigSkinPart part;
            part.sprite = p["sprite"].get<std::string>();
            for (auto f = p.begin(); f != p.end(); ++f) {
                const std::string& k = f.key();
                if (k == "sprite") continue;
                if (k == "color") {
                    // FromHex writes straight into part.color; without this field the colour stays
                    // white.
                    if (!f->is_string() || !Color::FromHex(f->get<std::string>().c_str(), part.color)) {
                        Bad(source, at + "/color", "expected #RRGGBB or #RRGGBBAA");
                        return nullptr;
                    }
                } else if (k == "size") {
                    // Only the shape is checked. A pair with a zero or negative side is accepted,
                    // and RigRenderer then uses the rig part's size.
                    if (!f->is_array() || f->size() != 2 || !(*f)[0].is_number() || !(*f)[1].is_number()) {
                        Bad(source, at + "/size", "expected [width, height]");
                        return nullptr;
                    }
                    part.size = {(*f)[0].get<float>(), (*f)[1].get<float>()};
                } else if (k == "pivot") {
                    if (!f->is_array() || f->size() != 2 || !(*f)[0].is_number() || !(*f)[1].is_number()) {
                        Bad(source, at + "/pivot", "expected [x, y]");
                        return nullptr;
                    }
                    // Storing a value at all is what overrides the rig, so [0, 0] is a real pivot
                    // and not a missing one.
                    part.pivot = Vector2{(*f)[0].get<float>(), (*f)[1].get<float>()};
                } else if (k == "blend") {
                    std::string b = f->is_string() ? f->get<std::string>() : "";
                    // The match is exact, so "Additive" is refused. Leaving the field out keeps
                    // alpha.
                    if (b == "alpha")
                        part.blend = BlendMode::ALPHA;
                    else if (b == "additive")
                        part.blend = BlendMode::ADDITIVE;
                    else {
                        Bad(source, at + "/blend", "expected alpha or additive");
                        return nullptr;
                    }
                } else {
                    Bad(source, at + "/" + k, "unknown field '" + k + "'");
                    return nullptr;
                }
            }
            // With checkFiles off, a skin can be parsed without its sprites being present in the
            // asset store.
            if (checkFiles && !AssetStore::Exists(part.sprite)) {
                Bad(source, at + "/sprite", "missing sprite '" + part.sprite + "'");
                return nullptr;
            }
            skin->parts.emplace(slot, std::move(part));
        }
        // Runs last, once the given slots are known. An optional slot may be missing: Find then
        // returns null and the renderer builds no part for it.
        for (const auto& part : rig->parts)
            if (!part.optional && !skin->parts.count(part.slot)) {
                Bad(source, "/parts", "no sprite for slot '" + part.slot + "' of rig '" + rig->name + "'");
                return nullptr;
            }
        return skin;
    } catch (const nlohmann::json::exception& e) {
        // Turns a library exception into the same logged null as the other faults; the partly
        // filled skin is freed as its pointer goes out of scope.
        Bad(source, "", std::string("unreadable value: ") + e.what());
        return nullptr;
    }
}

// The key is copied because this map's default hash takes a std::string. The returned pointer
// refers into `parts`, so it is good only while the skin lives and the entry stays.
const RigSkinPart* RigSkin::Find(std::string_view slot) const {
    auto it = parts.find(std::string(slot));
    return it == parts.end() ? nullptr : &it->second;
}

} // namespace engine
