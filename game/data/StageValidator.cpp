/*
 * Decides whether a stage template can host a fight, working on the parsed JSON alone. The checks
 * run from the outside in: the file and its root tag, the MapInfo component, the move and camera
 * limits, the camera numbers, then the spawn points and the ground, which are both measured
 * against the move limits. The first check that fails ends the run with one line in the error
 * text, headed by the file name. The helpers treat absent or mistyped values as missing, and they
 * sum positions from the root's children down, so everything is compared in the root's own
 * coordinates.
 */
#include "game/data/StageValidator.h"

#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetStore.h"

namespace vaeloria {

namespace {
using nlohmann::json;

// Default stream formatting gives up to six significant digits without trailing zeros: 5 prints as
// "5", 12.5 as "12.5". Two limits that differ only beyond that print alike.
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A string field, or `fallback` when absent or not a string (json's value() would throw on a number).
std::string StringOr(const json& obj, const char* key, const std::string& fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// An absent field and one that is not a number look the same to the caller, which supplies its own
// default.
std::optional<double> Number(const json& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// Root-relative position of the object a ref names ("" is the root itself), by summing local positions.
std::optional<std::pair<double, double>> RefPosition(const json& root, const json& ref) {
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) return std::nullopt;
    std::string path = ref["ref"].get<std::string>();
    double x = 0, y = 0;
    const json* node = &root;
    size_t begin = 0;
    // Takes one name of the path per turn: "A/B" finds A among the root's children, then B among
    // A's. An empty path skips the loop and gives (0, 0). The bound keeps substr in range after a
    // trailing slash, where the last name is empty.
    while (!path.empty() && begin <= path.size()) {
        size_t end = path.find('/', begin);
        std::string name = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        const json* next = nullptr;
        if (auto c = node->find("children"); c != node->end() && c->is_array())
            for (const json& child : *c)
                if (child.is_object() && StringOr(child, "name", "GameObject") == name) {
                    // Among siblings with the same name the first one wins; a child without a name
                    // answers to "GameObject".
                    next = &child;
                    break;
                }
        if (!next) return std::nullopt;
        node = next;
        // A node without a usable position adds nothing, so it sits at its parent's origin. With A
        // at (2, 1) and B at (3, -1), "A/B" ends at (5, 0).
        if (auto t = node->find("transform"); t != node->end() && t->is_object())
            if (auto p = t->find("position"); p != t->end() && p->is_array() && p->size() >= 2 &&
                                              (*p)[0].is_number() && (*p)[1].is_number()) {
                x += (*p)[0].get<double>();
                y += (*p)[1].get<double>();
            }
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return std::make_pair(x, y);
}

// True when some object under the root, tagged "MAP", carries a box collider that spans [left, right]
// across: the ground that blasts and beams end on. Positions are summed down the tree (no rotation or scale
// on stage pieces).
bool HasGround(const json& node, double x, double y, double left, double right, int depth = 0) {
    if (depth > 64) return false; // the loader refuses deeper trees; never recurse without a bound
    auto c = node.find("children");
    if (c == node.end() || !c->is_array()) return false;
    for (const json& child : *c) {
        if (!child.is_object()) continue;
        // Each child starts from its parent's sum, so siblings do not affect each other.
        double cx = x, cy = y;
        if (auto t = child.find("transform"); t != child.end() && t->is_object())
            if (auto p = t->find("position"); p != t->end() && p->is_array() && p->size() >= 2 &&
                                              (*p)[0].is_number() && (*p)[1].is_number()) {
                cx += (*p)[0].get<double>();
                cy += (*p)[1].get<double>();
            }
        // The tag only decides whether this object's own colliders count; its children are
        // searched either way.
        if (StringOr(child, "tag", "") == "MAP")
            if (auto comps = child.find("components"); comps != child.end() && comps->is_array())
                for (const json& comp : *comps) {
                    if (!comp.is_object() || StringOr(comp, "type", "") != "BoxCollider2D") continue;
                    // Static, so the reference below can bind to it without a copy and stays valid
                    // when the component has no fields.
                    static const json empty = json::object();
                    const json& f =
                        comp.contains("fields") && comp["fields"].is_object() ? comp["fields"] : empty;
                    // A pair is taken whole or not at all: if either number is missing or
                    // mistyped, both fall back, giving a 1 by 1 box with no offset.
                    auto pair = [&](const char* key, double fx, double fy) {
                        auto it = f.find(key);
                        if (it == f.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() ||
                            !(*it)[1].is_number())
                            return std::make_pair(fx, fy);
                        return std::make_pair((*it)[0].get<double>(), (*it)[1].get<double>());
                    };
                    const auto size = pair("size", 1, 1);
                    const auto offset = pair("offset", 0, 0);
                    const double mid = cx + offset.first;
                    // One collider has to cover the whole width; two that meet in the middle do
                    // not add up. An object at x 1 with offset -1 and width 20 spans -10 to 10,
                    // which covers limits of -9 to 9. A box without height never counts.
                    if (size.second > 0 && mid - size.first / 2 <= left && mid + size.first / 2 >= right)
                        return true;
                }
        if (HasGround(child, cx, cy, left, right, depth + 1)) return true;
    }
    return false;
}
} // namespace

bool ValidateStageTemplate(std::string_view path, std::string& error) {
    // A library call on a value of the wrong kind throws; nothing thrown may leave a loader.
    try {
        const std::string file = engine::AssetStore::WithJsonExtension(path);
        auto fail = [&](const std::string& what) {
            error = file + ": " + what;
            return false;
        };
        engine::AssetError loadError;
        std::optional<json> doc = engine::AssetStore::TryLoadJson(path, loadError);
        // Passes on the loader's own message, with a general one when it gave none.
        if (!doc) return fail(loadError.message.empty() ? "cannot be read" : loadError.message);
        if (!doc->is_object()) return fail("is not a template object");
        if (StringOr(*doc, "tag", "") != "MAP") return fail("the stage root is not tagged \"MAP\"");
        const json* fields = nullptr;
        if (auto comps = doc->find("components"); comps != doc->end() && comps->is_array())
            for (const json& c : *comps)
                if (c.is_object() && StringOr(c, "type", "") == "MapInfo") {
                    static const json empty = json::object();
                    // Points into the loaded document or at the static empty object, so the
                    // document must outlive it. Only the first MapInfo is read.
                    fields = c.contains("fields") && c["fields"].is_object() ? &c["fields"] : &empty;
                    break;
                }
        if (!fields) return fail("the stage root has no MapInfo");

        // A missing limit reads as 0. With no limits at all, left and right are both 0 and the
        // next check refuses the stage, since equal limits fail too.
        auto value = [&](const char* key) { return Number(*fields, key).value_or(0.0); };
        const double left = value("limitMoveleft"), right = value("limitMoveRight");
        const double bottom = value("limitMoveBottom"), top = value("limitMoveTop");
        if (left >= right)
            return fail("MapInfo limits cannot hold a fighter: limitMoveleft " + Num(left) +
                        " >= limitMoveRight " + Num(right));
        if (bottom >= top)
            return fail("MapInfo limits cannot hold a fighter: limitMoveBottom " + Num(bottom) +
                        " >= limitMoveTop " + Num(top));
        // Strict in both directions, so a camera area without width or height is refused, as is
        // one whose four limits are all absent.
        if (value("cameraLimitLeft") >= value("cameraLimitRight") ||
            value("cameraLimitBottom") >= value("cameraLimitTop"))
            return fail("MapInfo camera limits are not a rectangle");
        // The camera divides by its view size and field of view: zero or negative ones leave it nothing to
        // show.
        const struct {
            // The fallback stands in for an absent field; min itself is refused and max itself is
            // accepted.
            const char* key;
            double fallback, min, max;
        } camera[] = {{"zoomInOrthographicSize", 5, 0, 1000},
                      {"zoomOutOrthographicSize", 8, 0, 1000},
                      {"zoomInFov", 40, 0, 179},
                      {"zoomOutFov", 60, 0, 179},
                      {"cameraDepth", 10, 0, 100000}};
        for (const auto& k : camera) {
            const double v = Number(*fields, k.key).value_or(k.fallback);
            // For zoomInFov, 0 and 180 fail while 179 passes. The negated form would refuse a NaN
            // as well, which v <= min would let through.
            if (!(v > k.min) || v > k.max)
                return fail(std::string("MapInfo ") + k.key + " " + Num(v) + " must be above " + Num(k.min) +
                            " and at most " + Num(k.max));
        }
        for (const char* key : {"p1SpawmPoint", "p2SpawmPoint"}) {
            // A missing field and a reference that leads nowhere get separate messages, so the
            // stage's author knows which to mend.
            auto it = fields->find(key);
            if (it == fields->end()) return fail(std::string("MapInfo has no ") + key);
            auto at = RefPosition(*doc, *it);
            if (!at) return fail(std::string("MapInfo ") + key + " names no object of the stage");
            // A spawn point exactly on a limit is accepted: with limits -9 and 9, x 9 passes and
            // 9.5 fails.
            if (at->first < left || at->first > right || at->second < bottom || at->second > top)
                return fail(std::string("MapInfo ") + key + " (" + Num(at->first) + ", " + Num(at->second) +
                            ") is outside the move limits");
        }
        // The search begins with the root's children at (0, 0), so the root's own position and
        // colliders are not counted, in line with how the spawn points were resolved.
        if (!HasGround(*doc, 0, 0, left, right))
            return fail("no ground: no object tagged \"MAP\" with a box collider spans the move limits " +
                        Num(left) + " to " + Num(right));
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = engine::AssetStore::WithJsonExtension(path) + ": " + e.what();
        return false;
    }
}

} // namespace vaeloria
