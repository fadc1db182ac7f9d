/*
 * Turns JSON template files into trees of game objects in two stages. Reading comes first: Parser
 * checks a file, copies in the templates it refers to and caches the result as a Node tree.
 * Building then creates the objects from that tree, decodes the stored JSON into live components
 * and, once the whole tree exists, resolves the paths between its objects. Instantiate runs both
 * stages, Preload only the first. Both use one shared state that holds the cached trees and the
 * last error, which they clear on entry.
 */
#include "engine/assets/Templates.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DecodeContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using nlohmann::json;

// Where a field value was written, when it came from an override in another file.
struct FieldSource {
    std::string file;
    std::string objectPath; // JSON pointer of the object holding the key
};

// One component as read. `fields` stays raw JSON that has passed FieldSet::Check and is decoded
// afresh for each instance. `overridden` maps a field key to the place of the override that
// supplied it, so a fault met while building is reported there and not in `file`.
struct ComponentSpec {
    const ComponentType* type = nullptr;
    bool enabled = true;
    json fields = json::object();
    std::string file;
    std::string fieldsPath; // JSON pointer of "fields" in `file`
    std::map<std::string, FieldSource> overridden;
};

// A checked node. Referenced templates are copied in (with overrides applied), so building never reads files.
struct Node {
    // For a reference this stays the referenced file, because ParseReference copies the whole
    // node.
    std::string file;
    bool templateRoot = false; // refs below are relative to this node
    std::string name = "GameObject";
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    Vector3 position;
    float rotation = 0.0f;
    Vector3 scale = Vector3::one();
    std::vector<ComponentSpec> components;
    std::vector<Node> children;
    size_t count = 1;  // nodes in this subtree, this one included
    size_t height = 1; // levels in this subtree
};

// Limits on one built tree, nested templates included: a few templates that each refer to the next many
// times would otherwise multiply into millions of objects, and a deep tree into a deep recursion.
constexpr size_t MAX_TREE_NODES = 20000;
constexpr size_t MAX_TREE_HEIGHT = 128;

// Adds up the direct children only, so their own totals must be final first; ParseNode sees to
// that by measuring on its way out. Children with counts 1 and 3 and heights 1 and 2 give count 1
// + 1 + 3 = 5 and height 3.
void Measure(Node& n) {
    n.count = 1;
    n.height = 1;
    for (Node& c : n.children) {
        n.count += c.count;
        n.height = std::max(n.height, c.height + 1);
    }
}

// The cache holds only templates that read without a fault, so a failed file is tried again at the
// next request. Its trees are const because later builds and references all start from the same
// one.
struct TemplateState {
    std::unordered_map<std::string, std::shared_ptr<const Node>> cache;
    AssetError lastError;
};
TemplateState& State() {
    static TemplateState state;
    return state;
}

// The default name of a template's root: "ui/Button.json" loses its folder, then the last 5 of the
// 11 characters left, giving "Button". A file called just ".json" keeps its name.
std::string Stem(const std::string& file) {
    size_t slash = file.rfind('/');
    std::string s = slash == std::string::npos ? file : file.substr(slash + 1);
    if (s.size() > 5 && s.ends_with(".json")) s.resize(s.size() - 5);
    return s;
}

