#pragma once
// The short card that opens a world ("World 3 · Biscuit Works"): shown over the field for
// about 1.5 s the first time the player plays the first level of a world from the second on,
// and never again (the seen worlds are kept with the progress). It has no pointer area and
// waits for nothing, so the level starts and aims as it always does underneath it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class Transform;
class UILabel;
class UIPanel;
class UISprite;
}  // namespace eng

class GameMainManager;
struct WorldInfo;

class WorldCard : public eng::Component {
public:
    static constexpr float kPopSeconds = 0.25f, kHoldSeconds = 0.9f, kFadeSeconds = 0.35f;
    static constexpr float kSeconds = kPopSeconds + kHoldSeconds + kFadeSeconds;

    // --- set in the scene ---
    eng::UIPanel* panel = nullptr;
    eng::UISprite* body = nullptr;
    eng::UISprite* badge = nullptr;
    eng::UILabel* title = nullptr;
    eng::UILabel* levels = nullptr;

    /// Called when `gm` has built level `level`: shows the card when the level opens a world
    /// the player has not seen (and reaches: a locked level does not count) and records that.
    void OnLevelLoaded(GameMainManager& gm, int level);
    /// True while the card shows.
    bool showing() const { return elapsed_ < kSeconds; }
    /// The card's title text ("World 3 · …" in the player's language).
    const std::string& text() const;

    void Update() override;

    /// The card under the interface root `ui`, hidden.
    static WorldCard* Build(eng::Transform* ui);

private:
    void Show(const GameMainManager& gm, const WorldInfo& world, int present);
    void Pose();
    /// Where the card goes on this level (reference px, centre origin).
    static eng::Vector2 Spot(const GameMainManager& gm);
    float elapsed_ = kSeconds;
};
