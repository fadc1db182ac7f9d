// The mix of a real fight as a player hears it: the binary in a window (SDL's dummy video driver) with SDL's
// disk audio driver recording what the device is given, from the opening banners into the first exchanges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(DemoMixTest, AFixedDemoNeverReachesFullScale) {
    const std::string tag = std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    const fs::path raw = fs::temp_directory_path() / ("vaeloria-demo-mix-" + tag + ".raw");
    const fs::path prefs = fs::temp_directory_path() / ("vaeloria-demo-mix-prefs-" + tag);
    const fs::path log = fs::temp_directory_path() / ("vaeloria-demo-mix-" + tag + ".log");
    // About fourteen seconds: READY, FIGHT and the first blows, where loud sounds pile up.
    const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw.string() +
                            " SDL_VIDEODRIVER=dummy " VAELORIA_BINARY
                            " --window 640x360 --battle --p1 11000000 --p2 15000000 --stage 1 --demo --seed 3"
                            " --frames 840 --data-dir " +
                            prefs.string() + " > " + log.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::ifstream logIn(log);
    const std::string output((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    std::error_code ec;
    fs::remove(raw, ec);
    fs::remove(log, ec);
    fs::remove_all(prefs, ec);
    ASSERT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << cmd;

    // The device's format: 16-bit stereo in the machine's byte order, 48 kHz.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    ASSERT_GT(samples.size(), size_t(2 * 48000 * 5)) << "the disk driver recorded under five seconds";
    int peak = 0;
    size_t fullScale = 0;
    for (int16_t v : samples) {
        peak = std::max(peak, std::abs(int(v)));
        if (v >= 32767 || v <= -32767) ++fullScale;
    }
    EXPECT_EQ(fullScale, 0u) << "samples at full scale in " << samples.size() / 2 << " frames";
    EXPECT_GT(peak, 4000) << "nothing loud was heard: the fight's sounds did not play";
    // Off full scale is the limiter's doing; no sum clipping inside the mixer is the gains'.
    EXPECT_EQ(output.find("clipped inside the mixer"), std::string::npos) << output;
    // The channel policy: a full mixer cuts an old one-shot, never the new sound.
    EXPECT_EQ(output.find("dropped"), std::string::npos) << output;
}
