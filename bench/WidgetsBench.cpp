// UI cost per frame: a scrolling list of 100 rows (panel, rich label, button) drawn through a painter that
// does nothing, and a hit test against it. Layout and text are cached, so this is the steady-state walk.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIRect.h"
#include "engine/widgets/UISystem.h"
#include "engine/widgets/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Throws away the draw calls, so the timings cover the UI's own walk and not a renderer. The
// screen size and text measurement still return usable numbers, because they are answers and not
// output.
class NullPainter : public Painter {
public:
    Vector2 ScreenSize() const override { return {1920, 1080}; }
    void DrawSprite(std::string_view, const Rect&, Color, BlendMode, float, bool, bool,
                    const MaterialSpec&) override {}
    void DrawSpriteSliced(std::string_view, const Rect&, Color, float) override {}
    void DrawSpriteFilled(std::string_view, const Rect&, Color, const FillSpec&) override {}
    void DrawRect(const Rect&, Color, BlendMode) override {}
    void DrawGeometry(std::string_view, const Vertex*, int, const int*, int, BlendMode) override {}
    void DrawText(std::string_view, const Rect&, const TextStyle&) override {}
    Vector2 MeasureText(std::string_view s, const TextStyle& st) override {
        // Width is half the font size per byte, so ten bytes at size 20 measure 100 by 20. No font
        // is needed, and the same text measures the same on every run.
        return {0.5f * st.size * float(s.size()), st.size};
    }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    void BlurBackground(float) override {}
};

// Returns the rect and not the object; callers reach the object through gameObject() to add
// further components.
UIRect* AddNode(const std::string& name, Transform* parent, Vector2 size) {
    auto* r = GameObject::Create(name, parent)->AddComponent<UIRect>();
    r->SetSizeDelta(size);
    return r;
}

// Builds canvas, view, content, rows and labels as one nested tree. Nothing is returned, so both
// benchmarks construct their Engine before calling this and find the list again through UISystem.
void BuildList(int rows) {
    auto* root = GameObject::Create("canvas");
    root->AddComponent<UIRect>();
    root->AddComponent<Canvas>();
    UIRect* view = AddNode("view", &root->transform(), {900, 800});
    view->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    UIRect* content = AddNode("content", &view->transform(), {0, 0});
    // The anchors span x from 0 to 1 at a single y, so the width follows the view while the height
    // is left to the size fitter.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    auto* layout = content->gameObject().AddComponent<VerticalLayoutGroup>();
    layout->controlChildWidth = true;
    layout->spacing = 8;
    // The height has to come from the rows: 100 rows of 120 with 99 gaps of 8 add up to 12792
    // units, far more than the view's 800, so the list really has something to scroll.
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PREFERRED_SIZE;
    scroll->content = content;
    for (int i = 0; i < rows; ++i) {
        // The zero width is a placeholder, since controlChildWidth hands row widths to the layout
        // group; the height of 120 is the row's own.
        UIRect* row = AddNode("row" + std::to_string(i), &content->transform(), {0, 120});
        auto* panel = row->gameObject().AddComponent<Image>();
        panel->sprite = "sprites/ui/panel.svg";
        panel->type = Image::Type::SLICED;
        panel->border = 16;
        row->gameObject().AddComponent<Button>();
        UIRect* labelRect = AddNode("label", &row->transform(), {0, 0});
        labelRect->SetFillParent();
        auto* label = labelRect->gameObject().AddComponent<Text>();
        label->SetText("Reward <color=#FFF600>" + std::to_string(i * 100) + "</color> coins");
        // The label fills its row, so as a raycast target it would compete with the panel that
        // shares an object with the button.
        label->raycastTarget = false;
    }
}

} // namespace

static void BM_UIDrawList100(benchmark::State& state) {
    Engine engine;
    UISystem& ui = engine.Service<UISystem>();
    ui.SetScreenSize(1920, 1080);
    BuildList(100);
    NullPainter painter;
    ui.Draw(painter); // warm-up: layout and text runs
    for (auto _ : state)
        ui.Draw(painter);
}
BENCHMARK(BM_UIDrawList100)->Unit(benchmark::kMicrosecond);

static void BM_UIRaycastList100(benchmark::State& state) {
    Engine engine;
    UISystem& ui = engine.Service<UISystem>();
    ui.SetScreenSize(1920, 1080);
    BuildList(100);
    NullPainter painter;
    // Drawing once lays the list out, so the timed hit tests do not pay for the first layout.
    ui.Draw(painter);
    // The point is the centre of the 1920 by 1080 screen, and DoNotOptimize keeps the otherwise
    // unused result from being dropped.
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.Raycast({960, 540}));
}
BENCHMARK(BM_UIRaycastList100)->Unit(benchmark::kMicrosecond);
