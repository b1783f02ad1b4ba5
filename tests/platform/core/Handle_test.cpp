#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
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

// Threads take and give slots through caches of their own (the level checker makes and drops
// objects on a thread per core). Many threads churning at once must never hand one slot to two
// live objects, and a handle must read null wherever its object was destroyed.
TEST(HandleSlots, ThreadsChurningObjectsAtOnceNeverGiveOneSlotToTwoLiveObjects) {
    struct Plain : Object {};
    constexpr int kThreads = 8, kObjects = 1500;  // more than a cache holds: slots go back and forth
    std::vector<std::vector<std::unique_ptr<Plain>>> live(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&live, t] {
            for (int round = 0; round < 3; ++round) {
                std::vector<std::unique_ptr<Plain>> churn;
                for (int i = 0; i < kObjects; ++i) churn.push_back(std::make_unique<Plain>());
            }
            for (int i = 0; i < kObjects; ++i) live[t].push_back(std::make_unique<Plain>());
        });
    for (std::thread& t : threads) t.join();
    // The threads are gone and their caches with them: the main thread's new objects take
    // those slots back and still share none with the live ones.
    for (int i = 0; i < kObjects; ++i) live[0].push_back(std::make_unique<Plain>());
    std::set<const handles::Slot*> slots;
    for (const auto& list : live)
        for (const auto& p : list) EXPECT_TRUE(slots.insert(p->handleSlot()).second);
    EXPECT_EQ(slots.size(), static_cast<std::size_t>((kThreads + 1) * kObjects));

    Ref<Plain> made = live[3].front().get();
    std::thread([&live] { live[3].front().reset(); }).join();  // destroyed on another thread
    EXPECT_FALSE(made.valid());
}

}  // namespace
