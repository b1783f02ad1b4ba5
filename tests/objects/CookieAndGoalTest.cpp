#include <cmath>

#include "ObjectsTestSupport.h"
#include "objects/CookieObject.h"
#include "objects/GoalItem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"

namespace objects_test {
namespace {

TEST_F(ObjectsTest, CookieBreaksOnceAndFadesOut) {
    auto* cookie = Make<CookieObject>(ObjectTemplates::kCookie);
    ASSERT_TRUE(cookie && cookie->cookieSpr);
    EXPECT_EQ(cookie->gameObject()->tag, "Cookie");
    // The 2 is the cookie's number; it comes back below as the single entry in the scene's list.
    cookie->SetObject({0.4f, 0.5f, 0}, 2);
    EXPECT_EQ(cookie->cookieSpr->spriteName, "total_image_FC0");
    StepFrames(1);  // broken during play, after a frame of 1/60 s
    cookie->GetEffect();
    EXPECT_TRUE(cookie->bGet);
    EXPECT_EQ(cookie->cookieSpr->spriteName, "total_image_FC1");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], EFFECT_SOUND_TYPE::COOKIE_BREAK);
    EXPECT_EQ(scene.cookies, std::vector<int>{2});

    StepFrames(60);  // one second
    Transform* spr = cookie->cookieSpr->transform();
    // After one second both movements have covered a quarter of their range: 45 / 4 = 11.25
    // upwards, and opacity down from 1 to 0.75.
    EXPECT_NEAR(spr->localPosition->y, 45.0f / 4, 0.05f);
    EXPECT_NEAR(cookie->cookieSpr->alpha(), 0.75f, 2e-3f);

    cookie->GetEffect();  // already broken: no sound, no report
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(scene.cookies.size(), 1u);

    StepFrames(120);
    // Kept for the exact comparison further down. The bounds here only show that the sequence is
    // practically through, near 45 and near 0.
    float y = spr->localPosition->y, a = cookie->cookieSpr->alpha();
    EXPECT_GT(y, 44.0f);
    EXPECT_LT(a, 0.02f);
    StepFrames(30);  // the sequence ended: nothing changes any more
    EXPECT_EQ(spr->localPosition->y, y);
    EXPECT_EQ(cookie->cookieSpr->alpha(), a);
    // The zone is a world trigger of about a ball's size.
    EXPECT_NEAR(cookie->gameObject()->GetComponent<SphereCollider>()->radius, 0.05f, 1e-6f);
    EXPECT_TRUE(cookie->gameObject()->GetComponent<SphereCollider>()->isTrigger);
}

TEST_F(ObjectsTest, GoalSizedFromWidthAndHeight) {
    auto* goal = Make<GoalItem>(ObjectTemplates::kGoal);
    ASSERT_TRUE(goal && goal->bottom && goal->left && goal->right && goal->GoalTrigger && goal->quad);
    goal->SetGoalItem({1.2f, -0.9f, 0}, 0.15f, 0.2f);
    EXPECT_EQ(goal->transform()->position(), (Vector3{1.2f, -0.9f, 0}));
    EXPECT_EQ(goal->bottom->transform()->localScale, (Vector3{0.15f, 0.02f, 0.02f}));
    EXPECT_EQ(goal->left->transform()->localScale, (Vector3{0.02f, 0.2f, 0.02f}));
    EXPECT_EQ(goal->right->transform()->localScale, (Vector3{0.02f, 0.2f, 0.02f}));
    EXPECT_EQ(goal->left->transform()->localPosition, (Vector3{-0.075f, 0.1f, 0}));
    EXPECT_EQ(goal->right->transform()->localPosition, (Vector3{0.075f, 0.1f, 0}));
    EXPECT_NEAR(goal->GoalTrigger->size.x, 0.13f, 1e-6f);
    EXPECT_NEAR(goal->GoalTrigger->size.y, 0.16f, 1e-6f);
    EXPECT_EQ(goal->GoalTrigger->size.z, 1.0f);
    EXPECT_NEAR(goal->GoalTrigger->center.y, 0.08f, 1e-6f);
    EXPECT_EQ(goal->quad->transform()->localPosition, (Vector3{0, 0.1f, -1}));
    EXPECT_EQ(goal->quad->transform()->localScale, (Vector3{0.15f, 0.2f, 1}));
    for (GameObject* o : {goal->bottom.get(), goal->left.get(), goal->right.get(), goal->GoalTrigger->gameObject()})
        EXPECT_EQ(o->tag, "Goal");
}

