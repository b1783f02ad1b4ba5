#include "CheckOptions.h"

#include <charconv>
#include <cmath>

namespace {

bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::string CheckUsage() {
    return "usage: levelcheck [--level N] [--step DEG] [--coarse DEG] [--phases N] [--jobs N]\n"
           "                  [--json FILE] [--contact-sheet FILE.png] [--data DIR] [--quiet]\n"
           "       levelcheck --layout FILE [--step DEG] [--coarse DEG] [--phases N] [--json FILE]\n"
           "Plays the first shot of every level in the real play scene at every aim angle and\n"
           "reports the aim windows that clear it.\n"
           "  --level N        only level N (counted from 0)\n"
           "  --step DEG       resolution of the windows (default 0.1)\n"
           "  --coarse DEG     spacing of the first sweep; windows narrower may be missed (default 0.5)\n"
           "  --phases N       shot moments tried on levels with moving pieces (default 4)\n"
           "  --jobs N         levels checked at once, on threads (default: the cores this process may use)\n"
           "  --json FILE      the report as JSON\n"
           "  --contact-sheet FILE.png  every level's first frame with its number and window\n"
           "  --data DIR       a resource folder (with JsonData/) searched before the shipped one\n"
           "  --layout FILE    check one layout (a level record as the layout table holds it), in this\n"
           "                   process; its report goes to --json, or to standard output\n"
           "Exit codes: 0 every level can be cleared, 1 some cannot, 2 bad arguments or data.\n";
}

ParsedOptions ParseCheckOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    CheckOptions& o = r.options;
    auto fail = [&r](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return r;
            if (!ToInt(v, n) || n < 0) return fail("--level needs a level number (0 or more), not '" + v + "'");
            o.level = n;
        } else if (a == "--step" || a == "--coarse") {
            float f = 0;
            if (!value(v)) return r;
            if (!ToFloat(v, f) || f < 0.01f || f > 10.0f)
                return fail(a + " needs degrees between 0.01 and 10, not '" + v + "'");
            (a == "--step" ? o.stepDegrees : o.coarseDegrees) = f;
        } else if (a == "--jobs" || a == "--phases") {
            int n = 0;
            if (!value(v)) return r;
            if (!ToInt(v, n) || n < 1 || n > 256) return fail(a + " needs a number from 1 to 256, not '" + v + "'");
            (a == "--jobs" ? o.jobs : o.phases) = n;
        } else if (a == "--json") {
            if (!value(o.jsonPath)) return r;
        } else if (a == "--contact-sheet") {
            if (!value(o.contactSheetPath)) return r;
        } else if (a == "--data") {
            if (!value(o.dataRoot)) return r;
        } else if (a == "--layout") {
            if (!value(o.layoutPath)) return r;
        } else {
            r.error = "unknown argument '" + a + "'";
            return r;
        }
    }
    if (o.coarseDegrees < o.stepDegrees) o.coarseDegrees = o.stepDegrees;
    return r;
}
