#include "GameScenes.h"
#include "platform/app/App.h"
#include "platform/app/SanitizerDefaults.h"
#include "shell/GameOptions.h"

int main(int argc, char** argv) {
    eng::KeepSanitizerDefaults();
    RegisterGameScenes();
    eng::AppConfig config;
    config.defaultScene = kStartScene;
    config.checkOptions = CheckGameOptions;
    config.firstTextures = FirstTextures();
    // The level editor checks levels in a child process, which a browser cannot start.
    config.desktopOnlyScenes = {"MapTool"};
    // A replay from the command line opens the play scene and plays to its end.
    config.sceneForOption = {{"--replay", "Game"}};
    return eng::App::Run(argc, argv, config);
}
