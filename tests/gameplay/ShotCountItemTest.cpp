// The shot counter's tokens and stars, and the cannon's side table and skin paths, on their
// own objects.
#include <gtest/gtest.h>

#include "gameplay/CannonItem.h"
#include "gameplay/ShotCountItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/EngineFixture.h"

using eng::GameObject;
using eng::Vector3;

namespace {

// Builds a shot counter from ten token and three star sprites, without the play scene, and plays
// used-up shots on it frame by frame. Each shot takes one token away, and at certain counts a star
// check follows while the token is still flying. The tests compare which sprites are active, where
// they are and how opaque they are. A separate test checks how the cannon's material paths are put
// together.
class ShotCountItemTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Runtime::BeginConstruction();
        GameObject* go = eng::UIRoot::CreateChild("ShotCount");
        // The sprite lists are filled before construction ends, and the counter is reset only
        // afterwards, when it has all its sprites.
        item = go->AddComponent<ShotCountItem>();
        for (int i = 0; i < 10; ++i) item->countList.push_back(Sprite(go, eng::Cat("Token", i)));
        for (int i = 0; i < 3; ++i) item->starList.push_back(Sprite(go, eng::Cat("Star", i)));
        eng::Runtime::EndConstruction();
        item->ClearItem();
    }
    eng::UISprite* Sprite(GameObject* parent, const std::string& name) {
        // Each sprite gets a slot of its own as parent, so its resting place is local position
        // zero wherever the slot stands.
        GameObject* slot = eng::UIRoot::CreateChild(name + "Slot", parent->transform());
        return eng::UIRoot::CreateChild(name, slot->transform())->AddComponent<eng::UISprite>();
    }
    /// One used-up shot as the shot counter sequence gives it.
    void UseShot(int totalShot) {
        item->AddShot();
        // These shots leave 7, 2 and 0 tokens, the counts at which a star goes out. The check
        // comes 30 frames after the token starts, and 60 more frames let the movements finish.
        if (totalShot == 3 || totalShot == 8 || totalShot == 10) {
            StepFrames(30);
            item->CheckStar();
        }
        StepFrames(60);
    }
    static bool On(eng::UISprite* s) { return s->gameObject()->activeSelf(); }
    int TokensOn() const {
        int n = 0;
        for (auto* s : item->countList) n += On(s);
        return n;
    }
    ShotCountItem* item = nullptr;
};

TEST_F(ShotCountItemTest, TokensGoFromTheEndAndStarsAtTheThresholds) {
    struct Step {
        int shot, tokens;
        bool star0, star1, star2;
    };
    const Step steps[] = {
        {1, 9, true, true, true},  {2, 8, true, true, true},   {3, 7, false, true, true},  {4, 6, false, true, true},
        {7, 3, false, true, true}, {8, 2, false, false, true}, {9, 1, false, false, true}, {10, 0, false, false, false},
    };
    // Carries on across the rows, so shots missing from the table are still played: the row for 7
    // plays 5, 6 and 7.
    int shot = 0;
    for (const Step& s : steps) {
        while (shot < s.shot) UseShot(++shot);
        EXPECT_EQ(item->CurrentShot, 10 - s.shot);
        EXPECT_EQ(TokensOn(), s.tokens) << "after shot " << s.shot;
        // With tokens left, the last one still on must sit at index tokens - 1, which shows they
        // go from the end; at zero that index would be out of range.
        if (s.tokens > 0) {
            EXPECT_TRUE(On(item->countList[s.tokens - 1]));
        }
        EXPECT_EQ(On(item->starList[0]), s.star0) << "after shot " << s.shot;
        EXPECT_EQ(On(item->starList[1]), s.star1) << "after shot " << s.shot;
        EXPECT_EQ(On(item->starList[2]), s.star2) << "after shot " << s.shot;
    }
    // Every flown sprite is back in its slot, opaque, only hidden.
    for (auto* t : item->countList) {
        EXPECT_EQ(t->transform()->localPosition, Vector3{});
        EXPECT_FLOAT_EQ(t->alpha(), 1.0f);
    }
    item->ClearItem();
    EXPECT_EQ(TokensOn(), 10);
    EXPECT_EQ(item->CurrentShot, 10);
    for (auto* st : item->starList) EXPECT_TRUE(On(st));
}

TEST_F(ShotCountItemTest, FlyOffFollowsTheCurveAndFades) {
    item->AddShot();
    // The first shot takes the last of the ten tokens, index 9.
    eng::UISprite* token = item->countList[9];
    StepFrames(15);  // a quarter second: u = 0.5 at the frame's end
    const Vector3 p = token->transform()->localPosition;
    const Vector3 expected = ShotCountItem::FlyPosition({}, 0.5f);
    EXPECT_NEAR(p.x, expected.x, 4.0f);
    EXPECT_NEAR(p.y, expected.y, 4.0f);
    // Halfway through the flight a quarter of the opacity is gone; the tolerance allows for about
    // a frame of difference in timing.
    EXPECT_NEAR(token->alpha(), 0.75f, 0.06f);
    EXPECT_EQ(ShotCountItem::FlyPosition({}, 1.0f), Vector3(100, -50, 0));
    // The path is a curve: halfway along a straight line to (100, -50) would be (50, -25), but the
    // token is well above that.
    EXPECT_EQ(ShotCountItem::FlyPosition({}, 0.5f), Vector3(60, 37.5f, 0));
}

TEST_F(ShotCountItemTest, CheckStarAboveSevenDoesNothing) {
    // Eight shots left is one above the first star threshold of 7, so the check must return false
    // and start nothing that hides a star later.
    item->CurrentShot = 8;
    EXPECT_FALSE(item->CheckStar());
    StepFrames(40);
    for (auto* st : item->starList) EXPECT_TRUE(On(st));
}

// Index -1 gives the path without a skin number, and others are padded to two digits, so 3 becomes
// 03 and 12 stays as it is. The ending tells head (-1) from body (-2).
TEST(CannonItem, SkinMaterialPaths) {
    EXPECT_EQ(CannonItem::HeadMaterialPath(-1), "Material/Cannon/Head/imgame_image_cannon00-1");
    EXPECT_EQ(CannonItem::BodyMaterialPath(-1), "Material/Cannon/Body/imgame_image_cannon00-2");
    EXPECT_EQ(CannonItem::HeadMaterialPath(3), "Material/Cannon/Head/imgame_image_cannon03_03-1");
    EXPECT_EQ(CannonItem::BodyMaterialPath(12), "Material/Cannon/Body/imgame_image_cannon03_12-2");
}

}  // namespace
