#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace game_side {
struct SoundBoard : Singleton<SoundBoard> {
    int value = 0;
};
}  // namespace game_side
using game_side::SoundBoard;

class SingletonTest : public testing_support::EngineFixture {};

TEST_F(SingletonTest, CreatesAnObjectNamedAfterTheTypeAndSurvivesSceneLoads) {
    SceneManager::Register("A", [] {});
    SceneManager::Register("B", [] {});
    SceneManager::LoadSceneImmediate("A");
    SoundBoard* s = SoundBoard::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name, "SoundBoard");
    s->value = 7;
    SceneManager::LoadSceneImmediate("B");
    EXPECT_EQ(SoundBoard::Instance(), s);
    EXPECT_EQ(SoundBoard::Instance()->value, 7);
}

TEST_F(SingletonTest, UsesTheFirstOfSeveralAndLogs) {
    auto* first = GameObject::Create("x")->AddComponent<SoundBoard>();
    GameObject::Create("y")->AddComponent<SoundBoard>();
    EXPECT_EQ(SoundBoard::Instance(), first);
    EXPECT_TRUE(Logged("There is more than one SoundBoard in the scene."));
}

TEST_F(SingletonTest, ReturnsNoneWhileClosingAndCreatesNothing) {
    SoundBoard::Instance();
    Runtime::Quit();
    Runtime::Reset();
    // Counted after the quit and the reset, so the comparison below covers just the two refused
    // Instance() calls and not the SoundBoard made at the top.
    int before = Runtime::ObjectCount();
    EXPECT_EQ(SoundBoard::Instance(), nullptr);
    EXPECT_EQ(SoundBoard::Instance(), nullptr);
    EXPECT_EQ(Runtime::ObjectCount(), before);
    // One line says why the calls do nothing, however often they come.
    EXPECT_EQ(CountLogged("SoundBoard was asked for while the application quits"), 1);
}
