#pragma once
// Where the aiming control sits on a level: a spot on screen where its whole reach (the half
// disc the knob can travel, on the side the cannon shoots toward) covers no block, basket,
// cookie, cannon or head-up button, and as little as possible of the paths a ball takes from
// the cannon. A left-handed player gets the mirrored corner where the level leaves room
// there. Pure geometry in reference pixels of the 1280 x 720 view, origin at the centre,
// y up; PlayLayout feeds it the level's shapes.
#include <optional>
#include <vector>

#include "data/Enums.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

class ControlLayout {
public:
    static constexpr float kHalfWidth = 640, kHalfHeight = 360;
    /// Space kept between the control's reach and the screen's edge.
    static constexpr float kEdgeMargin = 6;
    /// Side of one cell of the occupancy grid (reference px).
    static constexpr float kCell = 8;
    /// Radius the knob reaches: its distance from the pivot plus its own radius.
    static constexpr float kKnobReach = 175 + 46;
    /// How far the knob reaches behind the pivot when flattened onto the boundary axis.
    static constexpr float kKnobBehind = 46;
    /// Drawing scales tried in turn when a level leaves no room at full size.
    static constexpr float kScales[] = {1.0f, 0.9f, 0.8f, 0.7f};

    /// A convex outline (at least three points, either winding), or a disc when `radius` > 0
    /// (then `points` holds only its centre).
    struct Shape {
        std::vector<eng::Vector2> points;
        float radius = 0;
        /// A solid a ball stops at (ends a path); cookies, the cannon and buttons are not.
        bool stopsBall = false;

        static Shape Polygon(std::vector<eng::Vector2> pts, bool solid);
        static Shape Disc(eng::Vector2 centre, float r, bool solid);
        static Shape Box(const eng::Rect& r, bool solid);
    };

    struct Level {
        CANNON_DIRECTION dir = CANNON_DIRECTION::BOTTOM;
        std::vector<Shape> obstacles;
        /// Where the ball leaves and how it flies (px, px/s, px/s^2 downward), and the aim
        /// range swept for its likely paths (degrees).
        eng::Vector2 launch;
        float speed = 1800, gravity = 3531.6f;
        float aimFrom = 0, aimTo = 180;
        /// The basket's opening: paths that pass near it are the likely ones and weigh more.
        std::optional<eng::Vector2> goal;
    };

    /// The hand the player aims with: the control's home corner is under that thumb.
    enum class Hand { Right, Left };

    struct Placement {
        eng::Vector2 pivot;
        float scale = 1;
        eng::Rect rect;      // the control's whole reach
        bool clear = false;  // false: no free spot at any scale, the least covering one
    };

    /// The control's reach for a pivot and drawing scale, on cannon side `dir`.
    static eng::Rect Footprint(CANNON_DIRECTION dir, eng::Vector2 pivot, float scale);
    /// The pivot the control keeps when the level leaves its corner free: the reach's
    /// bottom corner near the screen's bottom corner under that hand's thumb (bottom-right
    /// for the right hand, bottom-left for the left).
    static eng::Vector2 Home(CANNON_DIRECTION dir, Hand hand = Hand::Right);
    /// Chooses the spot: free of every obstacle at the largest scale that fits, then the
    /// fewest path cells covered, then the nearest to Home. For the left hand the spot is
    /// looked for on the left of the screen first (at least three quarters of
    /// its reach left of the middle); it is taken when it covers nothing
    /// and is drawn as large as the right-handed spot, else the right-handed spot stands.
    static Placement Place(const Level& level, Hand hand = Hand::Right);

    /// True when `r` overlaps shape `s` (separating axes; discs by nearest point).
    static bool Overlaps(const eng::Rect& r, const Shape& s);
    static bool OverlapsAny(const eng::Rect& r, const std::vector<Shape>& shapes);
    /// True when `r` lies inside the screen with `margin` to spare on every side.
    static bool OnScreen(const eng::Rect& r, float margin = 0);
};
