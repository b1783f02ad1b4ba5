#pragma once
// The look a world adds to its levels, over the player's background and under the field: the
// world's scenery strip along the bottom of the view, its decoration props where the level
// leaves room (clear of the blocks and their moving reach, the basket, the cannon, the aiming
// control and the head-up buttons; props have no body, so the ball never meets one), and the
// tint of its plain blocks. The background skin stays the player's choice.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Rect.h"

namespace eng {
class MeshRenderer;
}

class GameMainManager;
struct WorldInfo;

class WorldScenery : public eng::Component {
public:
    /// Props a level shows at most, so the field stays calm.
    static constexpr int kMaxProps = 5;
    /// The background skin with the night sky: scenery under it takes the night's light.
    static constexpr int kNightBackground = 4;

    // --- set in the scene ---
    eng::MeshRenderer* scenery = nullptr;
    eng::Transform* propParent = nullptr;

    /// The world's scenery and props for the level `gm` has just built, and its plain blocks'
    /// tint. Props are placed once per level: a retry of the same level keeps them.
    void ShowLevel(GameMainManager& gm, int level);
    /// The world shown now; -1 when the level belongs to none.
    int world() const { return world_; }
    /// The props standing now, by sprite name (tests, the screenshots' review).
    std::vector<const eng::MeshRenderer*> props() const;

    /// Builds the scenery quad and the props' parent in the play scene.
    static WorldScenery* Build();

private:
    void ShowScenery(const WorldInfo* world);
    void PlaceProps(const GameMainManager& gm, const WorldInfo& world, int level);
    void ClearProps();
    static void TintPlainBlocks(const GameMainManager& gm, const WorldInfo& world);

    int world_ = -1;
    int propsLevel_ = -1;
    std::vector<eng::Ref<eng::MeshRenderer>> props_;
};
