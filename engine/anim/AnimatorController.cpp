/*
 * Turns JSON into sets of animation clips and shares one object per controller name. Load looks in
 * the cache first and on a miss reads the file and hands the JSON to FromJson, where a Reader
 * walks it from the controller down to clips, tracks and keys. At a fault the Reader records the
 * place and the reason, the failure is passed straight up, and FromJson turns it into one log line
 * and a null result. Finished clips enter through AddClip, which files them under their name hash;
 * lookups and the default clip go through that same hash table.
 */
#include "engine/anim/AnimatorController.h"

#include <initializer_list>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// The map is built on the first call, so a Load during static initialisation finds it ready.
// std::less<> lets find take a string_view without building a std::string. There is no lock here,
// so callers on several threads must do their own locking.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

// Reads one controller file, stopping at the first fault; `where` is the JSON pointer of the value at fault.
struct Reader {
    // Both strings mean something only after a method has failed. An empty `where` is the JSON
    // pointer of the document root.
    std::string where;
    std::string problem;

    // Returns false so that a check can record its fault and leave in one statement, `return
    // Fail(...)`. A later call would overwrite the first fault, so callers must return as soon as
    // they see a failure.
    bool Fail(std::string at, std::string what) {
        where = std::move(at);
        problem = std::move(what);
        return false;
    }

