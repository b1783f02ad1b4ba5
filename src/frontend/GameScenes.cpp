#include "frontend/GameScenes.h"

#include "frontend/SandboxScene.h"
#include "frontend/SkinScene.h"
#include "gameplay/GameScene.h"
#include "progression/ProgressAutomation.h"
#include "objects/ObjectTemplates.h"

const char* const kStartScene = "Sandbox";

void RegisterGameScenes() {
    RegisterSandboxScene();
    RegisterObjectTemplates();
    RegisterGameScene();
    RegisterSkinScene();
    ProgressAutomation::Register();
}
