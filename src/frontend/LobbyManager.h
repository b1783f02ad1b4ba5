#pragma once
// The lobby "Lobby": every level as a button in a scrolling grid, six to a row, showing its
// state and stars. A tap selects an open level, the start button plays it, home goes back to
// the title. The grid scrolls by dragging, by the wheel and by its scroll bar, and opens on
// the row of the selected level.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Sequence.h"
#include "platform/core/Templates.h"

namespace eng {
class UIButton;
class UIGrid;
class UILabel;
class UIScrollBar;
class UIScrollView;
}  // namespace eng

class LevelItem;
class WorldBanner;

class GlobalManager;
class JsonDataManager;

class LobbyManager : public eng::Component {
public:
    static constexpr const char* kSceneName = "Lobby";
    /// Level buttons per grid row; the scroll to the selected row assumes it.
    static constexpr int kPerRow = 6;
    static constexpr float kScrollDelaySeconds = 0.05f;
    /// How far one wheel notch moves the grid (reference pixels).
    static constexpr float kWheelStep = 90;

    static inline eng::InstanceField<LobbyManager> Instance;  // the current context's

    // --- set in the scene ---
    eng::Ref<eng::UIButton> StartBtn;
    eng::Prefab levelItemPrefab;
    eng::Ref<eng::UIGrid> grid;
    // --- run-time ---
    std::vector<LevelItem*> levels;
    eng::Ref<LevelItem> SelectedItem;
    // --- set in the scene ---
    eng::Ref<eng::UIScrollBar> scroll;
    eng::Ref<eng::UIButton> homeButton;
    /// The view the grid scrolls in (wheel scrolling).
    eng::Ref<eng::UIScrollView> scrollView;
    /// The start button's caption, naming the selected level.
    eng::Ref<eng::UILabel> startCaption;
    /// The banner naming the world in view; it badges the worlds' first levels.
    eng::Ref<WorldBanner> worldBanner;

    /// The scroll value that shows the row of `selectLevel` among `levelCount` levels.
    static float RowScrollValue(int selectLevel, int levelCount);

    /// The level buttons, the grid and the buttons' handlers, as soon as the scene is built.
    void Awake() override;
    /// The back key's action, and the scroll to the selected row.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Plays the selected level.
    void GameStart();
    /// A level button was tapped.
    void SelectLevel(int i);
    void OnClickHome();

    /// The state snapshot's "lobby" block.
    std::string StateJson() const;

private:
    void MakeLevelItems();
    void AgreeOnSelection();
    void ShowSelectedCaption();
    eng::Sequence ScrollToSelected();

private:
    /// The GlobalManager, looked up on first use and kept as a handle (null once it is gone).
    GlobalManager* Progress() const;
    /// The JsonDataManager, looked up on first use and kept as a handle (null once it is gone).
    JsonDataManager* Data() const;
    mutable eng::Ref<GlobalManager> progress_;
    mutable eng::Ref<JsonDataManager> data_;
};
