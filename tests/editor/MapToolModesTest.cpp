// The editor's modes, keys, turning, test shot and score, resets, moving pieces in SET and TEST,
// option panels and drags, in the real editor scene.
#include <gtest/gtest.h>

#include <cmath>

#include "MapToolFixture.h"
#include "editor/Ball_mt.h"
#include "editor/Cannon_mt.h"
#include "editor/Cookie_mt.h"
#include "editor/EditorPointer.h"
#include "editor/Goal_mt.h"
#include "editor/RailState.h"
#include "objects/BlockBase.h"
#include "objects/RailBlock.h"
#include "objects/RotateBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIToggle.h"

using eng::Vector3;

namespace {

// Gives null when no object has this name, so a test can assert on the result before clicking it.
eng::UIToggle* ToggleNamed(const std::string& name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    return go ? go->GetComponent<eng::UIToggle>() : nullptr;
}

// Feeds only the press. The caller steps the frame that sees it and then begins another input
// frame, so that the press does not count as new again.
void TapKey(eng::KeyCode k) {
    eng::Input::BeginFrame();
    eng::Input::FeedKey(k, true);
}

}  // namespace

TEST_F(MapToolFixture, ModeButtonSwitchesPanelsAndTheAimingControl) {
    MapToolManager* t = Load();
    ASSERT_NE(t, nullptr);
    struct Step {
        TOOL_STATE before, after;
        bool setShown, testShown, controlOn;
    };
    // The two rows form a round trip, so each row starts in the mode the previous one ended in.
    // The aiming control is on only in TEST.
    const Step steps[] = {
        {TOOL_STATE::SET, TOOL_STATE::TEST, false, true, true},
        {TOOL_STATE::TEST, TOOL_STATE::SET, true, false, false},
    };
    EXPECT_EQ(t->toolState, TOOL_STATE::SET);
    EXPECT_FALSE(t->controll->enabled());
    for (const Step& s : steps) {
        ASSERT_EQ(t->toolState, s.before);
        // Set again before each switch: the 4 must survive going to TEST and become 0 on going
        // back to SET.
        t->TotalShot = 4;  // points and shots of a test run are cleared on the way back to SET
        t->ToolChange(nullptr);
        EXPECT_EQ(t->toolState, s.after);
        EXPECT_EQ(t->SetTools->activeSelf(), s.setShown);
        EXPECT_EQ(t->testTools->activeSelf(), s.testShown);
        EXPECT_EQ(t->controll->enabled(), s.controlOn);
        EXPECT_EQ(t->TotalShot, s.after == TOOL_STATE::SET ? 0 : 4);
    }
    // With no mode set, the button has nothing to switch from and leaves the state alone.
    t->toolState = TOOL_STATE::NONE;
    t->ToolChange(nullptr);
    EXPECT_EQ(t->toolState, TOOL_STATE::NONE);
}

TEST_F(MapToolFixture, ShootButtonInFlightDoesNothingButKeyOneAddsTheImpulse) {
    MapToolManager* t = Load();
    t->ToolChange(nullptr);
    // At 80 degrees the launch is almost straight up, with sin 80 about 0.98 of it vertical, so a
    // second impulse shows clearly in the y velocity.
    t->SetAngle(80);
    t->ShotBall(nullptr);
    EXPECT_TRUE(t->bShot);
    EXPECT_EQ(t->TotalShot, 1);
    // A few frames of flight come first, so the second press of the button meets a ball that is
    // already under way.
    StepFrames(6);
    const Vector3 before = t->ball->body->velocity();
    t->ShotBall(nullptr);  // in flight: ignored
    StepFrames(1);
    EXPECT_EQ(t->TotalShot, 1);

    TapKey(eng::KeyCode::Alpha1);  // the launch impulse again, at once, counting nothing
    StepFrames(1);
    eng::Input::BeginFrame();
    StepFrames(1);
    const Vector3 after = t->ball->body->velocity();
    // Gravity can only lower the upward speed between the two readings, so a gain of more than 3
    // has to come from the repeated impulse. The shot count and its label stay at 1.
    EXPECT_GT(after.y, before.y + 3.0f);
    EXPECT_EQ(t->TotalShot, 1);
    EXPECT_EQ(t->ShotCountLabel->text, "Shot : 1");
}

