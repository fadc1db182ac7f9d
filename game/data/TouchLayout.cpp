/*
 * Turns the player's control placement into JSON text in the preferences and back, and does the
 * geometry that tests it against a canvas. Load reads the text through FromJson, which lays the
 * entries over Default, and then asks Fits; a failure in either gives the default layout. Store
 * and Reset change the preference first and raise Changed afterwards, so a listener that calls
 * Load sees the new state. CanvasRect and KeepOnScreen use the same conversion from
 * corner-relative centres to canvas coordinates.
 */
#include "game/data/TouchLayout.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace vaeloria {

namespace {
// Thumb-sized targets in an arc round the attack button, every one of them under the band the fighters
// stand in (the camera keeps the bodies above 0.43 of the height: 464 units), and the whole cluster narrower
// than the space a 4:3 screen leaves beside the stick. The push button shares the combo button's place: one
// belongs to a beam contest, the other to the moment after a combo.
constexpr TouchLayoutControl DEFAULTS[TouchLayout::CONTROL_COUNT] = {
    {TouchLayout::STICK, "stick_base.svg", true, 300, {280, 280}},
    {"ATK", "btn_attack.svg", false, 230, {-215, 190}},
    {"KI", "btn_ki.svg", false, 165, {-470, 150}},
    {"TELEPORT", "btn_teleport.svg", false, 165, {-385, 378}},
    {"BLOCK", "btn_block.svg", false, 165, {-105, 380}},
    {"CHARGE", "btn_charge.svg", false, 150, {-690, 105}},
    {"SPECIAL", "btn_special.svg", false, 150, {-640, 330}},
    {"COMBO", "btn_combo.svg", false, 150, {-880, 120}},
    {"TRANSFORM_POWER", "btn_transform.svg", false, 150, {-860, 330}},
    {"PUSH_KI", "btn_push.svg", false, 200, {-900, 160}},
};

// Far beyond any screen: a number this large is a damaged value, not a place.
constexpr float MAX_COORDINATE = 100000.0f;
} // namespace

// The index is not checked here, so size must stay within 0 to 2; FromJson rejects other values
// before storing them. A base of 230 at size 2 gives 287.5 units.
float TouchLayoutControl::side() const {
    return baseSize * TouchLayout::SIZE_SCALES[size];
}

engine::Rect TouchLayoutControl::CanvasRect(engine::Vector2 canvasSize) const {
    float s = side();
    // Right-hand controls carry a negative x. On a canvas 1920 wide, ATK at -215 has its centre at
    // 1705, and its 230-unit square runs from 1590 to 1820.
    float cx = fromLeft ? centre.x : canvasSize.x + centre.x;
    return {cx - s / 2, centre.y - s / 2, s, s};
}

void TouchLayoutControl::KeepOnScreen(engine::Vector2 canvasSize) {
    float half = side() / 2;
    float minX = half, maxX = canvasSize.x - half;
    // Limits the stick's centre, not its edge: at most 768 on a canvas 1920 wide. Fits tests the
    // same limit.
    if (fromLeft) maxX = std::min(maxX, canvasSize.x * TouchLayout::STICK_ZONE);
    float cx = fromLeft ? centre.x : canvasSize.x + centre.x;
    // The inner max keeps the range from turning upside down when the canvas is narrower than the
    // control; the centre then rests at half its side, flush with the left edge.
    cx = engine::Mathf::Clamp(cx, minX, std::max(minX, maxX));
    // Back to the corner-relative form. A 230-unit button pushed to 1900 on a 1920 canvas is held
    // at 1805 and kept as -115.
    centre.x = fromLeft ? cx : cx - canvasSize.x;
    centre.y = engine::Mathf::Clamp(centre.y, half, std::max(half, canvasSize.y - half));
}

TouchLayout TouchLayout::Default() {
    TouchLayout l;
    // The table names no size or opacity, so the struct's own initial values apply: the middle
    // size, fully opaque.
    for (int i = 0; i < CONTROL_COUNT; ++i)
        l.controls[i] = DEFAULTS[i];
    return l;
}

TouchLayoutControl* TouchLayout::Find(std::string_view name) {
    for (TouchLayoutControl& c : controls)
        if (name == c.name) return &c;
    return nullptr;
}

