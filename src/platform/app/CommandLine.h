#pragma once
// The game's command line. Parsing only: App::Run acts on the result.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct AppOptions {
    std::string scene;         // empty: the game's start scene
    std::optional<int> level;  // --level: the level the game should open
    std::string mapFile;       // --map-file: the level editor's layout file
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string dataDir;
    std::string lang;                           // "ko", "en" or empty (from the environment)
    std::string screenshot;                     // PNG written after the last frame
    std::string script;                         // automation script file
    std::string state;                          // JSON snapshot written at exit
    std::optional<unsigned long long> seed;     // --seed: the random source's seed (default: the clock)
    std::optional<std::pair<int, int>> window;  // --window WxH: the window's size in pixels
    std::optional<bool> effects;                // --effects on|off; unset: on in a window, off headless
    std::string renderer = "auto";              // --renderer software|accelerated|auto (a window's renderer)
    bool listResources = false;
    bool help = false;
    /// Values of the options game modules registered (CommandLine::RegisterOption), by flag.
    std::map<std::string, std::string> extra;
};

/// An option a game module adds ("--ads SPEC"): `check` returns an error text for a bad value.
struct ExtraOption {
    std::string usage;  // "--ads SPEC"
    std::string help;   // one line for --help
    std::function<std::string(const std::string& value)> check;
};

struct CommandLineResult {
    AppOptions options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

class CommandLine {
public:
    /// Parses the arguments after the program name. Accepts "--flag value" and "--flag=value".
    static CommandLineResult Parse(const std::vector<std::string>& args);
    /// The --help text.
    static std::string HelpText(const std::string& program);
    /// Adds an option that takes a value; call before App::Run (main, scene registration).
    static void RegisterOption(const std::string& flag, ExtraOption option);
};

}  // namespace eng