TEST_F(MapToolFixture, HeldTurnButtonStepsOneTwoThenFiveDegrees) {
    MapToolManager* t = Load();
    struct Case {
        float heldSeconds, step;
    };
    // The values sit on both sides of each limit: up to and including 0.5 s a step is 1 degree,
    // above that and below 1 s it is 2, and from 1 s on it is 5.
    const Case cases[] = {{0.0f, 1}, {0.5f, 1}, {0.51f, 2}, {0.99f, 2}, {1.0f, 5}, {3.0f, 5}};
    for (const Case& c : cases) {
        t->angle = 45;
        t->turnValueTimer = c.heldSeconds;
        t->TurnCCW(nullptr);
        EXPECT_FLOAT_EQ(t->angle, 45 + c.step) << "held " << c.heldSeconds;
        // The held time is unchanged, so turning the other way uses the same step and returns to
        // 45 exactly.
        t->TurnCW(nullptr);
        EXPECT_FLOAT_EQ(t->angle, 45) << "held " << c.heldSeconds;
    }
    // Pressed and released at once (the release resets the timers): a click turns one degree.
    t->angle = 10;
    t->TurnCCW(nullptr, true);
    t->TurnCCW(nullptr, false);
    t->TurnCCW(nullptr);
    EXPECT_FLOAT_EQ(t->angle, 11);
    // Held for 1.5 s: steps every 0.1 s of 1, then 2, then 5 degrees, and no limit.
    t->angle = 0;
    t->TurnCCW(nullptr, true);
    // Ninety frames are 1.5 s. Five steps of 1, five of 2 and five of 5 would make about 40
    // degrees; the bounds of 20 and 45 leave room for a step falling just before or after a limit.
    StepFrames(90);
    t->TurnCCW(nullptr, false);
    EXPECT_GT(t->angle, 20.0f);
    EXPECT_LT(t->angle, 45.0f);
}

TEST_F(MapToolFixture, ScoreOfThreeTargetsAHighBlockAndTheGoalOnTheFirstShot) {
    MapToolManager* t = Load();
    for (float x : {-0.5f, 0.0f, 0.5f}) t->MakeBlock(Block(x, 0.5f, BLOCK_STATE::TARGET));
    t->MakeBlock(Block(0, -0.5f, BLOCK_STATE::BLOCK_HIGH));
    t->ToolChange(nullptr);
    t->ShotBall(nullptr);
    // The hits are reported by direct calls instead of a real flight, so the score does not depend
    // on the ball's path. Blocks 0 to 2 are the targets and block 3 is the high one, by order of
    // placing.
    for (int i = 0; i < 3; ++i) t->AddCrashTarget(t->blocks[i].get());
    t->AddCrashTarget(t->blocks[1].get());  // a second touch scores nothing
    EXPECT_EQ(t->TotalPoint, 50 + 100 + 150);
    // The third target hit gets colour number 3, so the number follows the order of hits within
    // the shot.
    EXPECT_EQ(t->blocks[2]->colorNumber, 3);
    // The high block adds 15 to the 300 from the targets, giving 315. The goal then brings a net
    // 200, which makes 515.
    t->CheckGameOver(t->blocks[3].get(), {});
    EXPECT_EQ(t->crashPoint, 315);
    t->AddGoalBonus();
    EXPECT_EQ(t->TotalPoint, 315 - 100 + 300);
    EXPECT_EQ(t->TotalPointLabel->text, "Point : 515");
}