std::string Join(const std::vector<std::string>& items, std::string_view sep) {
    std::string out;
    for (const auto& s : items)
        out += (out.empty() ? "" : std::string(sep)) + s;
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Reading and checking
// ---------------------------------------------------------------------------------------------------------
class Parser {
public:
    explicit Parser(AssetError& error) : _error(error) {}

    // `from` is the place that referred to `file` (null for the template asked for).
    std::shared_ptr<const Node> Load(const std::string& file, DecodeContext* from) {
        // A cached tree is returned without looking at the disk, so an edited file shows only
        // after ClearCache.
        auto& cache = State().cache;
        if (auto it = cache.find(file); it != cache.end()) return it->second;
        // Files on the stack are still being read and not cached yet, so meeting one again means a
        // loop. If a.json refers to b.json and that back to a.json, the message shows a.json ->
        // b.json -> a.json. `from` is not null here, since the stack is empty for the template
        // asked for.
        if (std::find(_stack.begin(), _stack.end(), file) != _stack.end()) {
            std::vector<std::string> loop(std::find(_stack.begin(), _stack.end(), file), _stack.end());
            loop.push_back(file);
            from->Fail("expected no template loop (" + Join(loop, " -> ") + ")");
            return nullptr;
        }
        // Tested before reading so that the fault is placed at the reference, where the wrong path
        // is written.
        if (from && AssetStore::IsSafePath(file) && !AssetStore::Exists(file)) {
            from->Fail("expected an existing template (no " + AssetStore::Resolve(file) + ")");
            return nullptr;
        }
        AssetError readError;
        std::optional<json> doc = AssetStore::TryLoadJson(file, readError);
        if (!doc) {
            if (!_error.IsSet()) _error = readError;
            return nullptr;
        }
        _stack.push_back(file);
        auto node = std::make_shared<Node>();
        DecodeContext ctx(file, _error);
        // Each file counts its levels from zero, so whether a template is accepted and cached does
        // not depend on how deep its first reference sits. The referring node adds the nested
        // height to its own depth afterwards.
        const size_t depth = _depth;
        _depth = 0;
        bool ok = ParseNode(*doc, ctx, *node, Stem(file));
        _depth = depth;
        _stack.pop_back();
        if (!ok) return nullptr;
        // Copies made by ParseReference carry this mark along, which is how BuildNode sees where a
        // nested template begins.
        node->templateRoot = true;
        cache[file] = node;
        return node;
    }

private:
    bool ParseNode(const json& j, DecodeContext& ctx, Node& out, const std::string& defaultName) {
        // Restores the depth on every way out, early returns and JSON exceptions included.
        struct Level {
            size_t& depth;
            explicit Level(size_t& d) : depth(++d) {}
            ~Level() { --depth; }
        } level(_depth);
        // Checked before descending, to bound the recursion within one file.
        if (_depth > MAX_TREE_HEIGHT)
            return ctx.Fail("expected nodes nested at most " + std::to_string(MAX_TREE_HEIGHT) + " deep");
        bool ok = ParseNodeBody(j, ctx, out, defaultName);
        if (!ok) return false;
        Measure(out);
        // Catches height that came in with a copied template. At depth 100 a nested tree of height
        // 29 ends at level 128 and passes; one of height 30 ends at 129 and fails.
        if (_depth + out.height - 1 > MAX_TREE_HEIGHT)
            return ctx.Fail("expected nodes nested at most " + std::to_string(MAX_TREE_HEIGHT) +
                            " deep, nested templates included");
        if (out.count > MAX_TREE_NODES)
            return ctx.Fail("expected at most " + std::to_string(MAX_TREE_NODES) +
                            " objects in one tree, nested templates included");
        return true;
    }

    bool ParseNodeBody(const json& j, DecodeContext& ctx, Node& out, const std::string& defaultName) {
        if (!j.is_object()) return ctx.Expected("an object (a template node)", j);
        // A reference is read by other rules: beside "template" only "overrides" is accepted, so
        // it cannot add children or components.
        if (j.contains("template")) return ParseReference(j, ctx, out);
        out.file = ctx.file();
        out.name = defaultName;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            DecodeContext::Scope at(ctx, key);
            bool ok = true;
            // The optional tells whether the key was recognised, the bool inside it whether the
            // value decoded; a recognised but bad value must not fall through to "unknown key".
            if (auto plain = ParseNodeField(key, *it, ctx, out))
                ok = *plain;
            else if (key == "components") {
                if (!it->is_array()) return ctx.Expected("an array of components", *it);
                out.components.resize(it->size());
                for (size_t i = 0; ok && i < it->size(); ++i) {
                    DecodeContext::Scope item(ctx, i);
                    ok = ParseComponent((*it)[i], ctx, out.components[i]);
                }
            } else if (key == "children") {
                if (!it->is_array()) return ctx.Expected("an array of nodes", *it);
                out.children.resize(it->size());
                // Starts at 1 for this node. With two children of 10000 nodes the sum goes 10001,
                // then 20001, and fails there without reading a third.
                size_t nodes = 1;
                for (size_t i = 0; ok && i < it->size(); ++i) {
                    DecodeContext::Scope item(ctx, i);
                    ok = ParseNode((*it)[i], ctx, out.children[i], "GameObject");
                    nodes += ok ? out.children[i].count : 0;
                    if (ok && nodes > MAX_TREE_NODES) // stop before copying in any more
                        return ctx.Fail("expected at most " + std::to_string(MAX_TREE_NODES) +
                                        " objects in one tree, nested templates included");
                }
            } else {
                return ctx.Fail("unknown key \"" + key +
                                "\" (expected name, active, tag, layer, transform, components, children)");
            }
            if (!ok) return false;
        }
        return true;
    }

    // The node fields a template and an override of it both set; nullopt when `key` is none of them.
    static std::optional<bool> ParseNodeField(const std::string& key, const json& v, DecodeContext& ctx,
                                              Node& out) {
        if (key == "name") return DecodeValue(v, out.name, ctx);
        if (key == "active") return DecodeValue(v, out.active, ctx);
        if (key == "tag") return DecodeValue(v, out.tag, ctx);
        if (key == "layer") return ParseLayer(v, ctx, out.layer);
        if (key == "transform") return ParseTransform(v, ctx, out);
        return std::nullopt;
    }

    static bool ParseLayer(const json& j, DecodeContext& ctx, int& out) {
        if (j.is_string()) {
            int layer = LayerMask::NameToLayer(j.get_ref<const std::string&>());
            if (layer < 0) return ctx.Expected("a layer name known to LayerMask or an integer 0..31", j);
            out = layer;
            return true;
        }
        // Compared as 64-bit before narrowing: 4294967296 would become layer 0 if read straight
        // into a 32-bit int.
        if (!j.is_number_integer() || j.get<int64_t>() < 0 || j.get<int64_t>() >= LayerMask::COUNT)
            return ctx.Expected("a layer name known to LayerMask or an integer 0..31", j);
        out = j.get<int>();
        return true;
    }

    static bool ParseTransform(const json& j, DecodeContext& ctx, Node& out) {
        if (!j.is_object()) return ctx.Expected("an object with position, rotation, scale", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            DecodeContext::Scope at(ctx, it.key());
            bool ok = true;
            if (it.key() == "position")
                ok = DecodeValue(*it, out.position, ctx);
            else if (it.key() == "rotation")
                ok = DecodeValue(*it, out.rotation, ctx);
            else if (it.key() == "scale") {
                ok = DecodeValue(*it, out.scale, ctx);
                if (ok && it->size() == 2) out.scale.z = 1.0f; // a 2D scale leaves depth alone
            } else {
                return ctx.Fail("unknown key \"" + it.key() + "\" (expected position, rotation, scale)");
            }
            if (!ok) return false;
        }
        return true;
    }

    static bool ParseComponent(const json& j, DecodeContext& ctx, ComponentSpec& out) {
        if (!j.is_object()) return ctx.Expected("an object {\"type\", \"enabled\", \"fields\"}", j);
        // The type is settled before the loop because "fields" is checked against it, and JSON
        // objects iterate in key order, which puts "fields" ahead of "type".
        if (!j.contains("type")) return ctx.Fail("expected a \"type\" naming a registered component");
        {
            DecodeContext::Scope at(ctx, "type");
            const json& type = j["type"];
            if (!type.is_string()) return ctx.Expected("a component type name", type);
            out.type = ComponentRegistry::Find(type.get_ref<const std::string&>());
            if (!out.type) return ctx.Expected("a registered component type", type);
        }
        out.file = ctx.file();
        for (auto it = j.begin(); it != j.end(); ++it) {
            DecodeContext::Scope at(ctx, it.key());
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!DecodeValue(*it, out.enabled, ctx)) return false;
            } else if (it.key() == "fields") {
                out.fieldsPath = ctx.jsonPath();
                if (!out.type->fields.Check(*it, ctx)) return false;
                out.fields = *it;
            } else {
                return ctx.Fail("unknown key \"" + it.key() + "\" (expected type, enabled, fields)");
            }
        }
        // Without a "fields" key the path is still filled in, so that a hook's fault has a
        // location to name.
        if (out.fieldsPath.empty()) {
            DecodeContext::Scope at(ctx, "fields");
            out.fieldsPath = ctx.jsonPath();
        }
        return true;
    }

    bool ParseReference(const json& j, DecodeContext& ctx, Node& out) {
        std::string path;
        {
            DecodeContext::Scope at(ctx, "template");
            const json& t = j["template"];
            if (!t.is_string() || !AssetStore::IsSafePath(t.get_ref<const std::string&>()))
                return ctx.Expected("a relative template path without \"..\"", t);
            std::shared_ptr<const Node> nested =
                Load(AssetStore::WithJsonExtension(t.get<std::string>()), &ctx);
            if (!nested) return false;
            // A full copy, so the overrides below change this node and leave the cached tree as it
            // was.
            out = *nested;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "template") continue;
            DecodeContext::Scope at(ctx, it.key());
            if (it.key() != "overrides")
                return ctx.Fail("unknown key \"" + it.key() + "\" (expected template, overrides)");
            if (!ApplyOverrides(*it, ctx, out)) return false;
        }
        return true;
    }

    static bool ApplyOverrides(const json& j, DecodeContext& ctx, Node& out) {
        if (!j.is_object()) return ctx.Expected("an object of overrides", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            DecodeContext::Scope at(ctx, key);
            bool ok = true;
            if (auto plain = ParseNodeField(key, *it, ctx, out))
                ok = *plain;
            else if (key == "components")
                ok = OverrideComponents(*it, ctx, out);
            else
                return ctx.Fail("unknown override \"" + key +
                                "\" (expected name, active, tag, layer, transform, components)");
            if (!ok) return false;
        }
        return true;
    }

    static bool OverrideComponents(const json& j, DecodeContext& ctx, Node& out) {
        if (!j.is_object()) return ctx.Expected("an object of component type -> fields", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            DecodeContext::Scope at(ctx, it.key());
            // With several components of one type on the root, the first one takes the override.
            auto spec = std::find_if(out.components.begin(), out.components.end(),
                                     [&](const ComponentSpec& c) { return c.type->name == it.key(); });
            if (spec == out.components.end())
                return ctx.Fail("expected a component type present on the root of " + out.file +
                                " (it has no " + it.key() + ")");
            if (!spec->type->fields.Check(*it, ctx)) return false;
            for (auto f = it->begin(); f != it->end(); ++f) {
                // The new value replaces the old one whole, and keys not named here keep theirs:
                // {speed: 2, tint: red} overridden by {speed: 5} gives speed 5 and tint red. Where
                // references nest, the outermost override is applied last, so its value and its
                // location win.
                spec->fields[f.key()] = *f;
                spec->overridden[f.key()] = {ctx.file(), ctx.jsonPath()};
            }
        }
        return true;
    }

    AssetError& _error;
    size_t _depth = 0;               // ParseNode levels of the file being read
    std::vector<std::string> _stack; // files being read, outermost first, to catch loops
};

