#pragma once
// The play field of the scene "Game": builds its world, head-up display and GameMainManager and
// sets their fields. The popups and the scene's registration are the screens' (PlayScene).
// Layout numbers are named constants in the source.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

class GameMainManager;

class GameScene {
public:
    static constexpr const char* kSceneName = "Game";
    /// Physics layers of the two balls: not 0, so the preview's ray casts never see them, and
    /// apart from each other, so the demonstration never knocks the waiting ball.
    static constexpr int kBallLayer = 8;
    static constexpr int kDummyBallLayer = 9;

    /// Builds the play field's objects under the interface root; returns their manager.
    static GameMainManager* Build();
    /// The field's ground (tagged "Ground") and its strip, as every scene with play physics has it.
    static eng::GameObject* MakeGround();
    /// A ball's object: its body (mass 1, a bullet, held still), collider, physic material and
    /// picture, without the component that plays it.
    static eng::GameObject* MakeBallObject(const std::string& name, int layer, eng::Color tint);
};