TEST_F(MapToolFixture, GameOverBlockEndsTheShotAndTakesItsPointsBack) {
    MapToolManager* t = Load();
    t->MakeBlock(Block(-0.5f, 0.5f, BLOCK_STATE::TARGET));
    t->MakeBlock(Block(0, 0.5f, BLOCK_STATE::BLOCK_GAMEOVER));
    t->ToolChange(nullptr);
    // The first target of the new shot adds 50 to these 40, giving 90. The game-over block takes
    // back only what this shot earned, so the total returns to 40 and not to 0.
    t->TotalPoint = 40;  // from an earlier shot of the run
    t->ShotBall(nullptr);
    t->AddCrashTarget(t->blocks[0].get());
    EXPECT_EQ(t->TotalPoint, 90);
    t->CheckGameOver(t->blocks[1].get(), {0.1f, 0.2f, 0});
    EXPECT_FALSE(t->bShot);
    EXPECT_EQ(t->TotalPoint, 40);
    EXPECT_EQ(t->crashPoint, 0);
    EXPECT_TRUE(t->CrashList.empty());
    // The target has to get its unhit look back as well, and the ball must no longer be flying, so
    // the next shot starts from a fresh board.
    EXPECT_EQ(t->blocks[0]->lookPath(), "Material/Block_Target_0");
    EXPECT_FALSE(t->ball->Flying());
}

TEST_F(MapToolFixture, RailPieceParksAtTheMiddleInSetAndRunsInTest) {
    MapToolManager* t = Load();
    // The object state decides which class MakeBlock builds from a position and a rotation. The
    // static_cast below is valid only because Rail was chosen first.
    t->SetObjectState(MAPTOOL_OBJECT_STATE::Rail);
    t->MakeBlock(Vector3{0, 0, 0}, eng::Quaternion::identity());
    auto* rail = static_cast<RailBlock*>(t->blocks.at(0).get());
    // The same 30 frames carry the piece more than 0.1 along the rail in TEST, so standing still
    // here is not for lack of time.
    StepFrames(30);
    EXPECT_FALSE(rail->bMove);
    EXPECT_EQ(rail->block->transform()->localPosition, Vector3{});
    t->ToolChange(nullptr);
    StepFrames(30);
    EXPECT_GT(rail->block->transform()->localPosition->x, 0.1f);
    t->ToolChange(nullptr);  // back to SET: parked again
    StepFrames(2);
    EXPECT_EQ(rail->block->transform()->localPosition, Vector3{});
}

TEST_F(MapToolFixture, MotorPieceStandsStillInSetAndTurnsInTest) {
    MapToolManager* t = Load();
    t->SetObjectState(MAPTOOL_OBJECT_STATE::Rotate);
    t->SetMotorSpeed(2);  // a turn every 2 s: 180 degrees a second
    t->MakeBlock(Vector3{0, 0, 0}, eng::Quaternion::identity());
    auto* rotate = static_cast<RotateBlock*>(t->blocks.at(0).get());
    StepFrames(30);
    EXPECT_NEAR(rotate->blockObject->transform()->rotation().eulerAngles().z, 0, 0.01f);
    t->ToolChange(nullptr);
    StepFrames(30);
    // Half a second at this speed is about 90 degrees. The check asks only for more than 20 and
    // ignores the sign, so neither the start of the motion nor its direction matters.
    const float turned = rotate->blockObject->transform()->rotation().eulerAngles().z;
    EXPECT_GT(std::fabs(turned), 20.0f);
}

TEST_F(MapToolFixture, PaletteDropPlacesByObjectKindAndNothingForV_Obj) {
    MapToolManager* t = Load();
    const eng::Quaternion turned = eng::Quaternion::Euler(0, 0, 45);
    // Nothing has been chosen yet, so this drop uses the editor's starting choice and yields a
    // plain target.
    t->MakeBlock(Vector3{0.1f, 0.2f, 0}, turned);
    t->SetObjectState(MAPTOOL_OBJECT_STATE::V_Obj);
    t->MakeBlock(Vector3{0.3f, 0.2f, 0}, turned);
    t->SetObjectState(MAPTOOL_OBJECT_STATE::Gate);
    t->MakeBlock(Vector3{0.5f, 0.2f, 0}, turned);
    ASSERT_EQ(t->blocks.size(), 2u);
    EXPECT_EQ(t->blocks[0]->state, BLOCK_STATE::TARGET);
    EXPECT_EQ(t->blocks[1]->state, BLOCK_STATE::BLOCK_GATE);
    EXPECT_EQ(t->blocks[1]->gameObject()->name, "Block_1");  // the V_Obj drop took no number
    EXPECT_EQ(t->blocks[0]->transform()->rotation(), turned);
}

