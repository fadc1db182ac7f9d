/*
 * Builds a small demonstration scene and keeps it moving, exercising sprites, text, tweens,
 * coroutines and pools together. BuildSandbox creates the camera, sprites and canvas, then hands
 * the objects that move or change to a SandboxDirector. From Start on, the director runs the
 * motion: a looping tween for the emblem, a coroutine for the orbs and a repeating call that takes
 * sparks from the pool "SandboxFx". Its Update reads that same pool to fill the status line.
 */
#include "app/SandboxScene.h"

#include <cmath>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"

namespace vaeloria {

using namespace engine;

namespace {
constexpr const char* SPARK = "Effects/sandbox_spark";

SpriteRenderer* AddSprite(const char* name, const char* sprite, Vector2 size, const char* layer, int order,
                          Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// Both anchors get the same point, so the rectangle keeps its given size instead of stretching
// with its parent, and `pos` is an offset from that point.
UIRect* AddRect(const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<UIRect>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    return rect;
}

Text* AddText(const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
              const char* font, float fontSize, const std::string& text) {
    auto* rect = AddRect(name, parent, anchor, pos, size);
    auto* t = rect->gameObject().AddComponent<Text>();
    t->SetFont(font);
    t->SetFontSize(fontSize);
    t->SetAlignment(TextStyle::Align::CENTER, TextStyle::VAlign::MIDDLE);
    // Needed for the <color> tags in the title and the status line, which would otherwise not be
    // read as markup.
    t->SetRichText(true);
    t->SetText(text);
    return t;
}

// Drives the sandbox: orbiting orbs (a routine), a breathing emblem (tweens), sparks from a pool, and a
// read-out of what the engine is doing.
class SandboxDirector : public Component {
public:
    // BuildSandbox fills these fields after adding the component. Start looks at the emblem once,
    // so it must be set by then; the status text is looked up again in every Update.
    Ref<Transform> emblem;
    Ref<Text> status;
    SpriteRenderer* orbs[3] = {};

    void Start() override {
        auto& pools = Engine::Current().Service<PoolManager>();
        // The pool manager is told how to build an object from a template path before the spark is
        // registered, so the factory is in place for any spark the pool makes.
        pools.SetTemplateFactory([](const std::string& path) { return Templates::Instantiate(path); });
        pools.GetOrCreate("SandboxFx").Register(SPARK, 12);
        if (Transform* e = emblem.Get()) {
            Tween::Scale(*e, {1.08f, 1.08f, 1}, 1.2f).SetEase(Ease::IN_OUT_SINE).SetLoops(-1, LoopType::YOYO);
        }
        StartCoroutine(Orbit(), "Orbit");
        InvokeRepeating("Spark", 0.2f, 0.12f, [this] { SpawnSpark(); });
    }

    void Update() override {
        if (Text* t = status.Get()) {
            // Find, unlike the GetOrCreate used elsewhere, may give no pool; both counts then read
            // 0.
            Pool* pool = Engine::Current().Service<PoolManager>().Find("SandboxFx");
            int live = pool ? pool->CountSpawned(SPARK) : 0;
            int parked = pool ? pool->CountAvailable(SPARK) : 0;
            t->SetText("frame <color=#FFF600>" + std::to_string(Time::frameCount) +
                       "</color>   sparks live <color=#FFF600>" + std::to_string(live) +
                       "</color>   parked <color=#FFF600>" + std::to_string(parked) + "</color>");
        }
    }

private:
    // Never ends by itself; it gives up control once per frame at co_await, without which the loop
    // would hang the game.
    Routine Orbit() {
        for (;;) {
            float t = Time::time;
            for (int i = 0; i < 3; ++i) {
                if (!orbs[i]) continue;
                // 2.0944 is about a third of a full turn in radians, which spaces the three orbs
                // evenly. They follow an ellipse 3.6 wide and 1.4 high to each side of y 0.6, the
                // emblem's height.
                float a = t * 1.3f + float(i) * 2.0944f;
                orbs[i]->transform().localPosition = {std::cos(a) * 3.6f, 0.6f + std::sin(a) * 1.4f, 0};
                // The scale swings between 0.65 and 1.15, and adding i keeps the orbs out of step
                // with one another.
                float s = 0.9f + 0.25f * std::sin(t * 3.0f + float(i));
                orbs[i]->transform().localScale = {s, s, 1};
            }
            co_await WaitFrames(1);
        }
    }

    // Places a spark at a random angle, 1.8 to 3.2 units out, flattened to 0.55 of that
    // vertically. For example, angle 0 with radius 2 gives x 2, y 0.6.
    void SpawnSpark() {
        Pool& pool = Engine::Current().Service<PoolManager>().GetOrCreate("SandboxFx");
        float a = Random::Range(0.0f, 6.2831f);
        float r = Random::Range(1.8f, 3.2f);
        GameObject* spark = pool.Spawn(SPARK, {std::cos(a) * r, 0.6f + std::sin(a) * r * 0.55f, 0},
                                       Random::Range(0.0f, 90.0f));
        if (!spark) return;
        auto* sprite = spark->GetComponent<SpriteRenderer>();
        // A reused spark comes back with the full scale and zero alpha its last tweens left, so
        // both are set again before the new tweens start.
        spark->transform().localScale = {0.2f, 0.2f, 1};
        Tween::Scale(spark->transform(), {1, 1, 1}, 0.35f).SetEase(Ease::OUT_BACK);
        if (sprite) {
            sprite->color.a = 1.0f;
            // The fade runs over later frames, so it holds a Ref and checks it each time in case
            // the sprite has gone.
            Ref<SpriteRenderer> ref(sprite);
            Tween::Float(sprite, 1.0f, 0.0f, 0.6f, [ref](float v) {
                if (ref) ref->color.a = v;
            }).SetDelay(0.25f);
        }
        // The fade starts after 0.25 seconds and lasts 0.6, so the spark goes back to the pool at
        // 0.85, just as it turns invisible. A change to either time must be matched here.
        pool.Despawn(spark, 0.85f);
    }
};

void BuildSandbox(Scene&) {
    // The sandbox cannot show its pool without its template: stop with the template's own error line.
    if (!Templates::Preload(SPARK)) {
        Engine::Current().Quit(3);
        return;
    }
    // Adding only missing layers leaves an existing layer order as it is when the scene is built
    // again.
    if (SortingLayers::IndexOf("Background") < 0) SortingLayers::Add("Background");
    if (SortingLayers::IndexOf("CHARACTER") < 0) SortingLayers::Add("CHARACTER");
    if (SortingLayers::IndexOf("Effect") < 0) SortingLayers::Add("Effect");

    auto* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    // The sky is 10.8 units high, twice 5.4, so it fills the view from top to bottom; its 19.2
    // width suits a 16:9 window.
    cam->orthographicSize = 5.4f;
    cam->backgroundColor = {0.04f, 0.05f, 0.12f, 1};
    camObj->transform().localPosition = {0, 0, -10};

    AddSprite("Sky", "sprites/bg/sky_dusk.svg", {19.2f, 10.8f}, "Background", 0);
    auto* emblem = AddSprite("Emblem", "sprites/ui/emblem.svg", {4.2f, 4.2f}, "CHARACTER", 0);
    emblem->transform().localPosition = {0, 0.6f, 0};

    auto* director = GameObject::Create("Sandbox")->AddComponent<SandboxDirector>();
    director->emblem = &emblem->transform();
    for (int i = 0; i < 3; ++i) {
        auto* orb = AddSprite("Orb", "sprites/fx/orb.svg", {1.4f, 1.4f}, "Effect", i);
        // Additive blending brightens whatever lies behind, so the orbs glow where they overlap.
        orb->blend = BlendMode::ADDITIVE;
        director->orbs[i] = orb;
    }

    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<UIRect>();
    canvasObj->AddComponent<Canvas>();
    Transform& ui = canvasObj->transform();
    AddText("Title", ui, {0.5f, 1}, {0, -120}, {1600, 170}, "fonts/BebasNeue-Regular.otf", 150,
            "VAELORIA <color=#FFF600>CLASH</color>")
        ->SetOutline(4);
    AddText("Subtitle", ui, {0.5f, 1}, {0, -225}, {1200, 60}, "fonts/RobotoCondensed-Bold.ttf", 40,
            "ENGINE SANDBOX  \u00b7  sprites  \u00b7  text  \u00b7  tweens  \u00b7  pools");

    auto* panelRect = AddRect("Panel", ui, {0.5f, 0}, {0, 110}, {1240, 120});
    auto* panel = panelRect->gameObject().AddComponent<Image>();
    panel->sprite = "sprites/ui/panel.svg";
    panel->type = Image::Type::SLICED;
    panel->border = 30;
    // A child of the panel, so it moves with it. Its 1180 by 90 leaves 30 units free at each side,
    // equal to the panel's border, and 15 above and below. The text stays empty until the
    // director's first Update.
    director->status = AddText("Status", panelRect->transform(), {0.5f, 0.5f}, {0, 0}, {1180, 90},
                               "fonts/RobotoCondensed-Regular.ttf", 44, "");
}
} // namespace

// Only hands over the builder under the scene's name; loading the scene is left to the caller.
void RegisterSandboxScene(SceneManager& scenes) {
    scenes.RegisterScene(SANDBOX_SCENE, "Sandbox", BuildSandbox);
}

} // namespace vaeloria
