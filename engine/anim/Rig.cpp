/*
 * Loads rigs from JSON, caches them by name and checks animation clips against them. Load goes to
 * FromJson on a cache miss; its helpers throw a RigFault at the first bad value, and FromJson
 * catches it, logs one line and returns null. Bones are read first because parts, boxes and later
 * bones refer to them by name and are stored with an index. PathOf follows those indices upwards
 * to build object paths, and CheckClips compares the paths used by a controller's clips with the
 * full set of them.
 */
#include "engine/anim/Rig.h"

#include <initializer_list>
#include <map>
#include <unordered_set>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Built on first use; std::less<> allows a lookup by string_view without making a string. Access
// is not locked.
std::map<std::string, std::shared_ptr<const Rig>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Rig>, std::less<>> cache;
    return cache;
}

// A fault in the file: the JSON pointer of the value and what is wrong with it. Thrown only inside the
// loader and caught there, so nothing escapes into the frame loop.
struct RigFault {
    // An empty `where` stands for the document root and is logged as "/".
    std::string where, what;
};

// Called on each object before its fields are read, so the helpers below can assume an object.
void CheckFields(const json& obj, const std::string& at, std::initializer_list<const char*> allowed) {
    if (!obj.is_object()) throw RigFault{at, "expected an object"};
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* a : allowed)
            known = known || it.key() == a;
        if (!known) throw RigFault{at + "/" + it.key(), "unknown field '" + it.key() + "'"};
    }
}

std::string RequiredString(const json& obj, const std::string& at, const char* field) {
    auto it = obj.find(field);
    if (it == obj.end()) throw RigFault{at, std::string("missing field '") + field + "'"};
    // The type is tested before get, which throws on anything but a string. Empty names are
    // refused because names become the parts of "/"-separated object paths.
    if (!it->is_string() || it->get<std::string>().empty())
        throw RigFault{at + "/" + field, "expected a non-empty string"};
    return it->get<std::string>();
}

// Only an absent field gives the fallback; null or an array of another size is a fault. The size
// is tested before the elements are read.
Vector2 OptionalVector(const json& obj, const std::string& at, const char* field, Vector2 fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw RigFault{at + "/" + field, "expected [x, y]"};
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float OptionalNumber(const json& obj, const std::string& at, const char* field, float fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) throw RigFault{at + "/" + field, "expected a number"};
    return it->get<float>();
}

// A draw order: a whole number well inside int, so the cast below is always defined.
int OptionalOrder(const json& obj, const std::string& at) {
    // Float holds each whole number in this range exactly. The cast below drops a fraction towards
    // zero, so 13.7 becomes 13 and -13.7 becomes -13.
    float v = OptionalNumber(obj, at, "order", 0.0f);
    if (v < -100000.0f || v > 100000.0f)
        throw RigFault{at + "/order", "expected an order from -100000 to 100000"};
    return int(v);
}

bool OptionalBool(const json& obj, const std::string& at, const char* field, bool fallback) {
    auto it = obj.find(field);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) throw RigFault{at + "/" + field, "expected true or false"};
    return it->get<bool>();
}

// Returns a reference into `obj`, so the document must outlive the use of the result.
const json& RequiredArray(const json& obj, const std::string& at, const char* field) {
    auto it = obj.find(field);
    if (it == obj.end()) throw RigFault{at, std::string("missing field '") + field + "'"};
    if (!it->is_array()) throw RigFault{at + "/" + field, "expected an array"};
    return *it;
}

// Searches the bones stored so far. While bones are being read, that means those listed earlier;
// for parts and boxes it means all of them.
int BoneRef(const Rig& rig, const json& obj, const std::string& at, const char* field) {
    std::string name = RequiredString(obj, at, field);
    int bone = rig.FindBone(name);
    if (bone < 0) throw RigFault{at + "/" + field, "unknown bone '" + name + "'"};
    return bone;
}

} // namespace

// Returns the shared copy if there is one. A failed load is not cached, so the next call tries the
// file again.
std::shared_ptr<const Rig> Rig::Load(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = "Rigs/" + std::string(name) + ".json";
    AssetError error;
    auto json = AssetStore::TryLoadJson(path, error);
    if (!json) {
        // TryLoadJson reports through `error`, so a missing or malformed file is logged here;
        // faults in the content are logged by FromJson.
        Log::Error("[Anim] cannot load rig '" + path + "': " + error.message);
        return nullptr;
    }
    auto rig = FromJson(*json, path);
    if (!rig) return nullptr;
    // The name has to be set before the rig is shared, because the cache and the callers get it as
    // const.
    rig->name = std::string(name);
    cache.emplace(std::string(name), rig);
    return rig;
}