TEST_F(MapToolFixture, PaletteDragFromTheBarPlacesABlockWhereItIsDropped) {
    MapToolManager* t = Load();
    eng::GameObject* item = eng::GameObject::Find("Palette_2");  // the upright shape
    ASSERT_NE(item, nullptr);
    // The palette item belongs to the interface and not to the world, so its screen point comes
    // from EditorPointer, while the drop point goes through the main camera.
    const eng::Vector2 from = EditorPointer::ScreenOfInterface(item);
    Drag(from, ScreenOf({0.4f, 0.3f, 0}));
    ASSERT_EQ(t->blocks.size(), 1u);
    EXPECT_NEAR(t->blocks[0]->transform()->position().x, 0.4f, 0.01f);
    EXPECT_NEAR(t->blocks[0]->transform()->position().y, 0.3f, 0.01f);
    // The upright shape brings its own rotation of 90 degrees, which the placed block must take
    // over from the palette item.
    EXPECT_NEAR(t->blocks[0]->transform()->rotation().eulerAngles().z, 90, 0.1f);
    // Dropped back over the tool column: nothing is placed.
    Drag(from, {20, 400});
    EXPECT_EQ(t->blocks.size(), 1u);
}

TEST_F(MapToolFixture, KindToggleSetsPreviewsAndNewBlocksOnceOnly) {
    MapToolManager* t = Load();
    eng::UIToggle* low = ToggleNamed("BLOCK_LOW");
    ASSERT_NE(low, nullptr);
    ASSERT_TRUE(eng::UICamera::SimulateClick(low->gameObject()));
    EXPECT_EQ(t->blockState, BLOCK_STATE::BLOCK_LOW);
    // Choosing a kind also has to repaint the shapes waiting in the palette, so that they show
    // what a drop will create.
    for (eng::GameObject* preset : t->blockPresets)
        EXPECT_EQ(preset->GetComponent<eng::MeshRenderer>()->material, eng::Material::Load("Material/Block_Low"));
    t->SetBlockState(BLOCK_STATE::TARGET);  // changed elsewhere; the same toggle again passes nothing
    eng::UICamera::SimulateClick(low->gameObject());
    EXPECT_EQ(t->blockState, BLOCK_STATE::TARGET);
    // The object panel starts in Nor: its first Nor is not passed on, the editor is in Nor anyway.
    EXPECT_EQ(t->objectState, MAPTOOL_OBJECT_STATE::Nor);
    ASSERT_TRUE(eng::UICamera::SimulateClick(ToggleNamed("Rail")->gameObject()));
    StepFrames(1);  // the rail panel, shown now, starts listening to its toggles
    EXPECT_EQ(t->objectState, MAPTOOL_OBJECT_STATE::Rail);
    EXPECT_TRUE(t->railStateTool->activeSelf());
    EXPECT_FALSE(t->blockStateTool->activeSelf());
    // This toggle stands for a slope of -45 degrees. The click counts only because the frame
    // before it let the newly shown panel start listening.
    ASSERT_TRUE(eng::UICamera::SimulateClick(ToggleNamed("DIAGONAL_2")->gameObject()));
    EXPECT_EQ(t->railAngle, -45);
}

TEST(RailFieldRules, LengthAndSpeedAsTyped) {
    struct Case {
        const char* text;
        std::optional<int> length;
    };
    // Lengths are held between 350 and 1000: 200 is raised, 1500 is lowered and 700 passes as
    // typed. Text without a number, such as a lone minus sign while typing, gives no value instead
    // of a limit.
    const Case lengths[] = {{"200", 350},        {"1500", 1000},     {"700", 700},
                            {"-", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}};
    for (const Case& c : lengths) EXPECT_EQ(RailState::LengthOf(c.text), c.length) << c.text;
    // A speed of 0 becomes 1, while 2.5 is kept as typed.
    EXPECT_EQ(RailState::SpeedOf("0"), 1.0f);
    EXPECT_EQ(RailState::SpeedOf("2.5"), 2.5f);
    EXPECT_EQ(RailState::SpeedOf("-"), std::nullopt);
}