// ---------------------------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------------------------
struct Build {
    AssetError& error;
    // In creation order with the root first, which TearDown relies on.
    std::vector<GameObject*> created;
    std::vector<RefFixup> refs;
};

bool DecodeComponent(const ComponentSpec& spec, Component* c, Transform* refRoot, Build& b) {
    DecodeContext ctx(spec.file, b.error);
    ctx.refs = &b.refs;
    ctx.refRoot = refRoot;
    const FieldSet& set = spec.type->fields;
    for (auto it = spec.fields.begin(); it != spec.fields.end(); ++it) {
        const FieldInfo* f = set.Find(it.key());
        if (!f) continue; // checked when read: the Deserialize hook owns this key
        // The location is set anew for each key, since neighbouring fields may come from different
        // files.
        if (auto o = spec.overridden.find(it.key()); o != spec.overridden.end())
            ctx.SetLocation(o->second.file, o->second.objectPath);
        else
            ctx.SetLocation(spec.file, spec.fieldsPath);
        DecodeContext::Scope at(ctx, it.key());
        if (!f->decode(c, *it, ctx)) return false;
    }
    if (set.deserialize) {
        ctx.SetLocation(spec.file, spec.fieldsPath);
        // The hook receives the merged fields, overrides included, after the declared ones are
        // decoded.
        if (!set.deserialize(c, spec.fields, ctx)) {
            if (!ctx.failed()) ctx.Fail("fields refused by the Deserialize hook of " + set.typeName);
            return false;
        }
    }
    return !ctx.failed();
}

