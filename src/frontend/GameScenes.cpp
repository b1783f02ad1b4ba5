/*
 * Gathers the start-up registration of scenes, object templates, services and helpers in one call,
 * and names the scene to start with.
 */
#include "frontend/GameScenes.h"

#include "frontend/DataErrorScene.h"
#include "frontend/LobbyScene.h"
#include "frontend/SandboxScene.h"
#include "editor/MapToolScene.h"
#include "frontend/SaveNotice.h"
#include "frontend/TitleScene.h"
#include "frontend/SkinScene.h"
#include "gameplay/GameScene.h"
#include "progression/ProgressAutomation.h"
#include "objects/ObjectTemplates.h"
#include "services/GameServices.h"

const char* const kStartScene = "Title";

void RegisterGameScenes() {
    RegisterSandboxScene();
    TitleScene::Register();
    LobbyScene::Register();
    RegisterObjectTemplates();
    RegisterGameScene();
    RegisterMapToolScene();
    RegisterSkinScene();
    ProgressAutomation::Register();
    SaveNotice::Register();
    // Also adds a per-frame hook; a repeated call in the same context does nothing.
    DataErrorScene::Register();
    GameServices::Register();
}
