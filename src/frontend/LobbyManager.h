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
    eng::UIButton* StartBtn = nullptr;
    eng::Prefab levelItemPrefab;
    eng::UIGrid* grid = nullptr;
    // --- run-time ---
    std::vector<LevelItem*> levels;
    LevelItem* SelectedItem = nullptr;
    // --- set in the scene ---
    eng::UIScrollBar* scroll = nullptr;
    eng::UIButton* homeButton = nullptr;
    /// The view the grid scrolls in (wheel scrolling).
    eng::UIScrollView* scrollView = nullptr;
    /// The start button's caption, naming the selected level.
    eng::UILabel* startCaption = nullptr;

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
};
