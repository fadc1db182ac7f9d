#pragma once
namespace vaeloria {
// The whole program behind main(): parses the command line, opens a window or runs headless.
int RunApp(int argc, char** argv);
} // namespace vaeloria
