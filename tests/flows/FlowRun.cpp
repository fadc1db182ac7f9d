/*
 * Runs the game binary through the shell and hands back its text and exit status. Play writes its
 * script to a scratch file and goes through Game, which goes through Shell. Game and SaveDump name
 * the same prefs folder within one test, so what a run saved can be read back afterwards; nothing
 * here deletes that folder.
 */
#include "FlowRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace flow {

Run Shell(const std::string& command) {
    Run r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    // pclose returns a wait status, so the exit code must be unpacked from it.
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string Scratch(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return (fs::temp_directory_path() / ("vaeloria-" + std::string(test->test_suite_name()) + "-" +
                                         std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + test->name() + "-" + name))
        .string();
}

Run Game(const std::string& args) {
    return Shell(std::string(VAELORIA_BINARY) + " --headless --data-dir " + Scratch("prefs") + " " + args +
                 " 2>&1");
}

Run Play(const std::string& script, const std::string& args) {
    const std::string path = Scratch("script.txt");
    std::ofstream(path) << script;
    Run r = Game(args + " --input-script " + path);
    fs::remove(path);
    return r;
}

nlohmann::json SaveDump() {
    Run r = Shell(std::string(VAELORIA_BINARY) + " --headless --data-dir " + Scratch("prefs") +
                  " --save-dump 2>/dev/null");
    // With exceptions off, bad text gives a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(r.output, nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
}

} // namespace flow