    // Runs first on each object, so the field readers below can rely on having an object. Refusing
    // unknown keys turns a misspelt optional field such as "lop" into an error instead of a
    // silently used default.
    bool CheckFields(const json& obj, const std::string& at, std::initializer_list<const char*> allowed) {
        if (!obj.is_object()) return Fail(at, "expected an object");
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* a : allowed)
                known = known || it.key() == a;
            if (!known) return Fail(at + "/" + it.key(), "unknown field '" + it.key() + "'");
        }
        return true;
    }

    // A missing field is reported at the enclosing object, since it has no pointer of its own; a
    // wrong type is reported at the field itself. `out` is written only on success.
    bool Number(const json& obj, const std::string& at, const char* field, float& out) {
        auto it = obj.find(field);
        if (it == obj.end()) return Fail(at, std::string("missing field '") + field + "'");
        if (!it->is_number()) return Fail(at + "/" + field, "expected a number");
        out = it->get<float>();
        return true;
    }

    bool String(const json& obj, const std::string& at, const char* field, std::string& out) {
        auto it = obj.find(field);
        if (it == obj.end()) return Fail(at, std::string("missing field '") + field + "'");
        if (!it->is_string()) return Fail(at + "/" + field, "expected a string");
        out = it->get<std::string>();
        return true;
    }

    // Optional array field: absent is an empty array.
    const json* Array(const json& obj, const std::string& at, const char* field, bool& ok) {
        // A null result has two meanings, told apart by `ok`: true for an absent field, false for
        // a value that is no array. Callers must test `ok` before they treat null as empty.
        ok = true;
        auto it = obj.find(field);
        if (it == obj.end()) return nullptr;
        if (!it->is_array()) ok = Fail(at + "/" + field, "expected an array");
        return ok ? &*it : nullptr;
    }

    // Common checks of a key [time, ...]: an array of `minSize..maxSize` values, time increasing and in
    // range.
    bool KeyTime(const json& key, const std::string& at, size_t minSize, size_t maxSize, float length,
                 float previous, bool first, float& time) {
        // The size test comes before key[0], which must not be read from an empty array. With
        // minSize 2, callers may read key[1] once this has returned true.
        if (!key.is_array() || key.size() < minSize || key.size() > maxSize || !key[0].is_number())
            return Fail(at, minSize == maxSize ? "expected [time, value]"
                                               : "expected [time, value, interpolation]");
        // The time is narrowed to float before it is compared, as the clip length was, so a key
        // written with the same number as the length passes. Both ends are allowed: in a clip of
        // length 0.5, keys at 0 and 0.5 are accepted.
        time = key[0].get<float>();
        if (time < 0.0f || time > length)
            return Fail(at + "/0", "key time " + std::to_string(time) + " is outside the clip (0.." +
                                       std::to_string(length) + ")");
        // Equal times are refused too, so two neighbouring keys have a time span above zero
        // between them. After a key at 0.2, another at 0.2 fails and one at 0.25 passes.
        // `previous` is ignored for the first key, which may therefore sit at 0.
        if (!first && time <= previous)
            return Fail(at + "/0", "key time " + std::to_string(time) + " is not after the previous key (" +
                                       std::to_string(previous) + ")");
        return true;
    }

    // Fills `out` as it goes, so after a failure it holds a partial curve. That does no harm
    // because the clip around it is then dropped as well.
    bool Curve(const json& j, const std::string& at, float length, TransformCurve& out) {
        if (!CheckFields(j, at, {"path", "property", "keys"})) return false;
        if (!String(j, at, "path", out.path)) return false;
        std::string prop;
        if (!String(j, at, "property", prop)) return false;
        // A property added here must also be named in the error text below, which lists the
        // accepted words by hand.
        static const std::pair<const char*, CurveProperty> PROPS[] = {{"x", CurveProperty::X},
                                                                      {"y", CurveProperty::Y},
                                                                      {"rotation", CurveProperty::ROTATION},
                                                                      {"scaleX", CurveProperty::SCALE_X},
                                                                      {"scaleY", CurveProperty::SCALE_Y}};
        bool found = false;
        for (auto& [n, p] : PROPS)
            if (prop == n) out.property = p, found = true;
        if (!found)
            return Fail(at + "/property", "unknown property '" + prop + "' (x, y, rotation, scaleX, scaleY)");
        bool ok;
        const json* keys = Array(j, at, "keys", ok);
        if (!ok) return false;
        // An absent and an empty "keys" are the same fault, so a curve that gets through has at
        // least one key.
        if (!keys || keys->empty()) return Fail(at, "a curve needs at least one key");
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            std::string kat = at + "/keys/" + std::to_string(i);
            Keyframe key;
            // The test on `i` keeps back() from being called on an empty vector. From the second
            // key on, back() is the key just stored, which makes the times strictly increasing
            // over the whole curve.
            if (!KeyTime(k, kat, 2, 3, length, i ? out.curve.keys.back().time : 0, i == 0, key.time))
                return false;
            if (!k[1].is_number()) return Fail(kat + "/1", "expected a number");
            key.value = k[1].get<float>();
            // A key of two values keeps the interpolation that Keyframe starts with.
            if (k.size() == 3) {
                // The type is tested before get, which would throw for a number or null and lose
                // the exact pointer to the value.
                std::string interp = k[2].is_string() ? k[2].get<std::string>() : "";
                if (interp == "linear")
                    key.interpolation = Interpolation::LINEAR;
                else if (interp == "step")
                    key.interpolation = Interpolation::STEP;
                else if (interp == "smooth")
                    key.interpolation = Interpolation::SMOOTH;
                else
                    return Fail(kat + "/2", "unknown interpolation (linear, step, smooth)");
            }
            out.curve.keys.push_back(key);
        }
        return true;
    }

    // Works like Curve, but a key has exactly two values and the second must be a JSON boolean; 0
    // and 1 are refused.
    bool Active(const json& j, const std::string& at, float length, ActiveTrack& out) {
        if (!CheckFields(j, at, {"path", "keys"})) return false;
        if (!String(j, at, "path", out.path)) return false;
        bool ok;
        const json* keys = Array(j, at, "keys", ok);
        if (!ok) return false;
        if (!keys || keys->empty()) return Fail(at, "an active track needs at least one key");
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            std::string kat = at + "/keys/" + std::to_string(i);
            ActiveKey key;
            if (!KeyTime(k, kat, 2, 2, length, i ? out.keys.back().time : 0, i == 0, key.time)) return false;
            if (!k[1].is_boolean()) return Fail(kat + "/1", "expected true or false");
            key.active = k[1].get<bool>();
            out.keys.push_back(key);
        }
        return true;
    }

    bool Sprite(const json& j, const std::string& at, float length, SpriteTrack& out) {
        if (!CheckFields(j, at, {"path", "keys"})) return false;
        if (!String(j, at, "path", out.path)) return false;
        bool ok;
        const json* keys = Array(j, at, "keys", ok);
        if (!ok) return false;
        if (!keys || keys->empty()) return Fail(at, "a sprite track needs at least one key");
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            std::string kat = at + "/keys/" + std::to_string(i);
            SpriteKey key;
            if (!KeyTime(k, kat, 2, 2, length, i ? out.keys.back().time : 0, i == 0, key.time)) return false;
            if (!k[1].is_string()) return Fail(kat + "/1", "expected a sprite path");
            // Only the type is checked. Whether the sprite exists is not looked up here, so a
            // wrong path still parses.
            key.sprite = k[1].get<std::string>();
            out.keys.push_back(std::move(key));
        }
        return true;
    }

    bool Event(const json& j, const std::string& at, float length, AnimationEvent& out) {
        if (!CheckFields(j, at, {"time", "function", "arg"})) return false;
        if (!Number(j, at, "time", out.time)) return false;
        // Each event is checked against the clip length alone, so events may be listed in any
        // order and may share a time.
        if (out.time < 0.0f || out.time > length)
            return Fail(at + "/time", "event time " + std::to_string(out.time) + " is outside the clip");
        if (!String(j, at, "function", out.functionName)) return false;
        if (out.functionName.empty()) return Fail(at + "/function", "empty function name");
        if (auto it = j.find("arg"); it != j.end()) {
            // The integer test must come first, because is_number is also true for integers. So 2
            // is stored as an int and 2.0 as a float; with the tests swapped, both would become
            // floats.
            if (it->is_number_integer())
                out.arg = it->get<int>();
            else if (it->is_number())
                out.arg = it->get<float>();
            else if (it->is_string())
                out.arg = it->get<std::string>();
            else
                return Fail(at + "/arg", "expected an integer, a number or a string");
        }
        return true;
    }

    // Reads the length before the tracks, since each key and event time is checked against it.
    bool Clip(const json& j, const std::string& at, AnimationClip& out) {
        if (!CheckFields(j, at, {"name", "length", "loop", "curves", "active", "sprites", "events"}))
            return false;
        if (!String(j, at, "name", out.name)) return false;
        if (out.name.empty()) return Fail(at + "/name", "empty clip name");
        if (!Number(j, at, "length", out.length)) return false;
        // Written as a negated comparison so that NaN, which a json value built in code can hold,
        // is refused along with zero and negative lengths.
        if (!(out.length > 0.0f)) return Fail(at + "/length", "clip length must be > 0 seconds");
        if (auto it = j.find("loop"); it != j.end()) {
            if (!it->is_boolean()) return Fail(at + "/loop", "expected true or false");
            out.loop = it->get<bool>();
        }
        bool ok;
        // The new element is created in place and filled through the reference from emplace_back.
        // The reference stays valid because Curve does not touch `out.curves`; the three loops
        // below work the same way.
        if (const json* a = Array(j, at, "curves", ok)) {
            for (size_t i = 0; i < a->size(); ++i)
                if (!Curve((*a)[i], at + "/curves/" + std::to_string(i), out.length,
                           out.curves.emplace_back()))
                    return false;
        }
        // Needed because a "curves" value of the wrong type skips the block above just as an
        // absent one does. Without this test the next Array call would reset `ok` and hide the
        // fault.
        if (!ok) return false;
        if (const json* a = Array(j, at, "active", ok)) {
            for (size_t i = 0; i < a->size(); ++i)
                if (!Active((*a)[i], at + "/active/" + std::to_string(i), out.length,
                            out.activeTracks.emplace_back()))
                    return false;
        }
        if (!ok) return false;
        if (const json* a = Array(j, at, "sprites", ok)) {
            for (size_t i = 0; i < a->size(); ++i)
                if (!Sprite((*a)[i], at + "/sprites/" + std::to_string(i), out.length,
                            out.spriteTracks.emplace_back()))
                    return false;
        }
        if (!ok) return false;
        if (const json* a = Array(j, at, "events", ok)) {
            for (size_t i = 0; i < a->size(); ++i)
                if (!Event((*a)[i], at + "/events/" + std::to_string(i), out.length,
                           out.events.emplace_back()))
                    return false;
        }
        return ok;
    }

    // Expects an empty `out`: clips already in it would count as duplicates and could hold the
    // default.
    bool Controller(const json& j, AnimatorController& out) {
        if (!CheckFields(j, "", {"defaultClip", "clips"})) return false;
        bool ok;
        const json* clips = Array(j, "", "clips", ok);
        if (!ok) return false;
        if (!clips || clips->empty()) return Fail("/clips", "a controller needs at least one clip");
        for (size_t i = 0; i < clips->size(); ++i) {
            std::string at = "/clips/" + std::to_string(i);
            AnimationClip clip;
            if (!Clip((*clips)[i], at, clip)) return false;
            // Must come before AddClip, which would quietly replace the earlier clip. The lookup
            // goes by hash, so two different names with the same hash are refused here too.
            if (out.FindClip(clip.name)) return Fail(at + "/name", "duplicate clip name '" + clip.name + "'");
            out.AddClip(std::move(clip));
        }
        // Comes after the clips because SetDefaultClip accepts only a clip that has been added.
        // When the field is absent, the first clip stays the default, as AddClip set it.
        if (auto it = j.find("defaultClip"); it != j.end()) {
            if (!it->is_string()) return Fail("/defaultClip", "expected a clip name");
            if (!out.SetDefaultClip(it->get<std::string>()))
                return Fail("/defaultClip", "no clip named '" + it->get<std::string>() + "'");
        }
        return true;
    }
};

} // namespace

