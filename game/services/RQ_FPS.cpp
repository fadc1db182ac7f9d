#include "game/services/RQ_FPS.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace vaeloria {

namespace {
constexpr int FPS_PASS_ORDER = 10000; // above the UI and the house adverts
}

void RQ_FPS::OnEnable() {
    _lastFrame = -1;
    if (engine::Engine::Current().headless()) return;
    engine::Ref<RQ_FPS> self = this;
    _pass = engine::Engine::Current().Service<engine::RenderSystem>().AddPass(
        FPS_PASS_ORDER, [self](engine::Painter& p) {
            RQ_FPS* fps = self.Get();
            if (!fps) return;
            fps->Sample(); // a drawn frame: the time since the last one drawn
            const engine::Vector2 screen = p.ScreenSize();
            const float h = float(int(screen.y / 50));
            engine::TextStyle style;
            style.size = h;
            style.color = engine::Color::White();
            p.DrawText(fps->Label(), {0, 0, screen.x, h}, style);
        });
}

void RQ_FPS::OnDisable() {
    if (_pass && engine::Engine::HasCurrent())
        if (auto* render = engine::Engine::Current().TryService<engine::RenderSystem>())
            render->RemovePass(_pass);
    _pass = 0;
}

void RQ_FPS::Update() {
    // With a window the drawn frames are counted (several steps may run between two of them).
    if (_pass == 0) Sample();
}

void RQ_FPS::Sample() {
    const double now = engine::Time::realtimeSinceStartup();
    const float frame = _lastFrame < 0 ? engine::Time::deltaTime : float(now - _lastFrame);
    _lastFrame = now;
    deltaTime += (frame - deltaTime) * 0.1f;
}

std::string RQ_FPS::Label() const {
    char buf[64];
    const float ms = deltaTime * 1000.0f;
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", ms, fps);
    return buf;
}

} // namespace vaeloria
