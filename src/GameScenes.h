#pragma once
// The app layer's scene table: registers every scene and template of the game with the engine.
// Each module adds one call to its own Register() in GameScenes.cpp.

/// The scene the game starts in when --scene is not given.
extern const char* const kStartScene;

void RegisterGameScenes();
