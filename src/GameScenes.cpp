#include "GameScenes.h"

#include "editor/MapToolScene.h"
#include "frontend/DataErrorScene.h"
#include "frontend/LobbyScene.h"
#include "frontend/PlayScene.h"
#include "frontend/SandboxScene.h"
#include "frontend/SaveNotice.h"
#include "frontend/SkinScene.h"
#include "frontend/TitleScene.h"
#include "objects/ObjectTemplates.h"
#include "progression/ProgressAutomation.h"
#include "services/GameServices.h"

const char* const kStartScene = "Title";

void RegisterGameScenes() {
    RegisterSandboxScene();
    TitleScene::Register();
    LobbyScene::Register();
    RegisterObjectTemplates();
    PlayScene::Register();
    RegisterMapToolScene();
    RegisterSkinScene();
    ProgressAutomation::Register();
    SaveNotice::Register();
    DataErrorScene::Register();
    GameServices::Register();
}
