#pragma once
// Developer tools for the fighters' look, wired to the command line as `--viewer ID [--clip NAME]` and
// `--contact-sheet FILE --fighter ID`.
#include <string>

namespace vaeloria {

// Opens a window playing the clips of fighter form `fighterId` with its attack and body boxes outlined.
// Keys: Left/Right previous/next clip, Space pause, Period one frame while paused, Up/Down speed, F turn
// round, B boxes on/off, R restart, Esc quit. `clip` empty starts on "Idle". Returns the process exit code
// (0, or 1 when the form or the window cannot be had). With VAELORIA_VIEWER_SHOT=<png> set, it plays one
// second, writes that screenshot and returns (smoke runs under Xvfb).
int RunFighterViewer(int fighterId, const std::string& clip);

} // namespace vaeloria
