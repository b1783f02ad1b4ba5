/*
 * Turns the argument list into AppOptions by looking each flag up in a table whose entries check
 * and store their own value. Parse goes from left to right and stops at the first error, which it
 * leaves in the result. Built-in flags come from a fixed table; options registered by other
 * modules sit in a map behind a mutex, and their values go into `extra` under the flag's name. The
 * help text is written by hand for the built-in flags and generated for the registered ones.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>
#include <mutex>

#include "platform/app/WindowState.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// Accepts a string only when all of it is a number in T's range and at least `min`: "12" gives 12,
// while "12x", "+5", " 5" and an empty string fail. An overflow is reported through `ec`. `out` is
// written on success only. T is deduced from both `min` and `out`, so callers write 1L or 0ULL to
// match their variable.
template <class T>
bool ParseInt(const std::string& s, T min, T& out) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || v < min) return false;
    out = v;
    return true;
}

using Setter = std::function<std::string(AppOptions&, const std::string&)>;  // returns an error

// `takesValue` tells Parse whether to consume the next argument; a flag without a value has its
// setter called with an empty string.
struct Flag {
    bool takesValue;
    Setter set;
};

// Refuses an empty value, as "--script=" gives, because the run reads an empty field as an option
// that was not given. An empty return means success, as with every setter.
std::string NonEmpty(std::string& field, const std::string& v, const char* what) {
    if (v.empty()) return Cat(what, " must not be empty");
    field = v;
    return {};
}

// Laid out by hand: one option a line, its parser beside it.
// clang-format off
const std::map<std::string, Flag>& Flags() {
    // Built on the first call and constant from then on, so lookups in it need no lock.
    static const std::map<std::string, Flag> flags = {
        {"--scene", {true, [](AppOptions& o, const std::string& v) { return NonEmpty(o.scene, v, "--scene NAME"); }}},
        {"--level", {true, [](AppOptions& o, const std::string& v) {
             int n = 0;
             if (!ParseInt(v, 0, n)) return Cat("--level needs a level number (0 or more), not '", Excerpt(v), "'");
             o.level = n;
             return std::string();
         }}},
        {"--map-file", {true, [](AppOptions& o, const std::string& v) { return NonEmpty(o.mapFile, v, "--map-file PATH"); }}},
        {"--headless", {false, [](AppOptions& o, const std::string&) { o.headless = true; return std::string(); }}},
        {"--frames", {true, [](AppOptions& o, const std::string& v) {
             long n = 0;
             // Zero is refused, so a limit that is set allows at least one frame.
             if (!ParseInt(v, 1L, n)) return Cat("--frames needs a frame count (1 or more), not '", Excerpt(v), "'");
             o.frames = n;
             return std::string();
         }}},
        {"--data-dir", {true, [](AppOptions& o, const std::string& v) { return NonEmpty(o.dataDir, v, "--data-dir DIR"); }}},
        {"--lang", {true, [](AppOptions& o, const std::string& v) {
             if (v != "ko" && v != "en") return Cat("--lang must be ko or en, not '", Excerpt(v), "'");
             o.lang = v;
             return std::string();
         }}},
        {"--screenshot", {true, [](AppOptions& o, const std::string& v) { return NonEmpty(o.screenshot, v, "--screenshot FILE"); }}},
        {"--script", {true, [](AppOptions& o, const std::string& v) { return NonEmpty(o.script, v, "--script FILE"); }}},
        {"--state", {true, [](AppOptions& o, const std::string& v) { return NonEmpty(o.state, v, "--state FILE"); }}},
        {"--seed", {true, [](AppOptions& o, const std::string& v) {
             unsigned long long n = 0;
             // The type is unsigned, for which from_chars takes no minus sign, so "-1" fails in
             // the parse and not in the comparison with the minimum.
             if (!ParseInt(v, 0ULL, n)) return Cat("--seed needs a whole number (0 or more), not '", v, "'");
             o.seed = n;
             return std::string();
         }}},
        {"--window", {true, [](AppOptions& o, const std::string& v) {
             auto size = WindowState::ParseSize(v);
             if (!size)
                 return Cat("--window needs a size WxH from ", WindowState::kMinWidth, "x", WindowState::kMinHeight,
                            " up, not '", Excerpt(v), "'");
             o.window = std::make_pair(size->width, size->height);
             return std::string();
         }}},
        {"--effects", {true, [](AppOptions& o, const std::string& v) {
             if (v != "on" && v != "off") return Cat("--effects must be on or off, not '", Excerpt(v), "'");
             o.effects = v == "on";
             return std::string();
         }}},
        {"--renderer", {true, [](AppOptions& o, const std::string& v) {
             if (v != "software" && v != "accelerated" && v != "auto")
                 return Cat("--renderer must be software, accelerated or auto, not '", Excerpt(v), "'");
             // Kept as text: RunGame maps "software" and "accelerated" to their renderers and
             // anything else to the automatic choice, so "auto" and an empty field act alike.
             o.renderer = v;
             return std::string();
         }}},
        {"--list-resources", {false, [](AppOptions& o, const std::string&) { o.listResources = true; return std::string(); }}},
        {"--help", {false, [](AppOptions& o, const std::string&) { o.help = true; return std::string(); }}},
        {"-h", {false, [](AppOptions& o, const std::string&) { o.help = true; return std::string(); }}},
    };
    // clang-format on
    return flags;
}

// Code, not state: the options the program's modules register at start (from any thread).
std::map<std::string, ExtraOption>& Extras() {
    // Created on the first call, so a module can register from a static initialiser whatever order
    // the files are initialised in.
    static std::map<std::string, ExtraOption> extras;
    return extras;
}
std::mutex& ExtrasMutex() {
    static std::mutex m;
    return m;
}

// A registered option as a flag that checks its value and keeps it in `extra`.
bool FindFlag(const std::string& name, Flag& out) {
    // Built-in flags are looked up first, so a registered option of the same name is never
    // reached.
    if (auto it = Flags().find(name); it != Flags().end()) {
        out = it->second;
        return true;
    }
    std::lock_guard lock(ExtrasMutex());
    auto ex = Extras().find(name);
    if (ex == Extras().end()) return false;
    // The setter holds copies of the name and the check, so it can run after the lock is released,
    // and a check may itself register an option without deadlocking. A registered option takes a
    // value in every case; one without a check accepts any text, even an empty one.
    out = {true, [name, check = ex->second.check](AppOptions& o, const std::string& v) {
               std::string error = check ? check(v) : std::string();
               if (error.empty()) o.extra[name] = v;
               return error;
           }};
    return true;
}

}  // namespace

void CommandLine::RegisterOption(const std::string& flag, ExtraOption option) {
    std::lock_guard lock(ExtrasMutex());
    // Registering the same flag again replaces the earlier entry. An option has to be registered
    // before Parse runs, or it is reported as unknown.
    Extras()[flag] = std::move(option);
}

// Expects the arguments without the program name. "--level 3" and "--level=3" both reach the
// setter with "3". When a flag is repeated the last value stands, since setters overwrite. After
// an error the options set so far stay in the result, so callers check ok() first.
CommandLineResult CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLineResult r;
    for (size_t i = 0; i < args.size() && r.ok(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--script=a=b" gives the value "a=b". Names without two
        // leading dashes are not split.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            // Kept apart from the value because "--script=" carries an empty value, which is not
            // the same as having none.
            inlineValue = true;
        }
        Flag flag;
        if (!FindFlag(name, flag)) {
            r.error = name.rfind("-", 0) == 0 ? Cat("unknown option '", Excerpt(name), "' (see --help)")
                                              : Cat("unexpected argument '", Excerpt(name), "' (see --help)");
            break;
        }
        if (flag.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = Cat(Excerpt(name), " needs a value (see --help)");
                break;
            }
            // Takes the next argument as it stands, even one that starts with a dash, and steps
            // past it so that it is not read as a flag.
            value = args[++i];
        } else if (!flag.takesValue && inlineValue) {
            r.error = Cat(Excerpt(name), " takes no value");
            break;
        }
        // A non-empty error from the setter ends the loop through its ok() test.
        r.error = flag.set(r.options, value);
    }
    return r;
}

namespace {
std::string ExtraHelp() {
    std::string text;
    std::lock_guard lock(ExtrasMutex());
    for (const auto& [flag, o] : Extras()) {
        std::string usage = "  " + o.usage;
        // Descriptions start at column 21, as in the hand-written lines of HelpText. A usage of 14
        // characters with its indent gets 7 spaces; one that already fills 21 or more gets two, so
        // the texts never touch.
        if (usage.size() < 21) usage.resize(21, ' ');
        else usage += "  ";
        text += usage + o.help + "\n";
    }
    return text;
}
}  // namespace

std::string CommandLine::HelpText(const std::string& program) {
    // Not derived from Flags(), so a new built-in flag needs its line here too. Changing the
    // description column means changing the width in ExtraHelp as well.
    return Cat("Usage: ", program, " [options]\n",
               "  --scene NAME       start in scene NAME\n"
               "  --level N          the level to open (0 is the first)\n"
               "  --map-file PATH    the layout file the level editor saves and loads (default: save.txt\n"
               "                     in the data folder)\n"
               "  --headless         no window, no sound; fixed 1/60 s frames (deterministic)\n"
               "  --frames N         stop after N frames (also in a window)\n"
               "  --data-dir DIR     keep the player's data in DIR\n"
               "  --lang ko|en       the device language (default: from LANG)\n"
               "  --screenshot FILE  write a PNG of the last frame at exit\n"
               "  --script FILE      run an automation script (see below)\n"
               "  --state FILE       write a JSON snapshot of the game at exit\n"
               "  --window WxH       the window's size in pixels (default: as last time, else 1280x720)\n"
               "  --effects on|off   screen shake, slow motion, score pop-ups, trails (default: on in a\n"
               "                     window, off headless, so headless runs stay as they were)\n"
               "  --renderer R       the window's renderer: software, accelerated (fails without one)\n"
               "                     or auto (accelerated where the machine has one, else software)\n"
               "  --seed N           seed of the random draws (reward grids), for repeatable runs\n"
               "  --list-resources   print every resource path and atlas sprite name, then exit\n"
               "  --help             this text\n",
               ExtraHelp());
}

}  // namespace eng
