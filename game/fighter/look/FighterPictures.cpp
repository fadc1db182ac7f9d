/*
 * Composes a bust and a full-body SVG for a fighter out of the sprite files of its own rig.
 * ComposeFighterPictures builds a temporary look, poses it at the start of "Idle", gathers the
 * visible parts in draw order and measures them, then has DrawParts write them once for each of
 * two frames. For each part, DrawParts cuts out the sprite's inner markup, makes its ids distinct,
 * tints its colours and wraps it in a matrix that stands for the part's place on the rig.
 * ComposeAllFighterPictures does this for the rows of the fighter table, and WriteFighterPictures
 * stores the results that differ from the files on disk.
 */
#include "game/fighter/look/FighterPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigRenderer.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fighter/look/FighterLook.h"

namespace vaeloria {

namespace {

constexpr float BUST_PX = 150;              // side of the bust's document
constexpr float FULL_W = 420, FULL_H = 600; // the full picture's document: one shape for every fighter
constexpr float FULL_PAD = 0.04f;           // margin round the whole body, share of its height
const char* const BUST_DARK = "#0b0e1a";

// Three decimals without trailing zeros: 1.5 gives "1.5" and 2 gives "2". The point printed by
// %.3f stops the stripping, so 100 stays "100". A tiny negative such as -0.0004 would come out as
// "-0" and is turned into "0".
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", double(v));
    std::string s = b;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Channels are clamped to 0..1 and rounded, so {1, 0.5, 0} gives "#ff8000". Alpha is dropped;
// callers write opacity separately.
std::string Hex(engine::Color c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char b[8];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return b;
}

// Returns -1 for anything but a hex digit, which TintColours uses to find where a colour ends.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// One part's sprite file, split into what the picture needs.
struct PartSvg {
    float vx = 0, vy = 0, vw = 0, vh = 0; // the document's view box
    std::string inner;                    // everything inside the root element
};

// Value of a double-quoted attribute, or empty when the tag lacks it.
std::string Attribute(const std::string& tag, const std::string& name) {
    size_t at = 0;
    while ((at = tag.find(name + "=\"", at)) != std::string::npos) {
        // The name must follow a space, tab or newline, so that a search for "width" does not stop
        // at "stroke-width".
        if (at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t') {
            size_t start = at + name.size() + 2, end = tag.find('"', start);
            if (end == std::string::npos) return {};
            return tag.substr(start, end - start);
        }
        at += name.size();
    }
    return {};
}

// Takes the first "<svg" and the last "</svg>", so a nested svg element stays whole inside
// `inner`. False when either is missing or the document has no usable size.
bool ParsePartSvg(const std::string& text, PartSvg& out) {
    size_t open = text.find("<svg");
    if (open == std::string::npos) return false;
    size_t close = text.find('>', open);
    size_t end = text.rfind("</svg>");
    if (close == std::string::npos || end == std::string::npos || end < close) return false;
    std::string tag = text.substr(open, close - open);
    std::string box = Attribute(tag, "viewBox");
    if (!box.empty()) {
        // A view box may be written with commas or spaces; the stream below splits on spaces only.
        for (char& ch : box)
            if (ch == ',') ch = ' ';
        std::istringstream in(box);
        in >> out.vx >> out.vy >> out.vw >> out.vh;
    } else {
        // Without a view box the document starts at 0, 0. strtof ignores a unit after the number,
        // so "64px" reads as 64, and an absent attribute reads as 0 and fails the check below.
        out.vw = std::strtof(Attribute(tag, "width").c_str(), nullptr);
        out.vh = std::strtof(Attribute(tag, "height").c_str(), nullptr);
    }
    // Written as a negated "greater than" so that a NaN is refused too. DrawParts divides by both
    // sizes.
    if (!(out.vw > 0 && out.vh > 0)) return false;
    out.inner = text.substr(close + 1, end - close - 1);
    return true;
}

// Ids are only unique within one file: every id and every reference to one gets the part's own prefix.
std::string PrefixIds(const std::string& s, const std::string& prefix) {
    std::string out;
    out.reserve(s.size() + 64);
    for (size_t i = 0; i < s.size();) {
        auto starts = [&](const char* w) { return s.compare(i, std::strlen(w), w) == 0; };
        // The leading space or newline keeps an attribute such as data-id out. With prefix "pf0_",
        // id="a" becomes id="pf0_a" and url(#a) becomes url(#pf0_a), so the two still match.
        if (starts(" id=\"") || starts("\nid=\"")) {
            out += s.substr(i, 5) + prefix;
            i += 5;
        } else if (starts("url(#")) {
            out += "url(#" + prefix;
            i += 5;
        } else if (starts("href=\"#")) {
            out += "href=\"#" + prefix;
            i += 7;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// The skin's tint multiplies every colour of the sprite, as the renderer multiplies its pixels.
std::string TintColours(const std::string& s, engine::Color tint) {
    // White leaves the colours as they are, so the text is returned untouched.
    if (tint.r == 1 && tint.g == 1 && tint.b == 1) return s;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // A # after an opening bracket belongs to url(#...), which is a reference and not a
        // colour.
        if (s[i] == '#' && (i == 0 || s[i - 1] != '(')) {
            int n = 0;
            // Counts up to seven digits, one more than a colour needs, so that a longer run is not
            // taken for six digits and cut in the middle.
            while (i + 1 + n < s.size() && n < 7 && HexDigit(s[i + 1 + n]) >= 0)
                ++n;
            if (n == 6 || n == 3) {
                // A short digit d stands for dd, hence the 17: #f80 is 255, 136, 0. Under a tint
                // of {1, 0.5, 1} it becomes #ff4400.
                float ch[3];
                for (int k = 0; k < 3; ++k)
                    ch[k] = n == 6 ? float(HexDigit(s[i + 1 + 2 * k]) * 16 + HexDigit(s[i + 2 + 2 * k])) / 255
                                   : float(HexDigit(s[i + 1 + k]) * 17) / 255;
                out += Hex({ch[0] * tint.r, ch[1] * tint.g, ch[2] * tint.b, 1});
                i += 1 + n;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// The posed rig's parts in draw order, with where each one's sprite lands in world units.
struct PlacedPart {
    // Borrowed from the rig, so a PlacedPart must not be used once the root object is destroyed.
    const engine::SpriteRenderer* sr;
    engine::Affine2D world;
    engine::Vector2 size;
    int order;
    size_t index;
};

// The world matrices are read here, so the rig has to be posed before this call.
std::vector<PlacedPart> PlaceParts(engine::GameObject& root) {
    std::vector<PlacedPart> parts;
    auto renderers = root.GetComponentsInChildren<engine::SpriteRenderer>();
    for (size_t i = 0; i < renderers.size(); ++i) {
        engine::SpriteRenderer* sr = renderers[i];
        // The aura is a battle effect of its own, not the fighter's body.
        if (sr->sprite.empty() || sr->color.a <= 0 || sr->gameObject().name == "aura") continue;
        if (!(sr->size.x > 0 && sr->size.y > 0)) continue;
        parts.push_back({sr, sr->transform().LocalToWorld(), sr->size, sr->sortingOrder, i});
    }
    // SVG paints later elements over earlier ones, so the lowest sorting order goes first. The
    // sort is stable so that parts of equal order keep the order in which the children were found.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const PlacedPart& a, const PlacedPart& b) { return a.order < b.order; });
    return parts;
}

// A point of a part's sprite rectangle (u, v from 0 to 1, from the bottom-left) in world units.
engine::Vector2 Corner(const PlacedPart& p, float u, float v) {
    // Local coordinates are measured from the pivot: with a pivot of (0.5, 0.5) and a size of 2 by
    // 4, the corner u = v = 1 lies at (1, 2).
    engine::Vector3 local{(u - p.sr->pivot.x) * p.size.x, (v - p.sr->pivot.y) * p.size.y, 0};
    engine::Vector3 w = p.world.Apply(local);
    return {w.x, w.y};
}

// Maps world to document pixels: x is (world x - left) * pxPerUnit and y is (top - world y) *
// pxPerUnit.
struct Frame {
    float left, top, pxPerUnit; // world units; the document's y runs down from `top`
};

// The parts as SVG groups: each sprite's view box mapped onto its rectangle in the frame.
std::string DrawParts(const std::vector<PlacedPart>& parts, const Frame& f, const std::string& tag) {
    std::string out;
    int n = 0;
    for (const PlacedPart& p : parts) {
        auto text = engine::AssetStore::ReadText(p.sr->sprite);
        PartSvg svg;
        // A part that cannot be read or parsed is left out with a warning, and the rest of the
        // picture is still drawn.
        if (!text || !ParsePartSvg(*text, svg)) {
            engine::Log::Warning("[Look] picture: cannot use part sprite '" + p.sr->sprite + "'");
            continue;
        }
        const engine::Affine2D& m = p.world;
        float w = p.size.x, h = p.size.y, k = f.pxPerUnit;
        // A flip mirrors the drawing inside its own rectangle, not round the pivot. With a 64 wide
        // view box, w = 1 and pivot 0.5, document X = 0 lands at local -0.5 and X = 64 at 0.5;
        // flipped, they land at 0.5 and -0.5.
        float sx = p.sr->flipX ? -1.0f : 1.0f, sy = p.sr->flipY ? -1.0f : 1.0f;
        // Local x = lx0 + sx·X·w/vw, local y = ly0 − sy·Y·h/vh for a document point (X, Y).
        float lx0 = -p.sr->pivot.x * w + (sx > 0 ? -svg.vx : svg.vx + svg.vw) * w / svg.vw;
        float ly0 = (1 - p.sr->pivot.y) * h + (sy > 0 ? svg.vy : -(svg.vy + svg.vh)) * h / svg.vh;
        float ux = sx * w / svg.vw, uy = -sy * h / svg.vh;
        // The six numbers of an SVG matrix: x = A·X + C·Y + E, y = B·X + D·Y + F. B and D are
        // negated because the document's y runs down. For an unrotated 1 by 1 part at the world
        // origin with a centred pivot, k = 100, left = -2 and top = 3 give E = 150 and F = 250,
        // where the sprite's top-left corner lands.
        float A = k * m.a * ux, B = -k * m.b * ux, C = k * m.c * uy, D = -k * m.d * uy;
        float E = k * (m.a * lx0 + m.c * ly0 + m.tx - f.left),
              F = k * (f.top - (m.b * lx0 + m.d * ly0 + m.ty));
        // Starts with a letter that is no hex digit, so a reference never reads as a colour below.
        std::string prefix = "p" + tag + std::to_string(n++) + "_";
        out += "<g transform=\"matrix(" + Num(A) + " " + Num(B) + " " + Num(C) + " " + Num(D) + " " + Num(E) +
               " " + Num(F) + ")\"";
        // The tint's alpha goes on the group, since the hex colours written by TintColours carry
        // none.
        if (p.sr->color.a < 1) out += " opacity=\"" + Num(p.sr->color.a) + "\"";
        // Ids are prefixed before the tint runs. The other way round, a reference such as
        // href="#fade" could be read as starting a colour.
        out += ">" + TintColours(PrefixIds(svg.inner, prefix), p.sr->color) + "</g>\n";
    }
    return out;
}

engine::Color PowerColour(const std::string& configAsset) {
    // This default stands when the character's info file, its outlineColor field or a text value
    // there is missing.
    engine::Color c{0.37f, 0.83f, 1.0f, 1};
    engine::AssetError error;
    if (auto info = engine::AssetStore::TryLoadJson("CharacterInfo/" + configAsset, error))
        if (auto it = info->find("outlineColor"); it != info->end() && it->is_string())
            engine::Color::FromHex(it->get<std::string>().c_str(), c);
    return c;
}

} // namespace

FighterPictures ComposeFighterPictures(const std::string& configAsset) {
    FighterPictures out;
    // A temporary object that exists only to be posed and measured. Each way out of this function
    // destroys it, and a new return has to do the same.
    engine::GameObject* root = engine::GameObject::Create("picture_" + configAsset);
    FighterLook look = BuildFighterLook(root, configAsset);
    auto controller = look.animator.Get() ? look.animator->runtimeAnimatorController() : nullptr;
    const engine::AnimationClip* idle = controller ? controller->FindClip("Idle") : nullptr;
    // On failure both pictures are returned empty, which is what ComposeAllFighterPictures tests
    // for.
    if (!look.ok() || !idle) {
        engine::Log::Error("[Look] picture: the look of '" + configAsset + "' does not build");
        engine::Object::Destroy(root);
        return out;
    }
    // Disabled so that nothing but the Sample call below sets the pose.
    look.animator->SetEnabled(false);
    look.animator->Sample(*idle, 0);
    std::vector<PlacedPart> parts = PlaceParts(*root);

    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // Points into `parts`, which must not grow or be reordered from here on. If several parts are
    // named "face", the one drawn last is used.
    const PlacedPart* face = nullptr;
    for (const PlacedPart& p : parts) {
        // All four corners count, because on a rotated part any of them can be the outermost.
        for (auto [u, v] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}}) {
            engine::Vector2 c = Corner(p, u, v);
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        if (p.sr->gameObject().name == "face") face = &p;
    }
    if (parts.empty() || !face) {
        engine::Log::Error("[Look] picture: '" + configAsset + "' has no face to frame");
        engine::Object::Destroy(root);
        return out;
    }

    // Full: the whole body with a margin, as large as fits, standing on the bottom edge, centred across.
    float bodyW = maxX - minX, bodyH = maxY - minY, pad = FULL_PAD * bodyH;
    // The tighter direction decides the scale. A body 2 wide and 4 high has a pad of 0.16, so
    // height allows 600 / 4.32 = 138.9 pixels a unit and width 420 / 2.32 = 181; 138.9 is taken,
    // and the frame's top ends up 0.16 above the head. A body limited by its width gets the spare
    // room above it instead.
    float fullK = std::min(FULL_H / (bodyH + 2 * pad), FULL_W / (bodyW + 2 * pad));
    float frameW = FULL_W / fullK;
    Frame full{0.5f * (minX + maxX) - 0.5f * frameW, minY - pad + FULL_H / fullK, fullK};
    out.full = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(FULL_W) + "\" height=\"" +
               Num(FULL_H) + "\" viewBox=\"0 0 " + Num(FULL_W) + " " + Num(FULL_H) + "\">\n" +
               DrawParts(parts, full, "f") + "</svg>\n";

    // Bust: a square from above the hair down to the chest, centred on the face.
    engine::Vector2 faceCentre = Corner(*face, 0.5f, 0.5f);
    // Only the upright part of the face's height vector counts, so a tilted face measures less;
    // fabs covers one that is upside down.
    float faceH = std::fabs(face->world.ApplyVector({0, face->size.y}).y);
    float side = 2.6f * faceH;
    // The top sits just above the highest part, but no further from the face than the second
    // limit. With a face 1 unit high the side is 2.6 and that limit is 1.592 above the face's
    // centre, so taller hair is cropped and does not push the face down.
    float top = std::min(maxY + 0.04f * side, faceCentre.y + 0.5f * faceH + 0.42f * side);
    Frame bust{faceCentre.x - side * 0.5f, top, BUST_PX / side};
    engine::Color glow = PowerColour(configAsset);
    // The backdrop's id "bg" cannot clash with a part's, since DrawParts gives those a prefix
    // starting with "p".
    std::string s = Num(BUST_PX), c = Num(BUST_PX * 0.5f);
    out.bust = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
               "\" viewBox=\"0 0 " + s + " " + s + "\">\n<defs><radialGradient id=\"bg\" cx=\"" + c +
               "\" cy=\"" + Num(BUST_PX * 0.4f) + "\" r=\"" + Num(BUST_PX * 0.64f) +
               "\" gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"" + Hex(glow) +
               "\" stop-opacity=\"0.95\"/><stop offset=\"0.55\" stop-color=\"" +
               Hex({glow.r * 0.55f, glow.g * 0.55f, glow.b * 0.55f, 1}) +
               "\"/><stop offset=\"1\" stop-color=\"" + BUST_DARK +
               "\"/></radialGradient></defs>\n<rect width=\"" + s + "\" height=\"" + s +
               "\" fill=\"url(#bg)\"/>\n" + DrawParts(parts, bust, "b") + "</svg>\n";
    // Comes after the last DrawParts, which still reads the renderers through the parts.
    engine::Object::Destroy(root);
    return out;
}

std::vector<PictureFile> ComposeAllFighterPictures() {
    std::vector<PictureFile> files;
    engine::AssetError error;
    // The avatar names exist only in this table, so without it there is no roster to fall back on
    // and the list stays empty.
    auto table = engine::AssetStore::TryLoadJson("DataTable/ConfigWarrior", error);
    if (!table || !table->contains("records") || !(*table)["records"].is_array()) {
        engine::Log::Error("[Look] picture: the fighter table cannot be read");
        return files;
    }
    for (const auto& row : (*table)["records"]) {
        if (!row.is_object() || !row.contains("avatar") || !row.contains("config_asset")) continue;
        // The types are tested first because the conversion to std::string below throws on a value
        // that is not text.
        if (!row["avatar"].is_string() || !row["config_asset"].is_string()) continue;
        std::string avatar = row["avatar"], asset = row["config_asset"];
        // The avatar name becomes part of a path that is later written to, so a row whose name
        // fails IsSafePath is skipped.
        if (!engine::AssetStore::IsSafePath(avatar)) continue;
        FighterPictures p = ComposeFighterPictures(asset);
        // The reason is already logged by then; one fighter that does not build does not stop the
        // others.
        if (p.bust.empty()) continue;
        files.push_back({"sprites/avatars/" + avatar + ".svg", std::move(p.bust)});
        files.push_back({"sprites/avatars/full/" + avatar + ".svg", std::move(p.full)});
    }
    return files;
}

// Returns the process exit code: 1 when nothing could be composed or a file could not be written,
// else 0.
int WriteFighterPictures() {
    std::vector<PictureFile> files = ComposeAllFighterPictures();
    if (files.empty()) return 1;
    int changed = 0;
    for (const PictureFile& f : files) {
        // A file whose text is already the same is not rewritten, so a second run over unchanged
        // sprites reports 0 changed files.
        if (engine::AssetStore::Exists(f.path))
            if (auto old = engine::AssetStore::ReadText(f.path); old && *old == f.svg) continue;
        std::filesystem::path full = engine::AssetStore::Resolve(f.path);
        // An error from creating the folder is not looked at here; the stream then fails to open
        // and the check after the write reports it.
        std::error_code ec;
        std::filesystem::create_directories(full.parent_path(), ec);
        // Binary mode keeps the bytes exactly as composed, which the comparison above depends on
        // at the next run.
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out << f.svg;
        // Also true when the file could not be opened. The run stops here, and files written
        // before this one stay changed.
        if (!out) {
            std::fprintf(stderr, "vaeloria: cannot write %s\n", full.string().c_str());
            return 1;
        }
        ++changed;
    }
    std::printf("fighter pictures: %d of %d files changed\n", changed, int(files.size()));
    return 0;
}

} // namespace vaeloria
