#pragma once
// Where the head-up display's top row sits on a level: the level's number, the three
// held-cookie slots and the shots-left counter stay where they are laid out unless the cannon
// (one that shoots down from the top edge) would sit on them; then each slides along the top
// edge to the nearest spot that the cannon, the buttons and the pieces before it leave free.
// Reference px of the 1280 x 720 view, origin at the centre, y up.
#include <vector>

#include "gameplay/ControlLayout.h"
#include "platform/core/Math.h"

class GameMainManager;

class HudLayout {
public:
    static constexpr eng::Vector3 kCookieSlot0{-588, 308, 0};
    static constexpr float kCookieSlotStep = 72, kCookieSlotSize = 64;
    static constexpr eng::Vector3 kShotsLeftPos{-330, 308, 0};
    static constexpr float kShotsLeftWidth = 124;
    static constexpr eng::Vector3 kLevelLabelPos{0, 318, 0};

    /// Puts the pieces home, then moves what the level's cannon would cover.
    static void Apply(GameMainManager& gm);
    /// The centre x nearest `home` for a piece `width` wide on the row at `y` (height `height`)
    /// that overlaps none of `taken`; `home` when nothing on the row is free.
    static float Slide(float home, float y, float width, float height, const std::vector<ControlLayout::Shape>& taken);
};