// Rigs still held elsewhere live on through their shared_ptr; the next Load reads the file anew.
void Rig::ClearCache() {
    Cache().clear();
}

// Fills a new rig and drops it at the first fault, so a partly read rig never gets out. The
// helpers throw, so calls to them must stay inside the try block.
std::shared_ptr<Rig> Rig::FromJson(const json& json, std::string_view source) {
    auto rig = std::make_shared<Rig>();
    try {
        CheckFields(json, "", {"bones", "parts", "boxes"});
        const auto& bones = RequiredArray(json, "", "bones");
        if (bones.empty()) throw RigFault{"/bones", "a rig needs at least one bone"};
        std::unordered_set<std::string> names; // bones, parts and boxes share the object namespace
        // insert reports false for a name already in the set, so the fault points at the second
        // use. PathOf relies on this: it searches bones, parts and boxes by name alone and takes
        // the first match.
        auto claim = [&](const std::string& n, const std::string& at) {
            if (!names.insert(n).second) throw RigFault{at, "name '" + n + "' is used twice"};
        };
        for (size_t i = 0; i < bones.size(); ++i) {
            std::string at = "/bones/" + std::to_string(i);
            const auto& b = bones[i];
            CheckFields(b, at, {"name", "parent", "position", "rotation", "scale", "order"});
            RigBone bone;
            bone.name = RequiredString(b, at, "name");
            claim(bone.name, at + "/name");
            // The first bone keeps parent -1, and the other bones must name one. This leaves a
            // single tree with bone 0 at the top.
            if (i == 0) {
                if (b.contains("parent"))
                    throw RigFault{at + "/parent", "the first bone is the top: no parent"};
            } else {
                bone.parent = BoneRef(*rig, b, at, "parent"); // parents first, so this also refuses cycles
            }
            bone.position = OptionalVector(b, at, "position", {});
            bone.rotation = OptionalNumber(b, at, "rotation", 0.0f);
            bone.scale = OptionalVector(b, at, "scale", {1, 1});
            bone.order = OptionalOrder(b, at);
            // Stored only after its parent was looked up, so a bone naming itself is refused as
            // unknown. Each parent index is therefore lower than the bone's own, which is what
            // ends the walk in BonePath.
            rig->bones.push_back(std::move(bone));
        }
        // "parts" may be left out, which gives a rig without any; if it is there, it must be an
        // array.
        if (json.contains("parts")) {
            const auto& parts = RequiredArray(json, "", "parts");
            for (size_t i = 0; i < parts.size(); ++i) {
                std::string at = "/parts/" + std::to_string(i);
                const auto& p = parts[i];
                CheckFields(p, at, {"slot", "bone", "size", "pivot", "offset", "order", "optional"});
                RigPart part;
                part.slot = RequiredString(p, at, "slot");
                claim(part.slot, at + "/slot");
                part.bone = BoneRef(*rig, p, at, "bone");
                part.size = OptionalVector(p, at, "size", {1, 1});
                // Both sides must be above zero, so [0.7, 0] is refused as well as a negative
                // size.
                if (part.size.x <= 0 || part.size.y <= 0) throw RigFault{at + "/size", "sizes are positive"};
                part.pivot = OptionalVector(p, at, "pivot", {0.5f, 0.5f});
                part.offset = OptionalVector(p, at, "offset", {});
                part.order = OptionalOrder(p, at);
                part.optional = OptionalBool(p, at, "optional", false);
                rig->parts.push_back(std::move(part));
            }
        }
        // Boxes take their names from the same set as bones and parts, so a box cannot reuse a
        // part's slot name.
        if (json.contains("boxes")) {
            const auto& boxes = RequiredArray(json, "", "boxes");
            for (size_t i = 0; i < boxes.size(); ++i) {
                std::string at = "/boxes/" + std::to_string(i);
                const auto& b = boxes[i];
                CheckFields(b, at, {"name", "bone", "size", "offset", "active"});
                RigBox box;
                box.name = RequiredString(b, at, "name");
                claim(box.name, at + "/name");
                box.bone = BoneRef(*rig, b, at, "bone");
                box.size = OptionalVector(b, at, "size", {1, 1});
                if (box.size.x <= 0 || box.size.y <= 0) throw RigFault{at + "/size", "sizes are positive"};
                box.offset = OptionalVector(b, at, "offset", {});
                box.active = OptionalBool(b, at, "active", false);
                rig->boxes.push_back(std::move(box));
            }
        }
    } catch (const nlohmann::json::exception& e) { // nothing thrown may leave a loader
        // A library exception has no pointer to the value, so this line gives only the source and
        // the library's text.
        Log::Error("[Anim] bad rig '" + std::string(source) + "': " + e.what());
        return nullptr;
    } catch (const RigFault& fault) {
        Log::Error("[Anim] bad rig '" + std::string(source) + "' at " +
                   (fault.where.empty() ? "/" : fault.where) + ": " + fault.what);
        return nullptr;
    }
    return rig;
}