TEST_F(MapToolFixture, DraggingTheCannonTakesTheBallAlongButTheBallGoesAlone) {
    MapToolManager* t = Load();
    const Vector3 cannonAt = t->cannon->transform()->position();
    const float previewEnd = t->linePosition.back().x;
    // The cannon is dragged by its carriage, below the pivot where the ball waits.
    const Vector3 carriage{0, -0.08f, 0};
    // Both ends carry the same carriage offset, so the pointer travels exactly the way from the
    // cannon's old position to (-0.8, -0.5). The drop point itself lies at y = -0.5 - 0.08 =
    // -0.58, the height expected of the ball.
    Drag(ScreenOf(cannonAt + carriage), ScreenOf(Vector3{-0.8f, -0.5f, 0} + carriage));
    EXPECT_NEAR(t->cannon->transform()->position().x, -0.8f, 0.01f);
    EXPECT_NEAR(t->ball->StartPos.x, -0.8f, 0.01f);
    EXPECT_NEAR(t->ball->transform()->position().y, -0.5f - 0.08f, 0.01f);
    EXPECT_NE(t->linePosition.back().x, previewEnd);  // the preview was redrawn

    // Now the ball itself is grabbed. Its start position follows to -0.3 while the cannon stays at
    // -0.8, so the link works in one direction only.
    Drag(ScreenOf(t->ball->transform()->position()), ScreenOf({-0.3f, 0.2f, 0}));
    EXPECT_NEAR(t->ball->StartPos.x, -0.3f, 0.01f);
    EXPECT_NEAR(t->cannon->transform()->position().x, -0.8f, 0.01f);
}

TEST_F(MapToolFixture, BrokenCookieIsWholeAfterTheResetButton) {
    MapToolManager* t = Load();
    t->AddCookieEvent(nullptr);
    ASSERT_EQ(t->cookies.size(), 1u);
    auto* cookie = static_cast<Cookie_mt*>(t->cookies[0].get());
    EXPECT_EQ(cookie->gameObject()->name, "Cookie_0");
    cookie->GetEffect();
    // The pick-up effect gets time to run, so the reset has a changed cookie to restore: the flag,
    // the sprite name and full opacity are all checked afterwards.
    StepFrames(30);
    EXPECT_TRUE(cookie->bGet);
    t->ResetBall(nullptr);
    EXPECT_FALSE(cookie->bGet);
    EXPECT_EQ(cookie->cookieSpr->spriteName, "total_image_FC0");
    EXPECT_FLOAT_EQ(cookie->cookieSpr->alpha(), 1);
    // A play-scene cookie has nothing to restore.
    auto* plain = eng::GameObject::Create("PlayCookie")->AddComponent<CookieObject>();
    plain->bGet = true;
    // The base class keeps the cookie as taken on the same call, so only the editor's cookie comes
    // back.
    plain->ResetCookie();
    EXPECT_TRUE(plain->bGet);
}

TEST_F(MapToolFixture, BasketFollowsThePointerOnlyInTheEditorScene) {
    MapToolManager* t = Load();
    // The basket is grabbed 0.1 above its own position.
    Drag(ScreenOf(t->goal->transform()->position() + Vector3{0, 0.1f, 0}), ScreenOf({0.2f, -0.4f, 0}));
    EXPECT_NEAR(t->goal->transform()->position().x, 0.2f, 0.01f);
    // The same basket in another scene stays put.
    eng::SceneManager::Register("NotTheEditor", [] {});
    ASSERT_TRUE(eng::SceneManager::LoadSceneImmediate("NotTheEditor"));
    eng::GameObject* other = eng::GameObject::Create("Basket");
    auto* basket = other->AddComponent<Goal_mt>();
    // The drag is delivered by a direct call, so the basket stays at the origin by its own
    // decision and not because the pointer missed it.
    basket->OnDrag({10, 0});
    EXPECT_EQ(other->transform()->position(), Vector3{});
}
