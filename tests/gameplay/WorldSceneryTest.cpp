// What a world adds to its levels: the scenery strip over the player's background, props that
// keep clear of everything the player aims at or with and have no body, the plain blocks' tint,
// and the card that opens a world once without holding up the aim.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "data/JsonDataManager.h"
#include "frontend/PlayScene.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControlLayout.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameAutomation.h"
#include "gameplay/PlayLayout.h"
#include "gameplay/ReplayRecorder.h"
#include "gameplay/WorldCard.h"
#include "gameplay/WorldScenery.h"
#include "objects/BlockBase.h"
#include "objects/GoalItem.h"
#include "objects/ObjectTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIPanel.h"
#include "progression/ComfortSettings.h"
#include "progression/GlobalManager.h"

using eng::Rect;
using eng::Vector2;
using Shape = ControlLayout::Shape;

namespace {

Rect Bounds(const std::vector<Vector2>& pts) {
    Vector2 lo = pts[0], hi = pts[0];
    for (Vector2 p : pts)
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = Rect::Intersect(a, b);
    return i.width > 0 && i.height > 0;
}

}  // namespace

class WorldSceneryTest : public GameSceneFixture {
protected:
    void UseShippedLevels() {
        JsonDataManager::Instance()->SetTextSource(
            [](const std::string& path) { return eng::Resources::LoadText(path); });
    }
    // The level's pieces as drawn now, the basket and the cannon, as solid shapes.
    std::vector<Shape> Pictures() {
        std::vector<Shape> out;
        auto add = [&out](const eng::GameObject* go) {
            for (eng::MeshRenderer* m : go->GetComponentsInChildren<eng::MeshRenderer>())
                out.push_back(Shape::Polygon(QuadPixels(*m), true));
        };
        for (auto& ref : gm()->blocks)
            if (BlockBase* b = ref.get()) add(b->gameObject());
        add(gm()->goal->gameObject());
        add(gm()->cannon->gameObject());
        return out;
    }
};

TEST_F(WorldSceneryTest, EveryShippedLevelWearsItsWorldAndItsPropsTouchNothing) {
    UseShippedLevels();
    GlobalManager::Instance()->Init();
    const JsonDataManager& data = *JsonDataManager::Instance();
    const int levels = static_cast<int>(data.TotalMapTable.Count());
    Load(0);
    const auto background = gm()->bg->material->mainTexture;
    ASSERT_NE(background, nullptr);
    int withProps = 0;
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(eng::Cat("level ", level));
        GlobalManager::Instance()->SelectLevel = level;
        gm()->RetryGame();
        const WorldInfo* world = data.worlds.Find(data.worlds.WorldOf(level));
        ASSERT_NE(world, nullptr);
        WorldScenery* s = gm()->scenery.get();
        EXPECT_EQ(s->world(), world->id);
        EXPECT_NE(GameAutomation::SnapshotJson(*gm()).find(eng::Cat("\"world\":", world->id)), std::string::npos);
        // Added over the player's background, which stays.
        EXPECT_EQ(gm()->bg->material->mainTexture, background);
        EXPECT_TRUE(s->scenery->gameObject()->activeInHierarchy());
        EXPECT_EQ(s->scenery->material->mainTexture, eng::Texture::Load(world->scenery));

        const std::vector<Shape> pictures = Pictures();
        const Rect control = gm()->controller->reach();
        const auto props = s->props();
        EXPECT_LE(static_cast<int>(props.size()), WorldScenery::kMaxProps);
        withProps += props.empty() ? 0 : 1;
        for (const eng::MeshRenderer* p : props) {
            const Rect r = Bounds(QuadPixels(*p));
            EXPECT_FALSE(ControlLayout::OverlapsAny(r, pictures)) << p->gameObject()->name;
            EXPECT_FALSE(Overlap(r, control)) << p->gameObject()->name;
            EXPECT_TRUE(ControlLayout::OnScreen(r));
            EXPECT_TRUE(p->gameObject()->GetComponentsInChildren<eng::Collider>(true).empty());
            EXPECT_EQ(p->gameObject()->GetComponent<eng::Rigidbody>(), nullptr);
        }
        const eng::Color tint = eng::Color::FromHex(world->tint.c_str());
        for (auto& ref : gm()->blocks) {
            BlockBase* b = ref.get();
            if (!b) continue;
            for (BlockBase* piece : b->gameObject()->GetComponentsInChildren<BlockBase>(true)) {
                if (piece->state != BLOCK_STATE::BLOCK_MIDDLE || !piece->aniObjectMeshRenderer) continue;
                EXPECT_EQ(piece->aniObjectMeshRenderer->color, tint) << piece->gameObject()->name;
            }
        }
    }
    // Most levels leave room for some; a crowded one may show none.
    EXPECT_GE(withProps, levels * 3 / 4);
}

