#include "CheckOptions.h"

#include "ToolArgs.h"

std::string CheckUsage() {
    return "usage: levelcheck [--level N] [--step DEG] [--coarse DEG] [--phases N] [--jobs N]\n"
           "                  [--json FILE] [--contact-sheet FILE.png] [--data DIR] [--players] [--curve]\n"
           "                  [--quiet]\n"
           "       levelcheck --layout FILE [--step DEG] [--coarse DEG] [--phases N] [--json FILE]\n"
           "       levelcheck --write-windows FILE | --check-windows FILE [--step DEG] [--jobs N] [--data DIR]\n"
           "Plays the first shot of every level in the real play scene at every aim angle and\n"
           "reports the aim windows that clear it.\n"
           "  --level N        only level N (counted from 0)\n"
           "  --step DEG       resolution of the windows (default 0.05)\n"
           "  --coarse DEG     spacing of the first sweep; windows narrower may be missed (default 0.5)\n"
           "  --phases N       shot moments tried on levels with moving pieces (default 4)\n"
           "  --jobs N         levels checked at once, on threads (default: the cores this process may use)\n"
           "  --json FILE      the report as JSON\n"
           "  --contact-sheet FILE.png  every level's first frame with its number and window\n"
           "  --data DIR       a resource folder (with JsonData/) searched before the shipped one\n"
           "  --layout FILE    check one layout (a level record as the layout table holds it), in this\n"
           "                   process; its report goes to --json, or to standard output\n"
           "  --players        the player model's table (one-shot and ten-shot chances of a player who aims\n"
           "                   at the best point with an error of 0.5, 1 and 2 degrees) instead of the windows'\n"
           "  --curve          a level off the difficulty curve fails the run (needs --step 0.05 or finer)\n"
           "  --write-windows FILE  writes every level's clearing windows at its first moment, whether it\n"
           "                   has moving pieces and its widest window: the table the game's fine-aim hint\n"
           "                   reads (resources/JsonData/LevelWindows.json). Every angle of the step is\n"
           "                   played (no coarse first pass), so no window of a step's width is missed\n"
           "  --check-windows FILE  the same sweep; fails (exit 1) when FILE differs from what it makes\n"
           "Exit codes: 0 every level can be cleared (and keeps the curve, with --curve), 1 some cannot\n"
           "(or leave the curve), 2 bad arguments or data.\n";
}

ParsedOptions ParseCheckOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    CheckOptions& o = r.options;
    ToolArgs in(args);
    long n = 0;
    double d = 0;
    while (in.Next()) {
        const std::string& a = in.flag();
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--players") {
            o.players = true;
        } else if (a == "--curve") {
            o.curve = true;
        } else if (a == "--level") {
            if (in.Long(0, 1000000, n, "--level needs a level number (0 or more), not")) o.level = static_cast<int>(n);
        } else if (a == "--step" || a == "--coarse") {
            if (in.Double(0.01, 10.0, d, a + " needs degrees between 0.01 and 10, not"))
                (a == "--step" ? o.stepDegrees : o.coarseDegrees) = static_cast<float>(d);
        } else if (a == "--jobs" || a == "--phases") {
            if (in.Long(1, 256, n, a + " needs a number from 1 to 256, not"))
                (a == "--jobs" ? o.jobs : o.phases) = static_cast<int>(n);
        } else if (a == "--json") {
            in.Value(o.jsonPath);
        } else if (a == "--contact-sheet") {
            in.Value(o.contactSheetPath);
        } else if (a == "--data") {
            in.Value(o.dataRoot);
        } else if (a == "--layout") {
            in.Value(o.layoutPath);
        } else if (a == "--write-windows") {
            in.Value(o.writeWindowsPath);
        } else if (a == "--check-windows") {
            in.Value(o.checkWindowsPath);
        } else {
            in.Fail("unknown argument '" + ToolArgs::Shown(a) + "'");
        }
    }
    r.error = in.error();
    if (r.error.empty() && o.curve && o.stepDegrees > kCurveStepDegrees + 1e-6f)
        r.error = "--curve needs a sweep step of at most 0.05 degrees";
    if (r.error.empty() && o.windows()) {
        if (!o.writeWindowsPath.empty() && !o.checkWindowsPath.empty())
            r.error = "--write-windows and --check-windows: one at a time";
        else if (o.level || !o.layoutPath.empty())
            r.error = "the windows table covers every shipped level: no --level or --layout with it";
        // Every angle of the step, and the first moment only: the table's windows are the
        // level's as it starts, and a coarse first pass would miss windows narrower than it.
        o.coarseDegrees = o.stepDegrees;
        o.phases = 1;
    }
    if (o.coarseDegrees < o.stepDegrees) o.coarseDegrees = o.stepDegrees;
    return r;
}
