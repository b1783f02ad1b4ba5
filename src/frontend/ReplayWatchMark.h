#pragma once
// The small "watch" mark on a cleared level's button in the lobby ("Watch_N"): shown when the
// level's best clear has a replay; a tap opens the play scene in replay mode on it.
#include "platform/core/Component.h"

namespace eng {
class UIScrollView;
}

class GlobalManager;
class LevelItem;

class ReplayWatchMark : public eng::Component {
public:
    int level = 0;

    /// Puts the mark on `item` when its level is cleared and has a best replay; null otherwise.
    /// Drags on the mark scroll `scroll` as drags on the button do.
    static ReplayWatchMark* Attach(LevelItem* item, const GlobalManager& progress, eng::UIScrollView* scroll);
    /// Opens the replay (the best one stored now).
    void Watch();
};
