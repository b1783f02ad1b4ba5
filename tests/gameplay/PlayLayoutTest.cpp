// Where the aiming control and the "Drag to aim!" hint go on the shipped levels, and the
// placement rules on small hand-made layouts.
#include <gtest/gtest.h>

#include <cmath>

#include "GameSceneFixture.h"
#include "data/JsonDataManager.h"
#include "frontend/ReplayDirector.h"
#include "frontend/ReplayDirectorLayout.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControlLayout.h"
#include "gameplay/ControllItem.h"
#include "gameplay/PlayLayout.h"
#include "gameplay/ReplayRequest.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "objects/GoalItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "progression/ComfortSettings.h"
#include "progression/GlobalManager.h"

using eng::Rect;
using eng::Vector2;
using eng::Vector3;
using Shape = ControlLayout::Shape;

namespace {

// The corners of a quad as drawn, in reference px (no clearance).
std::vector<Vector2> Corners(const eng::MeshRenderer& m) { return GameSceneFixture::QuadPixels(m); }

std::string Describe(const Rect& r) { return eng::Cat("[", r.x, ", ", r.y, ", ", r.width, ", ", r.height, "]"); }

// A widget's box as drawn, in reference px.
Rect WidgetPixels(const eng::UIWidget& w) {
    Vector3 c[4];
    w.GetWorldCorners(c);
    Vector2 lo = PlayLayout::ToPixels(c[0]), hi = lo;
    for (const Vector3& p : c) {
        const Vector2 q = PlayLayout::ToPixels(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class ShippedLevelsLayoutTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The real level table, not the fixture levels.
        JsonDataManager::Instance()->SetTextSource(
            [](const std::string& path) { return eng::Resources::LoadText(path); });
    }

    // Every picture of the level that the control must not cover, as drawn now.
    std::vector<std::pair<std::string, std::vector<Vector2>>> Pictures() {
        std::vector<std::pair<std::string, std::vector<Vector2>>> out;
        for (auto& ref : gm()->blocks)
            if (BlockBase* b = ref.get())
                for (eng::MeshRenderer* m : b->gameObject()->GetComponentsInChildren<eng::MeshRenderer>())
                    out.push_back({b->gameObject()->name, Corners(*m)});
        out.push_back({"basket", Corners(*gm()->goal->mesh)});
        for (eng::MeshRenderer* m : gm()->cannon->gameObject()->GetComponentsInChildren<eng::MeshRenderer>())
            out.push_back({"cannon", Corners(*m)});
        for (auto& ref : gm()->cookies)
            if (CookieObject* c = ref.get()) {
                Vector2 p = PlayLayout::ToPixels(c->transform()->position());
                out.push_back(
                    {"cookie",
                     {{p.x - 22, p.y - 22}, {p.x + 22, p.y - 22}, {p.x + 22, p.y + 22}, {p.x - 22, p.y + 22}}});
            }
        return out;
    }
};

TEST_F(ShippedLevelsLayoutTest, TheControlAndTheHintCoverNothingOnEveryLevel) {
    GlobalManager::Instance()->Init();
    const int levels = static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count());
    ASSERT_GE(levels, 60);
    Load(0);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(eng::Cat("level ", level));
        GlobalManager::Instance()->SelectLevel = level;
        gm()->RetryGame();
        const Rect control = gm()->controller->reach();
        const Rect text = PlayLayout::ShotTextRect(*gm());
        ASSERT_GT(control.width, 0);
        EXPECT_TRUE(ControlLayout::OnScreen(control)) << Describe(control);
        EXPECT_TRUE(ControlLayout::OnScreen(text)) << Describe(text);
        EXPECT_EQ(Rect::Intersect(text, control).width * Rect::Intersect(text, control).height, 0)
            << Describe(text) << " " << Describe(control);
        EXPECT_EQ(Rect::Intersect(text, PlayLayout::BasketRect(*gm())).width, 0);
        // Moving pieces are checked where they go: four seconds of the level, every tenth frame.
        for (int sample = 0; sample < 24; ++sample) {
            for (const auto& [name, pts] : Pictures())
                ASSERT_FALSE(ControlLayout::Overlaps(control, Shape::Polygon(pts, true)))
                    << name << " under the control " << Describe(control) << " at frame " << sample * 10;
            StepFrames(10);
        }
    }
}

