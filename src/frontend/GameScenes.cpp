#include "frontend/GameScenes.h"

#include "frontend/SandboxScene.h"

const char* const kStartScene = "Sandbox";

void RegisterGameScenes() {
    RegisterSandboxScene();
}
