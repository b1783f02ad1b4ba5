#include "GameScenes.h"

#include "editor/BehaviourKinds.h"
#include "editor/MapToolScene.h"
#include "frontend/DataErrorScene.h"
#include "frontend/LobbyScene.h"
#include "frontend/PlayScene.h"
#include "frontend/SandboxScene.h"
#include "frontend/SaveNotice.h"
#include "frontend/SkinScene.h"
#include "frontend/TitleScene.h"
#include "objects/ObjectTemplates.h"
#include "progression/ComfortSettings.h"
#include "progression/ProgressAutomation.h"
#include "services/GameServices.h"
#include "shell/TextAutomation.h"

const char* const kStartScene = "Title";

std::map<std::string, std::vector<std::string>> FirstTextures() {
    // The title and lobby stand on the first background; the title's bobbing balls are the
    // play scene's sprites. A level's own background depends on the level, so the play scene
    // lists only what every level shows.
    // The worlds' atlas holds the lobby's banner and badges and every level's props.
    return {{"Title", {"Bg/background00", "Atlas/UI", "Atlas/Game"}},
            {"Lobby", {"Bg/background00", "Atlas/UI", "Atlas/World"}},
            {"Game", {"Atlas/Game", "Atlas/UI", "Textures/Ground", "Atlas/World"}}};
}

void RegisterGameScenes() {
    RegisterSandboxScene();
    TitleScene::Register();
    LobbyScene::Register();
    BehaviourKinds::Register();
    RegisterObjectTemplates();
    PlayScene::Register();
    RegisterMapToolScene();
    RegisterSkinScene();
    ProgressAutomation::Register();
    TextAutomation::Register();
    SaveNotice::Register();
    DataErrorScene::Register();
    GameServices::Register();
    ComfortSettings::Register();
}
