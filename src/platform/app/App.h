#pragma once
// The application: command line, window or headless driver, SDL events into Input, the main
// loop, the automation script and the exit snapshot. main() registers the game's scenes and
// templates, then calls Run.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace eng {

struct AppConfig {
    std::string defaultScene;  // started when --scene is not given
    std::string title = "Candy Shot";
    /// The game's own check of the options (a --level beyond the last level): what is wrong,
    /// or empty. Runs after the data folder is set and before anything starts; a fault exits 2.
    std::function<std::string(const AppOptions&)> checkOptions;
    /// Per scene, the textures its first frame draws ("Atlas/UI", "Bg/background00"): when the
    /// run starts on that scene they decode while the window and renderer start.
    std::map<std::string, std::vector<std::string>> firstTextures;
    /// Scenes the web build cannot show (they need a child process): asking for one there
    /// stops the start with a message.
    std::vector<std::string> desktopOnlyScenes;
    /// Game options that open a scene of their own when --scene is not given
    /// ("--replay" -> "Game"), and that keep a headless run going until the game ends it
    /// (App::Quit) rather than after one frame.
    std::map<std::string, std::string> sceneForOption;
};

class App {
public:
    static constexpr int kReferenceWidth = 1280;
    static constexpr int kReferenceHeight = 720;
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

    /// Runs the game; returns the process exit code (0 fine, 1 a script command or start-up
    /// failed, 2 a bad command line or script).
    static int Run(int argc, char** argv, const AppConfig& config);
    static int Run(const std::vector<std::string>& args, const AppConfig& config);
    /// The options of the current run (for game code: --level).
    static const AppOptions& options();
    /// Asks the main loop to end after this frame (the window's close button does the same).
    static void Quit();
    /// The same, with `exitCode` as the run's code when nothing else failed.
    static void Quit(int exitCode);
};

}  // namespace eng
