#pragma once
// The small world badge on the button of a world's first level in the lobby's grid: the
// world's emblem on the button's top-left corner (the padlock keeps the top-right one).
struct WorldInfo;
class LevelItem;
namespace eng {
class UISprite;
}

class WorldBadge {
public:
    static constexpr const char* kName = "WorldBadge";
    static constexpr int kSize = 46;

    /// Puts `world`'s badge on `item`'s button; the button's existing badge is reused.
    static eng::UISprite* Attach(LevelItem& item, const WorldInfo& world);
};
