#pragma once
// The title scene "Title": background, logo, the quick-start level and its play button, the
// lobby, skin and settings buttons, the settings and quit popups and the note bubble.

class TitleScene {
public:
    static constexpr const char* kSceneName = "Title";

    /// Registers the scene and the templates it uses (idempotent).
    static void Register();
    static void Build();
};
