#pragma once
// The level editor's scene "MapTool": the play field in the right part of the window (seen by
// the main camera), the tool column on the left, the palette, test controls and readout strip
// in the bar below the field. No scene of the game leads here: `--scene MapTool`.
#include "platform/render/Rect.h"

class MapToolScene {
public:
    /// Where the field is drawn: a 16:9 part of the window (normalized viewport rect).
    static const eng::Rect kFieldRect;

    static void Register();
    static void Build();
};

/// The hook GameScenes.cpp calls.
void RegisterMapToolScene();
