// The first frames of a battle in a window on SDL's software renderer (what SdlWindow falls back to without
// an accelerated one; the dummy video driver has nothing else). A frame drawn through a camera that set-up
// had not placed yet once asked that renderer for a screen-sized surface of a 270,000-pixel-wide stage,
// and the process grew past 18 GB; the whole run must stay small.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

// Runs the game's window with `frames` steps (each one rendered) and returns its peak resident size in MB,
// or -1 when it did not exit cleanly.
long PeakRssMb(const char* frames) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        if (!SANITIZED) { // a runaway frame fails fast instead of taking the machine's memory
            rlimit limit{size_t(4) << 30, size_t(4) << 30};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execl(VAELORIA_BINARY, VAELORIA_BINARY, "--battle", "--demo", "--frames", frames, "--seed", "3",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss / 1024;
}

TEST(FirstBattleFramesMemoryTest, TheBattleOpeningOnTheSoftwareRendererStaysSmall) {
    // 240 steps: the boot, the battle's set-up and the first seconds of the fight, every one drawn.
    const long mb = PeakRssMb("240");
    ASSERT_GE(mb, 0) << "the run failed (out of memory under the 4 GB limit?)";
    EXPECT_LT(mb, SANITIZED ? 1200 : 400) << "peak resident MB";
}

} // namespace