// A cannon at the top edge and the head-up display: on every such level (and every level of
// the newest world) no piece of the display sits on the cannon, in any pose the aim gives it,
// nor on another piece.
TEST_F(ShippedLevelsLayoutTest, TheHeadUpDisplayLeavesATopCannonAlone) {
    GlobalManager::Instance()->Init();
    const auto& table = JsonDataManager::Instance()->TotalMapTable;
    Load(0);
    eng::Transform* hud = gm()->currentGetCookies[0]->transform()->parent();
    int topCannons = 0;
    for (int level = 0; level < static_cast<int>(table.Count()); ++level) {
        const bool top = table.Find(level)->mapData.dir == CANNON_DIRECTION::TOP;
        if (!top && level < 60) continue;
        topCannons += top;
        SCOPED_TRACE(eng::Cat("level ", level));
        GlobalManager::Instance()->SelectLevel = level;
        gm()->RetryGame();
        std::vector<std::pair<std::string, Rect>> pieces;
        for (const char* name :
             {"CookieSlotBg0", "CookieSlotBg1", "CookieSlotBg2", "ShotsLeft/Panel", "PauseButton", "ResetChanceButton"})
            pieces.push_back({name, WidgetPixels(*hud->Find(name)->gameObject()->GetComponent<eng::UIWidget>())});
        const Vector2 at = PlayLayout::ToPixels(gm()->Level->transform()->position());
        const Vector2 size = gm()->Level->printedSize();
        pieces.push_back({"LevelLabel", {at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y}});
        for (const auto& [name, r] : pieces) {
            EXPECT_TRUE(ControlLayout::OnScreen(r)) << name << " " << Describe(r);
            for (const auto& [other, o] : pieces)
                if (name < other) {
                    EXPECT_LE(Rect::Intersect(r, o).width * Rect::Intersect(r, o).height, 0) << name << ", " << other;
                }
        }
        // Every pose: the scene keeps the aim inside the cannon's side.
        for (float aim = -180; aim <= 180; aim += 22.5f) {
            gm()->SetAngle(aim, 1);
            for (eng::MeshRenderer* m : gm()->cannon->gameObject()->GetComponentsInChildren<eng::MeshRenderer>())
                for (const auto& [name, r] : pieces)
                    EXPECT_FALSE(ControlLayout::Overlaps(r, Shape::Polygon(Corners(*m), true)))
                        << name << " on the cannon at " << aim << " " << Describe(r);
        }
    }
    EXPECT_GE(topCannons, 6);
}

// Replay mode's buttons over the watched level: none of them may hide what the shot meets.
TEST_F(ShippedLevelsLayoutTest, ReplayButtonsCoverNoBlockCookieBasketOrCannon) {
    GlobalManager::Instance()->Init();
    const int levels = static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count());
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(eng::Cat("level ", level));
        ReplayRecord watched;
        watched.level = level;
        ReplayRequest::Set({watched, false});
        Load(level);
        ReplayDirector* d = ReplayDirector::Instance.get();
        ASSERT_NE(d, nullptr);
        std::vector<std::string> names(std::begin(ReplayDirectorLayout::kPillNames),
                                       std::end(ReplayDirectorLayout::kPillNames));
        names.push_back("CloseButton");
        for (const std::string& name : names) {
            eng::Transform* button = d->transform()->Find(name);
            ASSERT_NE(button, nullptr) << name;
            const Rect r = WidgetPixels(*button->gameObject()->GetComponent<eng::UIWidget>());
            EXPECT_TRUE(ControlLayout::OnScreen(r)) << name << " " << Describe(r);
            for (const auto& [what, pts] : Pictures())
                EXPECT_FALSE(ControlLayout::Overlaps(r, Shape::Polygon(pts, true)))
                    << what << " under " << name << " " << Describe(r);
        }
    }
}

TEST_F(ShippedLevelsLayoutTest, LeftHandMovesTheControlLeftWhereTheLevelHasRoomStillCoveringNothing) {
    GlobalManager::Instance()->Init();
    struct Case {
        int level;
        bool moves;  // false: the left of the screen has no free spot as large, so it stays
    };
    // Floor, wall and ceiling cannons; levels whose left is taken by blocks, the basket or the
    // shot's paths.
    const Case cases[] = {{0, true},   {5, true},   {16, true},  {33, true}, {43, true},
                          {19, false}, {29, false}, {30, false}, {36, false}};
    Load(0);
    auto reachWith = [&](AimHand hand) {
        ComfortSettings::SetHand(hand);
        gm()->RetryGame();
        return gm()->controller->reach();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::Cat("level ", c.level));
        GlobalManager::Instance()->SelectLevel = c.level;
        const Rect right = reachWith(AimHand::Right);
        const Rect left = reachWith(AimHand::Left);
        // Drawn as large as for the right hand.
        EXPECT_FLOAT_EQ(left.width, right.width);
        if (c.moves) {
            EXPECT_GT(right.center().x, 0) << Describe(right);
            EXPECT_LE(left.xMax() - left.width * 0.25f, 0) << Describe(left);
        } else {
            EXPECT_EQ(left, right);
        }
        EXPECT_TRUE(ControlLayout::OnScreen(left)) << Describe(left);
        for (const auto& [name, pts] : Pictures())
            EXPECT_FALSE(ControlLayout::Overlaps(left, Shape::Polygon(pts, true))) << name << " " << Describe(left);
    }
}

