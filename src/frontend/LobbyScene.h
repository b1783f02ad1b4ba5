#pragma once
// The lobby scene "Lobby": background, title ribbon, home button, the scrolling grid of level
// buttons on a white card with its scroll bar, and the start button.

class LobbyScene {
public:
    static constexpr const char* kSceneName = "Lobby";

    /// Registers the scene and the level button template (idempotent).
    static void Register();
    static void Build();
};
