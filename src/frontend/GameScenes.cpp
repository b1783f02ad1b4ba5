#include "frontend/GameScenes.h"

#include "frontend/SandboxScene.h"
#include "editor/MapToolScene.h"
#include "gameplay/GameScene.h"
#include "progression/ProgressAutomation.h"
#include "objects/ObjectTemplates.h"

const char* const kStartScene = "Sandbox";

void RegisterGameScenes() {
    RegisterSandboxScene();
    RegisterObjectTemplates();
    RegisterGameScene();
    RegisterMapToolScene();
    ProgressAutomation::Register();
}
