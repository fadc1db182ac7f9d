#pragma once
// The game's command line. Parsing is separate from running so it can be tested and so bad arguments exit
// with a clear message before anything opens.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vaeloria {

struct CommandLine {
    bool headless = false;
    int64_t frames = -1; // stop after this many frames; -1 runs until quit
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;   // preference/save folder override
    std::string assetsDir; // game data folder override (before $VAELORIA_ASSETS)
    bool saveDump = false; // print the decrypted save and the plain preferences as one JSON object
    int windowWidth = 1280;
    int windowHeight = 720;
    std::string screenshotPath; // render frame `atFrame` to this PNG and exit
    int64_t atFrame = 1;
    bool help = false;
    bool boot = false;       // run the boot flow into the main menu (the default)
    bool sandbox = false;    // headless: run the engine sandbox instead of the boot flow
    std::string inputScript; // UI script to play (docs/testing.md); the run ends with it

    // A battle entered directly (the menus come later): fighters, stage, mode and difficulty.
    bool battle = false;
    int p1 = 0, p2 = 0; // fighter ids; 0: not given
    int stage = 0;      // stage id; 0: not given
    std::string mode = "versus";
    std::string diff = "normal";
    bool demo = false;    // an autopilot plays the player's fighter
    int p1Level = 0;      // the autopilot's AI level (1-15); 0: the opponent's level
    int level = 0;        // the opponent's AI level (1-15); 0: what the mode and difficulty give
    int simulate = 0;     // > 0: run this many autopilot-versus-bot battles headless and print their results
    bool timings = false; // print the start-up and frame timings as one JSON line at exit
    int jobs = 1;
    std::string record;     // write the battle's replay to this file (with --simulate: one file per seed)
    std::string replay;     // play this replay file back instead of a chosen battle
    double soakMinutes = 0; // > 0: battles without end for this long, checking nothing grows (headless) //
                            // --simulate: worker processes the battles are spread over

    // Fighter look tools.
    int viewer = 0;           // fighter id to show in the viewer
    std::string viewerClip;   // clip to start on
    std::string contactSheet; // PNG path of a contact sheet of --fighter
    bool portraits = false;   // rewrite the fighter pictures drawn from the rigs
    int fighter = 0;

    // Services on the desktop.
    std::string ads = "fill"; // house ad networks: fill, nofill, fail-show, slow
    std::string remoteConfig; // JSON file the remote configuration is fetched from
    std::string notification; // start as if opened from a notification of this channel ("C5")
    bool devMode = false;     // developer mode on from the start (frame time and log viewer)
    std::string previewAd;    // show one house advert soon after start: interstitial, rewarded or banner

    static const char* Usage();
    // Parses argv; on a bad argument returns nullopt and sets `error` to one line saying what was wrong.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
};

} // namespace vaeloria