// Parses into a fresh controller and returns it only when the whole document passed, so callers
// never see a half-filled one. `name` is left unset; Load fills it in.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, std::string_view source) {
    // A library call on a value of the wrong kind throws; nothing thrown may leave a loader.
    try {
        auto controller = std::make_shared<AnimatorController>();
        Reader reader;
        if (!reader.Controller(j, *controller)) {
            Log::Error("[Anim] bad animator controller '" + std::string(source) + "' at " +
                       (reader.where.empty() ? std::string("/") : reader.where) + ": " + reader.problem);
            return nullptr;
        }
        return controller;
    } catch (const nlohmann::json::exception& e) {
        // The library's message is all there is to report here, as the Reader records no pointer
        // when a call throws.
        Log::Error("[Anim] bad animator controller '" + std::string(source) + "': " + e.what());
        return nullptr;
    }
}

// A failed load leaves no cache entry, so the next call for that name reads the file again and
// logs again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view controllerName) {
    auto& cache = Cache();
    if (auto it = cache.find(controllerName); it != cache.end()) return it->second;
    std::string path = "Animator/" + std::string(controllerName);
    auto j = AssetStore::LoadJson(path); // logs the missing or malformed file itself
    if (!j) return nullptr;
    // The path went to LoadJson without its extension; ".json" is added here for the error line.
    auto controller = FromJson(*j, path + ".json");
    if (!controller) return nullptr;
    // Set while the pointer is still non-const. From the cache the controller is handed out as
    // const and shared, so it must be complete by then.
    controller->name = std::string(controllerName);
    cache.emplace(std::string(controllerName), controller);
    return controller;
}

