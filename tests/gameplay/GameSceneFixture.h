#pragma once
// The real play scene, headless, on the fixture levels of tests/fixtures/gameplay, with
// pointer input fed as a player's finger would give it.
#include <functional>
#include <string>
#include <vector>

#include "gameplay/GameMainManager.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "support/EngineFixture.h"

namespace eng {
class MeshRenderer;
}

class GameSceneFixture : public testing_support::EngineFixture {
public:
    /// The corners of a world quad as drawn, in reference px of the view (centre origin).
    static std::vector<eng::Vector2> QuadPixels(const eng::MeshRenderer& m);

protected:
    // Fixture levels (tests/fixtures/gameplay/MapTable.json).
    static constexpr int kOpenField = 0;      // cannon mid-field; a shot straight up rests on the ground
    static constexpr int kGameOverAbove = 1;  // a game-over block right above the cannon
    static constexpr int kTargetShelf = 2;    // a target floor under the cannon
    static constexpr int kLeftSide = 3, kRightSide = 4, kTopSide = 5;
    static constexpr int kBasketBelow = 6;  // the basket right under the cannon
    static constexpr int kCookies = 7;      // cookies; plain, rotate, plain, rail, rotate blocks
    static constexpr int kFortyBlocks = 8;

    void SetUp() override;
    void TearDown() override;

    /// The play scene and what it builds from, in the current context (again after a restart).
    void RegisterPlayScene();
    /// Points the data manager at the fixture levels (again after a restart of the singletons).
    void UseFixtureLevels();
    /// Loads the play scene on `level` and runs its first frame.
    GameMainManager* Load(int level);
    GameMainManager* gm() const { return GameMainManager::Instance; }

    /// Screen point of a world point through the main camera.
    eng::Vector2 ScreenOf(eng::Vector3 world) const;
    /// Presses on the control's knob, as a finger would.
    void Press();
    /// Moves the pressed pointer to the press pivot + `offset` screen pixels.
    void DragBy(eng::Vector2 offset);
    void Release();
    /// Taps key `k`: down one frame, up the next.
    void Key(eng::KeyCode k);
    /// Press, drag straight up (90 degrees) far enough, release.
    void ShootUp();
    /// Steps frames until `done` or `seconds` of game time passed; false on time-out.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    /// Steps `seconds` of game time.
    void Run(float seconds);

    eng::Vector2 pointer_;
};
