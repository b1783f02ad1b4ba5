#pragma once
// The play scene's layout at each level load: gathers what the level shows (blocks and the
// reach of their moving pieces, basket, cookies, cannon, head-up buttons) as shapes in
// reference pixels, places the aiming control where it covers none of them, and puts the
// "Drag to aim!" text where it is whole on screen. It also reports the rectangles scripts
// check (the state block's controlRect, shotTextRect and basketRect).
#include <vector>

#include "gameplay/ControlLayout.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

class GameMainManager;
namespace eng {
class Transform;
}

class PlayLayout {
public:
    /// Reference pixels per world unit (the field is 2 units high on a 720-pixel view).
    static constexpr float kPixelsPerUnit = 360;
    /// Space kept around every shape, so the control and the text never touch them.
    static constexpr float kClearance = 8;
    /// Room kept above the basket's opening, where the ball drops in.
    static constexpr float kAboveBasket = 40;
    /// The cannon's pictures are 0.3 units square and the barrel turns: a disc through their
    /// corners (and the clearance) holds every pose.
    static constexpr float kCannonRadius = 0.3f * 0.5f * 1.4143f * kPixelsPerUnit + kClearance;

    /// The shapes of the level on screen (reference px, origin at the centre).
    static ControlLayout::Level Scan(const GameMainManager& gm);
    /// Places the control (for the hand the settings name) and the shot text for the level
    /// just built.
    static void Apply(GameMainManager& gm);

    /// World point to reference px (origin at the centre).
    static eng::Vector2 ToPixels(eng::Vector3 world);
    /// A rect with the centre origin moved to the view's bottom-left corner.
    static eng::Rect ToBottomLeft(const eng::Rect& centred);
    /// The basket's picture, the shot text's printed area (reference px, centre origin).
    static eng::Rect BasketRect(const GameMainManager& gm);
    static eng::Rect ShotTextRect(const GameMainManager& gm);

private:
    static eng::Vector2 PlaceShotText(const GameMainManager& gm, const ControlLayout::Level& level,
                                      const eng::Rect& control, eng::Vector2 size);
};