// Creates the object, its components and then its children, depth first. Null means a fault was
// met; the objects made so far stay in `b.created` for TearDown.
GameObject* BuildNode(const Node& n, Transform* parent, Transform* refRoot, Build& b) {
    GameObject* g = GameObject::Create(n.name, parent);
    b.created.push_back(g);
    // Paths from here down, until the next nested template, start at this object. The top node
    // carries the mark too, so the null that Instantiate passes never reaches a component.
    if (n.templateRoot) refRoot = &g->transform();
    g->tag = n.tag;
    g->layer = n.layer;
    g->transform().localPosition = n.position;
    g->transform().localRotation = n.rotation;
    g->transform().localScale = n.scale;
    if (!n.active) g->SetActive(false);
    for (const ComponentSpec& spec : n.components) {
        std::unique_ptr<Component> c = spec.type->create();
        c->SetEnabled(spec.enabled); // not attached and not awake yet: only the flag changes
        Component* raw = g->AddComponent(std::move(c));
        if (!DecodeComponent(spec, raw, refRoot, b)) return nullptr;
    }
    for (const Node& child : n.children)
        if (!BuildNode(child, &g->transform(), refRoot, b)) return nullptr;
    return g;
}

// Runs after the whole tree is built, so a path may lead to an object created later than the
// component that names it. An empty path means the template root itself.
bool ResolveRefs(Build& b) {
    for (RefFixup& r : b.refs) {
        Transform* t = r.path.empty() ? r.root : r.root->Find(r.path);
        DecodeContext ctx(r.file, b.error);
        ctx.SetLocation(r.file, r.jsonPath);
        if (!t)
            return ctx.Fail("expected a path to an object of this template (no \"" + r.path + "\" under \"" +
                            r.root->gameObject().name + "\")");
        if (!r.assign(t))
            return ctx.Fail("expected an object with a " + r.wanted + " component at \"" + r.path + "\"");
    }
    return true;
}

