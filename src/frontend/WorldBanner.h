#pragma once
// The banner over the lobby's grid that names the world whose rows are in view: as the grid
// scrolls it follows, naming the world that fills most of the window (the upper one on a
// tie), with its badge, its colour and its levels. It also puts each shown world's badge on
// the button of its first level. Worlds with no level present are not shown.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class GameObject;
class TweenScale;
class UIGrid;
class UILabel;
class UIPanel;
class UISprite;
}  // namespace eng

class LevelItem;
class JsonDataManager;

class WorldBanner : public eng::Component {
public:
    // --- set in the scene ---
    eng::UIPanel* view = nullptr;  // the grid's clipping window
    eng::UIGrid* grid = nullptr;
    int perRow = 6;
    eng::GameObject* content = nullptr;  // what the banner shows, below its own object
    eng::UISprite* body = nullptr;
    eng::UISprite* badge = nullptr;
    eng::UILabel* title = nullptr;
    eng::TweenScale* pop = nullptr;  // replayed when the banner names another world

    /// Badges onto the first levels' buttons of `levels` (the lobby's, by level), then the
    /// banner for where the grid stands.
    void SetLevels(const std::vector<LevelItem*>& levels);
    void LateUpdate() override;

    /// The world named now; -1 when none is shown.
    int worldInView() const { return shown_; }
    /// The lobby block's members: "worlds" (name, first, count per shown world) and
    /// "worldInView", without the braces.
    std::string StateFields() const;
    /// The world whose rows fill most of a window from `top` down to `bottom` (grid rows of
    /// `cellHeight`, the first row's centre at 0, rows going down); -1 when none.
    static int WorldInWindow(const JsonDataManager& data, float top, float bottom, float cellHeight, int perRow);

private:
    void Show(int world);
    int shown_ = -2;  // nothing shown yet
};