// The next Load of a name builds a new object, so pointers taken before and after this call differ
// even if the file is unchanged.
void AnimatorController::ClearCache() {
    Cache().clear();
}

void AnimatorController::AddClip(AnimationClip clip) {
    clip.Prepare();
    int hash = clip.nameHash();
    // Must run before the clip is stored, while an empty list still marks it as the first.
    if (_clips.empty()) _defaultHash = hash;
    // Replacing assigns into the existing object, so its address, its index and a default pointing
    // at it stay valid. Anyone holding a pointer from FindClip sees the new contents at once.
    if (auto it = _byHash.find(hash); it != _byHash.end()) {
        *_clips[it->second] = std::move(clip);
        return;
    }
    // The size before push_back is the index the clip is about to get: with two clips stored, the
    // third is filed under 2. Swapping these two lines would make the index one too high.
    _byHash.emplace(hash, _clips.size());
    _clips.push_back(std::make_unique<AnimationClip>(std::move(clip)));
}

bool AnimatorController::SetDefaultClip(std::string_view clipName) {
    const AnimationClip* clip = FindClip(clipName);
    if (!clip) return false;
    // Keeps the hash rather than a pointer; defaultClip() looks it up on each call.
    _defaultHash = clip->nameHash();
    return true;
}

// Stored indices stay correct because clips are only added or replaced in place, never removed or
// reordered. Code that removes a clip would have to rebuild `_byHash`.
const AnimationClip* AnimatorController::FindClip(int nameHash) const {
    auto it = _byHash.find(nameHash);
    return it == _byHash.end() ? nullptr : _clips[it->second].get();
}

// Relies on StringToHash giving the same value as the clip's own nameHash(), under which AddClip
// filed it.
const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    return FindClip(Animator::StringToHash(clipName));
}

} // namespace engine