// A linear search with exact, case-sensitive comparison. The result can be used directly as an
// index into `bones`, once -1 has been ruled out.
int Rig::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

int Rig::FindPart(std::string_view slot) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].slot == slot) return int(i);
    return -1;
}

int Rig::FindBox(std::string_view boxName) const {
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].name == boxName) return int(i);
    return -1;
}

// Walks from the bone to the top and puts each parent's name in front: for "hips" under "body" the
// path goes from "hips" to "body/hips". `bone` must be a valid index, as it is not checked. A rig
// put together in code must also list parents first, or the loop might not end.
std::string Rig::BonePath(int bone) const {
    std::string path = bones[bone].name;
    for (int p = bones[bone].parent; p >= 0; p = bones[p].parent)
        path = bones[p].name + "/" + path;
    return path;
}

// A part or box is a child of its bone, so its own name is added to the bone's path: box
// "atk_hand_r" on a bone with path "body/hand_r" gives "body/hand_r/atk_hand_r".
std::string Rig::PathOf(std::string_view nodeName) const {
    if (int b = FindBone(nodeName); b >= 0) return BonePath(b);
    if (int p = FindPart(nodeName); p >= 0) return BonePath(parts[p].bone) + "/" + parts[p].slot;
    if (int x = FindBox(nodeName); x >= 0) return BonePath(boxes[x].bone) + "/" + boxes[x].name;
    return {};
}

// Collects all the faults instead of stopping at the first, so one run shows everything there is
// to correct in a controller.
bool Rig::CheckClips(const AnimatorController& controller, std::string_view source,
                     const std::vector<std::string>& handlers, std::vector<std::string>& errors) const {
    // `errors` may already hold lines from other checks, so the result compares sizes instead of
    // testing for an empty list.
    size_t before = errors.size();
    // The empty path is accepted from the start: it names the rig's owner, which is not a node and
    // so is not added by the loops below.
    std::unordered_set<std::string> paths{""};
    for (const auto& b : bones)
        paths.insert(PathOf(b.name));
    for (const auto& p : parts)
        paths.insert(PathOf(p.slot));
    for (const auto& x : boxes)
        paths.insert(PathOf(x.name));
    std::unordered_set<std::string> known(handlers.begin(), handlers.end());
    auto where = [&](const AnimationClip& clip) {
        return std::string(source) + ": clip '" + clip.name + "' ";
    };
    for (const auto& clipPtr : controller.clips()) {
        const AnimationClip& clip = *clipPtr;
        // Starts empty for each clip, so a bad path is reported once per clip that uses it. Three
        // curves for x, y and rotation on the same wrong path give one line.
        std::unordered_set<std::string> reported;
        auto check = [&](const std::string& path, const char* what) {
            // The path is put into `reported` only if it is unknown, and insert gives false the
            // second time. The set is shared by the three track kinds, so a path reported for a
            // curve is not repeated for an active track.
            if (!paths.count(path) && reported.insert(path).second)
                errors.push_back(where(clip) + what + " path '" + path + "' is not a node of rig '" + name +
                                 "'");
        };
        for (const auto& c : clip.curves)
            check(c.path, "curve");
        for (const auto& t : clip.activeTracks)
            check(t.path, "active track");
        for (const auto& t : clip.spriteTracks)
            check(t.path, "sprite track");
        // The "()" prefix keeps event names apart from paths in the shared set. Without it, a
        // wrong path "Hit" would suppress the report of an unhandled event "Hit".
        for (const auto& e : clip.events)
            if (!known.count(e.functionName) && reported.insert("()" + e.functionName).second)
                errors.push_back(where(clip) + "event '" + e.functionName + "' has no handler");
    }
    return errors.size() == before;
}

} // namespace engine