struct ZoneWatch : Component {
    // A list and not a flag, so that entering the same zone twice can be told from entering it
    // once.
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider* c) override { entered.push_back(c->gameObject()->tag); }
};

TEST_F(ObjectsTest, BallDropsIntoTheBasketCleanly) {
    auto* goal = Make<GoalItem>(ObjectTemplates::kGoal);
    goal->SetGoalItem({0.5f, -0.5f, 0}, 0.15f, 0.2f);
    // The inner half width is 0.065 and the ball's radius 0.04, which leaves 0.025 of play to each
    // side; a drop 0.02 off centre still has to fall in.
    for (float dx : {-0.02f, 0.0f, 0.02f}) {
        GameObject* ball = Ball({0.5f + dx, 0.1f, 0});
        auto* watch = ball->AddComponent<ZoneWatch>();
        StepFrames(90);
        // Exactly one entry: a ball that bounced out of the zone and back would be listed twice.
        EXPECT_EQ(watch->entered, std::vector<std::string>{"Goal"}) << dx;
        Vector3 p = ball->transform()->position();
        EXPECT_NEAR(p.x, 0.5f, 0.075f - 0.01f - 0.04f + 1e-3f) << dx;  // between the walls
        EXPECT_NEAR(p.y, -0.5f + 0.01f + 0.04f, 0.01f) << dx;          // on the floor
        Destroy(ball);
        // A frame passes after Destroy so that the old ball is gone before the next one is
        // dropped.
        StepFrames(1);
    }
}

TEST_F(ObjectsTest, BasketSkins) {
    auto* goal = Make<GoalItem>(ObjectTemplates::kGoal);
    GlobalManager* g = GlobalManager::Instance();
    ASSERT_TRUE(g);
    // -1 stands for the basket without a chosen skin and gives the path without a number. 0 is
    // already a numbered skin, so the two must not be treated alike.
    g->SkinInfo.BasketSkin.Index = -1;
    goal->SetSkin();
    EXPECT_EQ(goal->skinPath(), "Material/Basket/Goal");
    g->SkinInfo.BasketSkin.Index = 0;
    goal->SetSkin();
    EXPECT_EQ(goal->skinPath(), "Material/Basket/Goal_0");
    g->SkinInfo.BasketSkin.Index = 4;
    goal->SetSkin();
    EXPECT_EQ(goal->skinPath(), "Material/Basket/Goal_4");
    ASSERT_TRUE(goal->mesh->material);
    EXPECT_EQ(goal->mesh->material->name, "Material/Basket/Goal_4");
}

}  // namespace
}  // namespace objects_test

namespace objects_test {
namespace {

TEST_F(ObjectsTest, BallStruckOnTheWallOutsideIsNoGoal) {
    auto* goal = Make<GoalItem>(ObjectTemplates::kGoal);
    goal->SetGoalItem({0.3f, -0.79f, 0}, 0.15f, 0.2f);
    // 25 directions at three heights, all below the 0.2 rim. The vertical part is scaled by 0.2,
    // so 60 degrees becomes a real slope of about 19 degrees and each shot still heads for the
    // wall.
    for (int deg = -60; deg <= 60; deg += 5) {
        for (float h : {0.03f, 0.08f, 0.15f}) {
            GameObject* ball = Ball({0.3f - 0.4f, -0.79f + h, 0});
            auto* watch = ball->AddComponent<ZoneWatch>();
            Vector3 dir{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad) * 0.2f, 0};
            // At 5 units/s the ball moves about 0.083 per frame, four times the wall's thickness,
            // so it would skip through the wall if collisions were tested only at the end of a
            // step.
            ball->GetComponent<Rigidbody>()->SetVelocity(dir.normalized() * 5.0f);
            // Twelve frames at this speed cover about one unit, well past the 0.4 between the
            // start and the basket's centre.
            for (int i = 0; i < 12; ++i) StepFrames(1);
            EXPECT_TRUE(watch->entered.empty()) << deg << " " << h << " at " << ball->transform()->position().x;
            Destroy(ball);
            StepFrames(1);
        }
    }
}

}  // namespace
}  // namespace objects_test