const TouchLayoutControl* TouchLayout::Find(std::string_view name) const {
    // Shares one search between both overloads. The other one writes nothing, and the result is a
    // pointer to const again on return.
    return const_cast<TouchLayout*>(this)->Find(name);
}

std::string TouchLayout::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Only the name and what a player can change are written. Icon, corner and base size come from
    // the default table when the text is read.
    for (const TouchLayoutControl& c : controls)
        list.push_back({{"name", c.name},
                        {"x", std::round(c.centre.x)},
                        {"y", std::round(c.centre.y)},
                        {"size", c.size},
                        {"opacity", std::round(c.opacity * 100) / 100}});
    nlohmann::ordered_json out = {{"version", VERSION}, {"controls", list}};
    return out.dump();
}

std::optional<TouchLayout> TouchLayout::FromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<TouchLayout> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || *version != VERSION)
        return fail("not a version " + std::to_string(VERSION) + " layout");
    auto list = j.find("controls");
    if (list == j.end() || !list->is_array()) return fail("no list of controls");
    // Entries change this local copy only, so a failure halfway through the list hands nothing
    // half-read to the caller.
    TouchLayout layout = Default();
    for (const nlohmann::json& e : *list) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
            return fail("a control without a name");
        std::string name = e["name"].get<std::string>();
        TouchLayoutControl* c = layout.Find(name);
        // Skipped before its other fields are looked at, so an unknown control with odd values
        // does not reject the rest.
        if (!c) continue; // a control this game does not have
        for (const char* key : {"x", "y", "opacity"})
            if (!e.contains(key) || !e[key].is_number()) return fail(name + " has no number '" + key + "'");
        if (!e.contains("size") || !e["size"].is_number_integer()) return fail(name + " has no whole 'size'");
        float x = e["x"].get<float>(), y = e["y"].get<float>(), opacity = e["opacity"].get<float>();
        int size = e["size"].get<int>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > MAX_COORDINATE ||
            std::fabs(y) > MAX_COORDINATE)
            return fail(name + " has a damaged position");
        if (size < 0 || size >= int(SIZE_SCALES.size()))
            return fail(name + " has size " + std::to_string(size));
        // Written as a negated range so that a NaN would fail as well.
        if (!(opacity >= MIN_OPACITY && opacity <= 1.0f)) return fail(name + " has opacity out of range");
        // Reached once the whole entry has passed. If a name is listed twice, the later entry
        // wins.
        c->centre = {x, y};
        c->size = size;
        c->opacity = opacity;
    }
    return layout;
}

bool TouchLayout::Fits(engine::Vector2 canvasSize, std::string* error) const {
    for (const TouchLayoutControl& c : controls) {
        engine::Rect r = c.CanvasRect(canvasSize);
        // Touching an edge exactly still counts as fitting.
        if (r.x < 0 || r.y < 0 || r.x + r.width > canvasSize.x || r.y + r.height > canvasSize.y) {
            if (error) *error = std::string(c.name) + " lies off the screen";
            return false;
        }
        if (c.fromLeft && c.centre.x > canvasSize.x * STICK_ZONE) {
            if (error) *error = "the stick rests outside the left part of the screen";
            return false;
        }
    }
    return true;
}

TouchLayout TouchLayout::Load(engine::Vector2 canvasSize) {
    if (!engine::PlayerPrefs::HasKey(PREF_KEY)) return Default();
    std::string why;
    std::optional<TouchLayout> stored = FromJson(engine::PlayerPrefs::GetString(PREF_KEY), &why);
    // Fits runs only on text that parsed, so the reason logged below comes from whichever step
    // failed. The stored text is left in place and may still fit a larger canvas later.
    if (stored && stored->Fits(canvasSize, &why)) return *stored;
    engine::Log::Warning("[TouchLayout] the stored layout is unusable (" + why + "); using the default");
    return Default();
}

void TouchLayout::Store() const {
    engine::PlayerPrefs::SetString(PREF_KEY, ToJson());
    Changed().Invoke();
}

void TouchLayout::Reset() {
    engine::PlayerPrefs::DeleteKey(PREF_KEY);
    Changed().Invoke();
}

engine::Event<>& TouchLayout::Changed() {
    // Built on first use and shared by the whole program, so listeners and raisers meet at the
    // same event.
    static engine::Event<> changed;
    return changed;
}

} // namespace vaeloria
