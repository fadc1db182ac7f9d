/*
 * Turns the argument list into a checked CommandLine value, or into one line saying why it cannot.
 * One pass goes through the arguments from left to right: a switch sets its field, an option with
 * a value takes the next argument through a shared helper and tests it before the value is used.
 * Rules between options wait until the pass is over, so the order on the command line does not
 * matter to them. Later code leans on these tests: RunApp and its helpers read zero or empty
 * fields as "not given" and map the mode, difficulty and advert words without reporting a wrong
 * one. On failure RunApp prints the message and the usage text and returns 2.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace vaeloria {

// The pieces join into one literal, so a line of output ends only where a \n stands; several long
// lines are split over two literals without one. The ranges and defaults are plain text here, so a
// changed limit in Parse has to be changed here too.
const char* CommandLine::Usage() {
    return "usage: vaeloria [options]\n"
           "  --headless              no window and no audio device (simulation only)\n"
           "  --frames N              stop after N frames\n"
           "  --seed S                seed the random source (same seed and inputs replay exactly)\n"
           "  --data-dir DIR          keep preferences and saves in DIR instead of the user folder\n"
           "  --assets DIR            read the game data from DIR (default: $VAELORIA_ASSETS, else the\n"
           "                          assets folder next to the program, else the source checkout's)\n"
           "  --save-dump             print the decrypted save and the plain preferences as JSON, then exit\n"
           "  --window WxH            window size in pixels (default 1280x720)\n"
           "  --screenshot FILE       render frame --at-frame N to FILE (PNG) and exit\n"
           "  --at-frame N            the frame to capture (default 1)\n"
           "  --boot                  boot into the main menu (the default)\n"
           "  --input-script FILE     play a UI script (wait/tap/key/expect/shot lines; see "
           "docs/testing.md)\n"
           "  --sandbox               run the engine sandbox scene\n"
           "  --battle                enter a battle directly (with --p1 ID --p2 ID [--stage N]\n"
           "                          [--mode versus|training|challenges|boss|tournament] [--diff "
           "easy|normal|hard]\n"
           "                          [--demo] [--p1-level A] [--level B])\n"
           "  --demo                  an autopilot plays the player's fighter (level --p1-level A, 1-15); "
           "without\n"
           "                          --battle, in every battle the menus start (--level B for the "
           "opponent)\n"
           "  --level B               the opponent's AI level, 1-15 (default: from the mode and difficulty)\n"
           "  --simulate N            with --headless: N autopilot-versus-bot battles, one JSON line each,\n"
           "                          then a summary line (--p1 --p2 --stage --p1-level --level --seed)\n"
           "  --timings               at exit, print one JSON line: boot_ms, first_frame_ms,\n"
           "                          menu_interactive_ms, max_frame_ms, max_frame_at, peak_rss_mb, "
           "cover_ms,\n"
           "                          menu_work_ms, boot_max_frame_ms, change_max_frame_ms/_at\n"
           "  --soak M                with --headless: autopilot battles for M minutes of wall time, a line\n"
           "                          a minute (memory, open files, pools, objects); exit 1 if any grew\n"
           "  --record FILE           write the battle's replay to FILE (with --simulate: FILE-SEED, one "
           "per\n"
           "                          battle; see docs/replays.md)\n"
           "  --replay FILE           play a recorded battle back (headless: prints its result line)\n"
           "  --jobs J                with --simulate: spread the battles over J worker processes (1-64);\n"
           "                          the lines come out the same and in seed order\n"
           "  --viewer ID [--clip N]  show a fighter playing its clips with its boxes\n"
           "  --contact-sheet FILE --fighter ID\n"
           "                          render every clip of a fighter into one PNG\n"
           "  --portraits             redraw every fighter's portrait and full picture from its rig\n"
           "                          into the assets (sprites/avatars/), then exit\n"
           "  --ads MODE              desktop ad networks: fill (default), nofill, fail-show, slow\n"
           "  --remote-config FILE    fetch the remote configuration from a JSON file\n"
           "  --notification CHANNEL  start as if opened from a notification (C5: the lucky wheel)\n"
           "  --dev-mode              developer mode from the start (frame time, log viewer)\n"
           "  --preview-ad KIND       show a house advert soon after start: interstitial, rewarded, banner\n"
           "  --help                  this text\n";
}

namespace {
// Succeeds only when the whole string is one number that fits T. "12" passes; "12x" stops at the
// x, so p is not the end; an empty string, a leading space or a leading plus is refused by
// from_chars itself. After a failure `out` may still have been written (12 for "12x"), so a caller
// must not use it.
template <class T> bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

// Fills `error` and returns nullopt at the first problem. When an option is repeated the last
// value wins. No file is touched and no id is looked up here: RunApp checks the folders, and the
// ids of a battle, afterwards.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    // Takes the argument after the flag whatever it looks like: "--record --demo" records to a
    // file named --demo. The pointer leads into `args`, so it stays good for the whole parse.
    auto value = [&](size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return nullptr;
        }
        // Moves the caller's index onto the value, and the loop's own ++i then steps past it. With
        // "--seed 7 --demo", i goes from 0 to 1 here and to 2 in the loop, so 7 is not read as an
        // option.
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the flag's own element, so messages built after value() has moved i still
        // name the flag. Names are compared whole: "--seed=7" is not split and ends as an unknown
        // option.
        const std::string& a = args[i];
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--boot") {
            cl.boot = true;
        } else if (a == "--sandbox") {
            cl.sandbox = true;
        } else if (a == "--input-script") {
            const std::string* v = value(i, a);
            if (!v) return std::nullopt;
            cl.inputScript = *v;
        } else if (a == "--battle") {
            cl.battle = true;
        } else if (a == "--timings") {
            cl.timings = true;
        } else if (a == "--portraits") {
            cl.portraits = true;
        } else if (a == "--demo") {
            cl.demo = true;
        } else if (a == "--clip" || a == "--contact-sheet") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            (a == "--clip" ? cl.viewerClip : cl.contactSheet) = *v;
        } else if (a == "--p1" || a == "--p2" || a == "--stage" || a == "--viewer" || a == "--fighter") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            int n = 0;
            // Zero is refused because it stands for "not given" later: CheckBattleChoice skips it,
            // ChoiceOf keeps its default fighter or stage, and RunApp starts the viewer only for a
            // non-zero id. The conditional below picks the field to assign, which needs the five
            // fields to have the same type.
            if (!ParseNumber(*v, n) || n <= 0) {
                error = a + " expects an id (a whole number > 0), got '" + *v + "'";
                return std::nullopt;
            }
            (a == "--p1"       ? cl.p1
             : a == "--p2"     ? cl.p2
             : a == "--stage"  ? cl.stage
             : a == "--viewer" ? cl.viewer
                               : cl.fighter) = n;
        } else if (a == "--p1-level" || a == "--level") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            int n = 0;
            if (!ParseNumber(*v, n) || n < 1 || n > 15) {
                error = a + " expects an AI level from 1 to 15, got '" + *v + "'";
                return std::nullopt;
            }
            (a == "--level" ? cl.level : cl.p1Level) = n;
        } else if (a == "--simulate") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // Parsed straight into the field, which is fine because a failure throws the whole
            // result away. RunApp takes 0 as "no simulation", so a typed 0 has to be an error
            // rather than a run of something else.
            if (!ParseNumber(*v, cl.simulate) || cl.simulate < 1) {
                error = "--simulate expects a number of battles >= 1, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--soak") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            char* end = nullptr;
            cl.soakMinutes = std::strtod(v->c_str(), &end);
            // strtod leaves `end` at the first character it could not use, so "5m" fails on the m,
            // while "0.5" gives half a minute. An empty string needs its own test, since `end`
            // then already points at the terminator. Writing !(x > 0) instead of x <= 0 also
            // refuses "nan", and the upper limit of 1440 refuses "inf".
            if (v->empty() || *end != '\0' || !(cl.soakMinutes > 0) || cl.soakMinutes > 24 * 60) {
                error = "--soak expects minutes above 0 (up to a day), got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--jobs") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, cl.jobs) || cl.jobs < 1 || cl.jobs > 64) {
                error = "--jobs expects a number of workers from 1 to 64, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--mode") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // ChoiceOf turns a word it does not know into VERSUS, so a misspelled mode has to be
            // caught here. A new mode needs an entry in both places.
            if (*v != "versus" && *v != "training" && *v != "challenges" && *v != "boss" &&
                *v != "tournament") {
                error = "--mode expects versus, training, challenges, boss or tournament, got '" + *v + "'";
                return std::nullopt;
            }
            cl.mode = *v;
        } else if (a == "--diff") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // The same holds for the difficulty: ChoiceOf would fall back to NORMAL without a
            // word.
            if (*v != "easy" && *v != "normal" && *v != "hard") {
                error = "--diff expects easy, normal or hard, got '" + *v + "'";
                return std::nullopt;
            }
            cl.diff = *v;
        } else if (a == "--ads") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // ConfigureServices ignores the result of ParseAdFill and relies on this test.
            if (*v != "fill" && *v != "nofill" && *v != "fail-show" && *v != "slow") {
                error = "--ads expects fill, nofill, fail-show or slow, got '" + *v + "'";
                return std::nullopt;
            }
            cl.ads = *v;
        } else if (a == "--preview-ad") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (*v != "interstitial" && *v != "rewarded" && *v != "banner") {
                error = "--preview-ad expects interstitial, rewarded or banner, got '" + *v + "'";
                return std::nullopt;
            }
            cl.previewAd = *v;
        } else if (a == "--record" || a == "--replay") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // An empty name would look to RunApp as if the option had not been given.
            if (v->empty()) {
                error = a + " expects a file name";
                return std::nullopt;
            }
            (a == "--record" ? cl.record : cl.replay) = *v;
        } else if (a == "--remote-config" || a == "--notification") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = a + " expects a value";
                return std::nullopt;
            }
            (a == "--remote-config" ? cl.remoteConfig : cl.notification) = *v;
        } else if (a == "--dev-mode") {
            cl.devMode = true;
        } else if (a == "--save-dump") {
            cl.saveDump = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--frames") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // Zero is a real limit: a headless run then takes no step. Negative values are refused
            // because RunHeadless reads them as "no limit given" and chooses a length itself.
            if (!ParseNumber(*v, cl.frames) || cl.frames < 0) {
                error = "--frames expects a whole number >= 0, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, cl.seed)) {
                error = "--seed expects a whole number >= 0, got '" + *v + "'";
                return std::nullopt;
            }
            // Simulations and the soak start from seed 1 unless this is set; the other runs use
            // cl.seed either way.
            cl.seedGiven = true;
        } else if (a == "--data-dir") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir expects a folder";
                return std::nullopt;
            }
            cl.dataDir = *v;
        } else if (a == "--assets") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--assets expects a folder";
                return std::nullopt;
            }
            cl.assetsDir = *v;
        } else if (a == "--window") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            size_t x = v->find('x');
            int w = 0, h = 0;
            // The missing x has to be tested first, since x + 1 would wrap round to 0 and take the
            // whole string as the height. "1280x720" splits at index 4 into 1280 and 720;
            // "1280x720x2" fails because "720x2" is not a number.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
                !ParseNumber(v->substr(x + 1), h) || w < 320 || h < 180 || w > 8192 || h > 8192) {
                error = "--window expects WIDTHxHEIGHT between 320x180 and 8192x8192, got '" + *v + "'";
                return std::nullopt;
            }
            cl.windowWidth = w;
            cl.windowHeight = h;
        } else if (a == "--screenshot") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot expects a file name";
                return std::nullopt;
            }
            cl.screenshotPath = *v;
        } else if (a == "--at-frame") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // RunWindowed takes this many steps before it draws, so 1 captures the picture after
            // the first step.
            if (!ParseNumber(*v, cl.atFrame) || cl.atFrame < 1) {
                error = "--at-frame expects a whole number >= 1, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option '" + a + "' (try --help)";
            return std::nullopt;
        } else {
            error = "unexpected argument '" + a + "' (try --help)";
            return std::nullopt;
        }
    }
    // From here on the rules concern options together, and --help does not skip them.
    if (!cl.contactSheet.empty() && cl.fighter == 0) {
        error = "--contact-sheet needs --fighter ID";
        return std::nullopt;
    }
    // RunApp starts a simulation before it looks at `headless`, so nothing later would notice the
    // missing flag. The soak below is the same.
    if (cl.simulate > 0 && !cl.headless) {
        error = "--simulate runs without a window; add --headless";
        return std::nullopt;
    }
    if (cl.soakMinutes > 0 && !cl.headless) {
        error = "--soak runs without a window; add --headless";
        return std::nullopt;
    }
    // "--jobs 1" alone passes, as there is nothing to spread.
    if (cl.jobs > 1 && cl.simulate == 0) {
        error = "--jobs spreads --simulate battles; add --simulate N";
        return std::nullopt;
    }
    // A replay and a battle would both set BootGameManager::afterBoot, and the battle, set later
    // in Prepare, would replace the replay.
    if (!cl.replay.empty() && (cl.battle || cl.simulate > 0 || !cl.record.empty())) {
        error = "--replay plays a recorded battle as it was; it takes no --battle, --simulate or --record";
        return std::nullopt;
    }
    // Makes RunApp check the fighter and stage ids against the tables before the series starts.
    if (cl.simulate > 0) cl.battle = true;
    // Only RunWindowed reads the screenshot path; a headless run would end without writing a
    // picture.
    if (cl.headless && !cl.screenshotPath.empty()) {
        error =
            "--screenshot needs a renderer; drop --headless (use xvfb-run on a machine without a display)";
        return std::nullopt;
    }
    return cl;
}

} // namespace vaeloria
