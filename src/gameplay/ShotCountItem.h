#pragma once
// The head-up shot counter: ten tokens for the shots left and three stars for the stars the
// level can still give. Shown for a moment after every used-up shot; a token (and, past a star
// threshold, a star) flies off along a short curve and fades.
#include <vector>

#include "gameplay/PlayContext.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class UISprite;
}

class ShotCountItem : public eng::Component {
public:
    /// The managers it uses, handed in by the scene function.
    PlayContext context;
    static constexpr int kTokenCount = 10;
    static constexpr int kStarCount = 3;
    static constexpr float kFlySeconds = 0.5f;

    // --- set in the scene ---
    std::vector<eng::UISprite*> countList;  ///< 10 tokens; index 9 goes first
    std::vector<eng::UISprite*> starList;   ///< 3 stars; index 0 goes first

    // --- run-time ---
    int CurrentShot = kTokenCount;  ///< shots left

    /// Shows every token and star and sets the shots left back to 10.
    void ClearItem();
    /// Takes one token away with its fly-off.
    void AddShot();
    /// Flies off the stars whose threshold the shots left have passed (7, 2, 0). Always false.
    bool CheckStar();
    /// Shows or hides the counter's own object.
    void EnableUI(bool bEnable);

    /// Fly-off path at u in 0..1 from a slot's rest point `start`.
    static eng::Vector3 FlyPosition(eng::Vector3 start, float u);

private:
    eng::Sequence ShotCountEffect();
    eng::Sequence StarCountEffect(int index);
    eng::Sequence FlyOff(bool token, int index);
    eng::UISprite* Token() const;
};
