#pragma once
// The play scene "Game": the play field (gameplay's GameScene) and, above its head-up display,
// the popups of the end of a level, which GameMainManager opens through PlayScenePopups.

class PlayScene {
public:
    /// Registers the scene and the play scene's automation commands (idempotent).
    static void Register();
    /// Builds the scene's objects (the scene manager calls it).
    static void Build();
};