TEST(ControlLayout, ReachPerSideAndTheFreeSpotNearestHome) {
    // The reach lies on the side the cannon shoots toward, with the knob's width behind.
    struct Case {
        CANNON_DIRECTION dir;
        Rect reach;
    };
    const Case cases[] = {
        {CANNON_DIRECTION::BOTTOM, {-221, -46, 442, 267}},
        {CANNON_DIRECTION::TOP, {-221, -221, 442, 267}},
        {CANNON_DIRECTION::LEFT, {-46, -221, 267, 442}},
        {CANNON_DIRECTION::RIGHT, {-221, -221, 267, 442}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ControlLayout::Footprint(c.dir, {0, 0}, 1), c.reach);
        // An empty field keeps the control at home, in the bottom-right corner, on screen.
        ControlLayout::Level empty;
        empty.dir = c.dir;
        empty.launch = {-600, 300};
        empty.aimFrom = empty.aimTo = 200;  // a path that leaves at once
        ControlLayout::Placement p = ControlLayout::Place(empty);
        EXPECT_TRUE(p.clear);
        EXPECT_FLOAT_EQ(p.scale, 1);
        EXPECT_NEAR((p.pivot - ControlLayout::Home(c.dir)).magnitude(), 0, ControlLayout::kCell);
        EXPECT_TRUE(ControlLayout::OnScreen(p.rect, ControlLayout::kEdgeMargin));
        // The left hand's home is the mirrored corner.
        ControlLayout::Placement left = ControlLayout::Place(empty, ControlLayout::Hand::Left);
        EXPECT_NEAR((left.pivot - ControlLayout::Home(c.dir, ControlLayout::Hand::Left)).magnitude(), 0,
                    ControlLayout::kCell);
        EXPECT_NEAR(left.rect.center().x, -p.rect.center().x, ControlLayout::kCell);
    }
}

TEST(ControlLayout, MovesOffABasketShrinksWhenCrowdedAndAvoidsThePath) {
    ControlLayout::Level level;
    level.dir = CANNON_DIRECTION::BOTTOM;
    level.launch = {-600, 300};
    level.aimFrom = level.aimTo = 200;
    // A basket in the home corner: the control moves off it.
    level.obstacles.push_back(Shape::Box({480, -360, 80, 90}, true));
    ControlLayout::Placement p = ControlLayout::Place(level);
    EXPECT_TRUE(p.clear);
    EXPECT_FALSE(ControlLayout::OverlapsAny(p.rect, level.obstacles));

    // A screen barred into 330 x 200 px rooms leaves no room at full size: the smallest fits.
    ControlLayout::Level crowded = level;
    for (float x = -640; x <= 640; x += 340) crowded.obstacles.push_back(Shape::Box({x, -360, 10, 720}, true));
    for (float y = -360; y <= 360; y += 210) crowded.obstacles.push_back(Shape::Box({-640, y, 1280, 10}, true));
    p = ControlLayout::Place(crowded);
    EXPECT_TRUE(p.clear);
    EXPECT_FLOAT_EQ(p.scale, 0.7f);
    EXPECT_FALSE(ControlLayout::OverlapsAny(p.rect, crowded.obstacles));

    // A cannon firing straight up from the home corner: the control leaves its path.
    ControlLayout::Level shot;
    shot.dir = CANNON_DIRECTION::BOTTOM;
    shot.launch = ControlLayout::Home(CANNON_DIRECTION::BOTTOM) + Vector2{0, 60};
    shot.aimFrom = 87;
    shot.aimTo = 93;
    p = ControlLayout::Place(shot);
    EXPECT_TRUE(p.clear);
    EXPECT_FALSE(p.rect.Contains(shot.launch + Vector2{0, 100}));
}

TEST(ControlLayout, OverlapOfPolygonsAndDiscs) {
    const Rect r{0, 0, 100, 50};
    struct Case {
        Shape shape;
        bool overlaps;
    };
    const Case cases[] = {
        {Shape::Box({100, 0, 20, 20}, true), false},  // touching edge
        {Shape::Box({90, 40, 20, 20}, true), true},
        {Shape::Polygon({{110, 60}, {130, 25}, {150, 60}}, true), false},
        {Shape::Polygon({{95, 60}, {125, 25}, {140, 60}}, true), false},  // beside the corner
        {Shape::Polygon({{80, 60}, {120, 20}, {140, 60}}, true), true},
        {Shape::Disc({110, 60}, 14, false), false},  // 14.1 from the corner
        {Shape::Disc({110, 60}, 14.3f, false), true},
        {Shape::Disc({50, 25}, 1, false), true},
    };
    for (const Case& c : cases) EXPECT_EQ(ControlLayout::Overlaps(r, c.shape), c.overlaps);
}

}  // namespace
