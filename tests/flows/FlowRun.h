#pragma once
// Running the real binary from flow tests: a shell command with its output and exit status, scratch paths
// unique to the running test, and the headless game played by a UI script against a scratch data folder.
#include <string>

#include <nlohmann/json.hpp>

namespace flow {

struct Run {
    int status = -1; // the exit status; -1 when the process did not exit normally
    std::string output;
};

// Runs `command` through the shell and captures its standard output (add "2>&1" for the errors too).
Run Shell(const std::string& command);

// <tmp>/vaeloria-<suite>-<gtest seed>-<test>-<name>: unique to the running test and process.
std::string Scratch(const std::string& name);

// The binary headless on the scratch data folder Scratch("prefs"), with `args`; output and errors captured.
Run Game(const std::string& args);

// Game() with `script` (written to a scratch file) as its --input-script.
Run Play(const std::string& script, const std::string& args = "");

// A script's way from the start menu to a versus fight with both fighters chosen (ORRIN STONE against MIRA
// VALE), on the page where the stage is picked and PLAY starts the fight.
inline constexpr const char* TO_VERSUS_FIGHTERS_CHOSEN = R"(expect MenuView
tap PLAY
expect SelectModeView
tap GO!
expect VersusView
tap ORRIN STONE
tap NEXT
tap MIRA VALE
)";

// What --save-dump prints for the scratch data folder, parsed; null when it is not JSON.
nlohmann::json SaveDump();

} // namespace flow
