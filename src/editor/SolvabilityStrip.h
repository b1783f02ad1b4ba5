#pragma once
// The strip under the editor's aim controls: the cannon side's whole aim range as a bar, the
// clearing windows marked on it in green, and a needle at the current aim, so the designer
// sees where to aim.
#include <vector>

#include "data/Enums.h"
#include "gameplay/SolvabilityReadout.h"
#include "platform/core/Component.h"

namespace eng {
class UISprite;
class UILabel;
}  // namespace eng

class SolvabilityStrip : public eng::Component {
public:
    static constexpr int kWindowPool = 24;

    // --- set in the scene ---
    eng::Ref<eng::UISprite> bar;
    eng::Ref<eng::UISprite> needle;
    eng::Ref<eng::UILabel> fromLabel;
    eng::Ref<eng::UILabel> toLabel;
    std::vector<eng::UISprite*> windows;  // the pool of window marks
    int widthPixels = 560;

    /// Marks the readout's windows on the range of side `dir`.
    void Show(const SolvabilityReadout& readout, CANNON_DIRECTION dir);
    /// Puts the needle at aim `angle` (as SetAngle takes it).
    void SetAim(float angle, CANNON_DIRECTION dir);
    /// Position of an aim along the bar, in reference pixels from its middle.
    float XOf(float angle, CANNON_DIRECTION dir) const;
};