// The play scene goes from level to level in place: a world left behind must not keep its
// strip decoded until the player leaves the scene.
TEST_F(WorldSceneryTest, TheStripOfAWorldLeftBehindIsLetGoAndComesBackWithIt) {
    UseShippedLevels();
    GlobalManager::Instance()->Init();
    eng::RenderConfig cfg;
    cfg.headless = true;
    ASSERT_TRUE(eng::RenderDevice::Init(cfg));
    const int render = eng::Runtime::AddHook(eng::FramePhase::Render, [](float) {
        eng::RenderDevice::BeginFrame();
        eng::RenderDevice::RenderFrame();
        eng::RenderDevice::Present();
    });
    const JsonDataManager& data = *JsonDataManager::Instance();
    const WorldInfo* first = data.worlds.Find(data.worlds.WorldOf(11));
    const WorldInfo* second = data.worlds.Find(data.worlds.WorldOf(12));
    ASSERT_TRUE(first && second && first->scenery != second->scenery);
    const auto strip = [](const WorldInfo* w) { return eng::Texture::Load(w->scenery); };
    Load(11);
    StepFrames(1);
    EXPECT_TRUE(strip(first)->resident());
    gm()->NextLevel();
    StepFrames(1);
    EXPECT_FALSE(strip(first)->resident());
    EXPECT_TRUE(strip(second)->resident());
    GlobalManager::Instance()->SelectLevel = 11;
    gm()->RetryGame();
    StepFrames(1);
    EXPECT_TRUE(strip(first)->resident());
    EXPECT_FALSE(strip(second)->resident());
    eng::Runtime::RemoveHook(render);
    eng::RenderDevice::Shutdown();
}

// Fixture levels 0..8 in three worlds of three; a fourth world has no level yet.
class WorldCardTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        UseFixtureWorlds();
    }
    void UseFixtureWorlds() {
        const std::string dir = std::string(GAME_TEST_FIXTURES) + "/gameplay/";
        JsonDataManager::Instance()->SetTextSource([dir](const std::string& path) -> std::optional<std::string> {
            if (path == JsonDataManager::kMapTable) return eng::ReadFile(dir + "MapTable.json");
            if (path == JsonDataManager::kLevelInfo) return eng::ReadFile(dir + "LevelInfo.json");
            if (path == JsonDataManager::kWorldInfo) {
                std::string records;
                for (int w = 0; w < 4; ++w)
                    records += eng::Cat(w ? "," : "", R"({"id":)", w, R"(,"first":)", 3 * w, R"(,"levels":3,"name":"W)",
                                        w, R"(","nameKo":"월)", w,
                                        R"(","scenery":"Bg/scenery00","badge":"world_badge_0","color":"#8E74E0"})");
                return "{\"data\":[" + records + "]}";
            }
            return eng::Resources::LoadText(path);
        });
    }
    // Level `level` opened as a clear of the level before it opens it.
    void Open(int level) {
        GlobalManager* g = GlobalManager::Instance();
        g->Init();
        g->SelectLevel = level - 1;
        ASSERT_TRUE(g->ClearLevel(3, 1));
        g->SelectLevel = level;
    }
    bool CardShows() { return gm()->worldCard && gm()->worldCard->showing(); }
};

TEST_F(WorldCardTest, ASecondWorldsFirstLevelShowsTheCardOnceAndTheAimGoesOn) {
    Load(3);  // world 2's first level, still locked: not reached, no card
    EXPECT_FALSE(CardShows());
    Open(3);
    gm()->RetryGame();
    ASSERT_TRUE(CardShows());
    EXPECT_EQ(gm()->worldCard->text(), "World 2 · W1");
    EXPECT_TRUE(gm()->worldCard->gameObject()->GetComponentsInChildren<eng::UICollider>(true).empty());
    EXPECT_EQ(GlobalManager::Instance()->seenWorlds, (std::vector<int>{1}));
    // The level is playable at once: a shot fires while the card still shows.
    ShootUp();
    EXPECT_TRUE(gm()->bShot);
    EXPECT_TRUE(CardShows());
    Run(WorldCard::kSeconds);
    EXPECT_FALSE(CardShows());
    EXPECT_FALSE(gm()->worldCard->gameObject()->activeSelf());

    // Never again: not on a retry, not after a restart, not on a later level of the world.
    gm()->RetryGame();
    EXPECT_FALSE(CardShows());
    RestartEngine();
    RegisterObjectTemplates();
    PlayScene::Register();
    UseFixtureWorlds();
    Load(3);
    EXPECT_FALSE(CardShows());
    EXPECT_EQ(GlobalManager::Instance()->seenWorlds, (std::vector<int>{1}));
    Open(4);
    gm()->RetryGame();
    EXPECT_FALSE(CardShows());
    // The first world opens the game: it has no card.
    GlobalManager::Instance()->SelectLevel = 0;
    gm()->RetryGame();
    EXPECT_FALSE(CardShows());
}

// Watching a replay of a world's first level is not the player's first visit: no card, and
// nothing stored, so the card still greets them when they play it.
TEST_F(WorldCardTest, AReplayOfAWorldsFirstLevelShowsNoCardAndStoresNothing) {
    Load(0);
    Open(3);
    ReplayRecord watched;
    watched.level = 3;
    gm()->recorder->Watch(watched);
    gm()->RetryGame();
    EXPECT_FALSE(CardShows());
    EXPECT_TRUE(GlobalManager::Instance()->seenWorlds.empty());
}

TEST_F(WorldCardTest, WithCalmerMotionTheCardFadesInWithoutGrowing) {
    ComfortSettings::SetReduceMotion(true);
    Load(0);
    Open(3);
    gm()->RetryGame();
    ASSERT_TRUE(CardShows());
    StepFrames(2);
    const eng::Vector3 scale = gm()->worldCard->transform()->localScale;
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_GT(gm()->worldCard->panel->alpha, 0.0f);
    EXPECT_LT(gm()->worldCard->panel->alpha, 1.0f);
}
