// Per-frame cost of the input and audio services: an INPUT phase fed a few events with a touch overlay, and
// the audio END_OF_FRAME with a full mixer of looping voices (silent backend).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

using namespace engine;

// Times a whole engine step that has just been given one key event and one finger move.
static void BM_InputFrameWithEvents(benchmark::State& state) {
    Engine engine;
    InputSystem& input = engine.Service<InputSystem>();
    input.SetScreenSize(1920, 1080);
    input.AddVirtualStick("Horizontal", "Vertical", {300, 800}, 200);
    for (int i = 0; i < 4; ++i)
        input.AddVirtualButton("Fire" + std::to_string(i), Rect{1500.0f + 100 * i, 800, 90, 90});
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_Event finger{};
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.16f;
    finger.tfinger.y = 0.75f;
    // Copied from the motion event so both carry the same touch and finger ids, which ties the
    // later moves to this press. On a 1920 by 1080 screen it lands near 307, 810, close to the
    // stick's 300, 800.
    SDL_Event down = finger;
    down.type = SDL_FINGERDOWN;
    input.HandleEvent(down);
    engine.StepFrames(10);
    bool pressed = false;
    for (auto _ : state) {
        // Alternating makes each event a real change: the key goes down, then up, and the finger
        // moves between about x 326 and 288, either side of the stick's 300.
        pressed = !pressed;
        key.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        input.HandleEvent(key);
        finger.tfinger.x = pressed ? 0.17f : 0.15f;
        input.HandleEvent(finger);
        engine.Step();
        benchmark::DoNotOptimize(input.GetAxisRaw("Horizontal"));
    }
}
BENCHMARK(BM_InputFrameWithEvents)->Unit(benchmark::kMicrosecond);

static void BM_AudioFrame32Voices(benchmark::State& state) {
    Engine engine;
    engine.Service<AudioSystem>();
    // One second of mono sound at a constant level, shared by all 32 sources.
    auto clip = AudioClip::FromSamples("loop", std::vector<int16_t>(48000, 100), 1, 48000);
    for (int i = 0; i < 32; ++i) {
        auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
        src->clip = clip;
        // Without looping the voices would end after a second of sound and later iterations would
        // measure an emptier mixer.
        src->loop = true;
        // Volumes run from 0.5 to 0.81, so no two voices have the same gain.
        src->volume = 0.5f + 0.01f * float(i);
        src->Play();
    }
    engine.StepFrames(10);
    for (auto _ : state)
        engine.Step();
}
BENCHMARK(BM_AudioFrame32Voices)->Unit(benchmark::kMicrosecond);
