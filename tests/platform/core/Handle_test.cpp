#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class HandleTest : public testing_support::EngineFixture {};

struct Mark : Component {};

TEST_F(HandleTest, ADestroyedObjectsHandleReadsNullEvenWhenItsSlotIsReused) {
    GameObject* go = GameObject::Create("first");
    Ref<GameObject> object = go;
    Ref<Mark> part = go->AddComponent<Mark>();
    ASSERT_TRUE(object.valid());
    ASSERT_EQ(part->gameObject(), go);

    GameObject::Destroy(go);
    EXPECT_TRUE(object.valid());  // the object lives to the end of the frame
    Runtime::Step(1.0f / 60);
    EXPECT_FALSE(object.valid());
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(part.get(), nullptr);  // its components went with it

    // New objects take the freed slots (and may take the same addresses): the old handles
    // stay null, the new ones are live.
    std::vector<Ref<GameObject>> fresh;
    for (int i = 0; i < 64; ++i) fresh.emplace_back(GameObject::Create("next"));
    EXPECT_FALSE(object.valid());
    EXPECT_FALSE(part.valid());
    for (const Ref<GameObject>& r : fresh) EXPECT_TRUE(r.valid());
}

TEST_F(HandleTest, HandlesCompareByTheLiveObjectTheyName) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Ref<GameObject> ra = a, rb = b;
    EXPECT_TRUE(ra == Ref<GameObject>(a));
    EXPECT_FALSE(ra == rb);
    Runtime::DestroyImmediate(a);
    Runtime::DestroyImmediate(b);
    EXPECT_TRUE(ra == rb);  // both name nothing now
    EXPECT_TRUE(ra == Ref<GameObject>());
}

TEST_F(HandleTest, PointersListsTheLiveOnesAndNullForTheRest) {
    std::vector<Ref<GameObject>> list{GameObject::Create("x"), GameObject::Create("y")};
    Runtime::DestroyImmediate(list[0].get());
    std::vector<GameObject*> seen;
    for (GameObject* go : Pointers(list)) seen.push_back(go);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], nullptr);
    EXPECT_EQ(seen[1], list[1].get());
}

}  // namespace
