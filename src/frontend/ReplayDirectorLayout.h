#pragma once
// The replay mode's interface over the play scene: a blocker that takes every tap on the field,
// the "Replay" banner with its status line, and the five pill buttons, set where the level
// leaves them room.
#include <array>
#include <vector>

#include "gameplay/ControlLayout.h"
#include "platform/render/Rect.h"

namespace eng {
class Transform;
}

class ReplayDirector;

class ReplayDirectorLayout {
public:
    /// The pills in their order on screen (a column from the top, a row from the left).
    static constexpr const char* kPillNames[] = {"ReplayAgainButton", "SpeedButton", "ShareButton", "SaveReplayButton",
                                                 "PlayLevelButton"};
    using Pills = std::array<eng::Rect, std::size(kPillNames)>;

    static void Build(ReplayDirector* director, eng::Transform* parent);
    /// Where the pills go on `level` (reference px, centre origin): the column at the right
    /// edge as far up as it fits, then the left edge, then a row under the status line, then
    /// a row along the bottom; the first that covers none of the level's shapes, the
    /// banner, the status line or the close button. A level with no such spot gets the
    /// one that covers the fewest.
    static Pills Arrange(const ControlLayout::Level& level);
    /// Moves the pills under `parent` to `Arrange`'s spot.
    static void Place(eng::Transform* parent, const ControlLayout::Level& level);
    /// What the pills keep clear of besides the level: banner, status line, close button.
    static std::vector<ControlLayout::Shape> OwnShapes();
};
