#pragma once
#include <map>
#include <string>
#include <vector>
// The app layer's scene table: registers every scene and template of the game with the engine.
// Each module adds one call to its own Register() in GameScenes.cpp.

/// The scene the game starts in when --scene is not given.
extern const char* const kStartScene;

void RegisterGameScenes();

/// Per scene, the textures its first frame draws, decoded while the window opens when a run
/// starts there. A name here that the scene stops drawing costs start-up time but no memory.
std::map<std::string, std::vector<std::string>> FirstTextures();