// Nothing of a failed build may wake or stay: every component is marked destroyed (so the closing batch
// skips it) and the tree leaves its parent at once; the objects themselves go at the end of the frame.
void TearDown(Build& b) {
    if (b.created.empty()) return;
    for (GameObject* g : b.created)
        for (const auto& c : g->components())
            Object::Destroy(c.get());
    GameObject* root = b.created.front();
    root->SetActive(false);
    root->transform().SetParent(nullptr, false);
    Object::Destroy(root);
}

// Reads and checks a template; nothing thrown while walking its JSON leaves here.
std::shared_ptr<const Node> SafeLoad(const std::string& file, AssetError& error) {
    try {
        // A parser serves one request, so a stack or depth left behind by an exception goes away
        // with it.
        Parser parser(error);
        return parser.Load(file, nullptr);
    } catch (const nlohmann::json::exception& e) {
        if (!error.IsSet()) error = AssetError{file, "", std::string("unreadable value: ") + e.what()};
        return nullptr;
    }
}

void Report(AssetError& error) {
    Log::Error("[Templates] " + error.ToString());
}
} // namespace

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    assert(Engine::HasCurrent() && "Templates::Instantiate needs an engine");
    AssetError& error = State().lastError;
    error = {};
    // Holding the pointer keeps the tree alive through the build even if the cache is cleared
    // meanwhile.
    std::shared_ptr<const Node> node = SafeLoad(AssetStore::WithJsonExtension(path), error);
    if (!node) {
        Report(error);
        return nullptr;
    }
    Build b{error, {}, {}};
    GameObject* root = nullptr;
    {
        // Components wake when this scope closes, by which time their fields and references are
        // set. A failed build must therefore be torn down inside it.
        LifecycleBatch batch;
        bool built = false;
        try {
            root = BuildNode(*node, parent, nullptr, b);
            built = root && ResolveRefs(b);
        } catch (const nlohmann::json::exception& e) { // a Deserialize hook read a value of the wrong kind
            if (!error.IsSet())
                error = AssetError{node->file, "", std::string("unreadable value: ") + e.what()};
        }
        if (!built) {
            TearDown(b);
            root = nullptr;
        }
    }
    if (!root) Report(error);
    return root;
}

// Creates no objects, so a true result does not cover reference paths or keys that belong to a
// Deserialize hook; those are tested by Instantiate.
bool Templates::Preload(std::string_view path) {
    AssetError& error = State().lastError;
    error = {};
    if (SafeLoad(AssetStore::WithJsonExtension(path), error)) return true;
    Report(error);
    return false;
}

void Templates::ClearCache() {
    State().cache.clear();
}
size_t Templates::CachedCount() {
    return State().cache.size();
}
// Refers to the shared error, so the next Instantiate or Preload changes what the caller sees;
// copy it to keep it.
const AssetError& Templates::LastError() {
    return State().lastError;
}

} // namespace engine
