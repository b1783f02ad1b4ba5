#pragma once
// One level's clearing windows at its first shot moment, as levelcheck's sweep over every aim
// angle found them (JsonData/LevelWindows.json, generated: see tools/levelcheck/README.md).
#include <string>
#include <vector>

struct LevelWindowInfo {
    /// Both ends clear; degrees as SetAngle takes them (-180..180), the lower end first.
    struct Span {
        float from = 0, to = 0;
    };

    int level = 0;
    std::string layout;   // LevelWindowTable::LayoutHash of the layout the windows were found on
    bool moving = false;  // moving pieces: the windows hold for the first moment only
    float widest = 0;     // degrees; a window through ±180 counts whole
    std::vector<Span> windows;
};
