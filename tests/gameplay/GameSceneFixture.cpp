#include "GameSceneFixture.h"

#include "data/JsonDataManager.h"
#include "editor/BehaviourKinds.h"
#include "frontend/PlayScene.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameScene.h"
#include "gameplay/PlayLayout.h"
#include "objects/ObjectTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"

using eng::Vector2;
using eng::Vector3;

void GameSceneFixture::SetUp() {
    EngineFixture::SetUp();
    RegisterPlayScene();
    UseFixtureLevels();
}

void GameSceneFixture::RegisterPlayScene() {
    BehaviourKinds::Register();
    RegisterObjectTemplates();
    PlayScene::Register();
}

void GameSceneFixture::UseFixtureLevels() {
    // Just the two level tables are redirected; other paths still load from the normal resources.
    JsonDataManager::Instance()->SetTextSource([](const std::string& path) -> std::optional<std::string> {
        const std::string dir = std::string(GAME_TEST_FIXTURES) + "/gameplay/";
        if (path == JsonDataManager::kMapTable) return eng::ReadFile(dir + "MapTable.json");
        if (path == JsonDataManager::kLevelInfo) return eng::ReadFile(dir + "LevelInfo.json");
        return eng::Resources::LoadText(path);
    });
}

void GameSceneFixture::TearDown() { EngineFixture::TearDown(); }

std::vector<Vector2> GameSceneFixture::QuadPixels(const eng::MeshRenderer& m) {
    std::vector<Vector2> pts;
    const Vector2 h = m.size * 0.5f;
    for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
        pts.push_back(PlayLayout::ToPixels(m.transform()->TransformPoint({c.x, c.y, 0})));
    return pts;
}

GameMainManager* GameSceneFixture::Load(int level) {
    GlobalManager* g = GlobalManager::Instance();
    g->Init();
    g->SelectLevel = level;
    // EXPECT, not ASSERT: a fatal assertion needs a void function, and this one returns the
    // manager.
    EXPECT_TRUE(eng::SceneManager::LoadSceneImmediate(GameScene::kSceneName));
    StepFrames(1);
    return gm();
}

Vector2 GameSceneFixture::ScreenOf(Vector3 world) const {
    Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void GameSceneFixture::Press() {
    pointer_ = ScreenOf(gm()->controller->stickObject->transform()->position());
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, true, pointer_);
    StepFrames(1);
}

void GameSceneFixture::DragBy(Vector2 offset) {
    const Vector3 start = gm()->controller->DragStartPos;
    const Vector2 target{start.x + offset.x, start.y + offset.y};
    // One move: it passes the toolkit's drag threshold and is delivered as a drag.
    eng::Input::BeginFrame();
    pointer_ = target;
    eng::Input::FeedPointerMove(pointer_);
    StepFrames(1);
}

void GameSceneFixture::Release() {
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, false, pointer_);
    StepFrames(1);
    eng::Input::BeginFrame();
}

void GameSceneFixture::Key(eng::KeyCode k) {
    eng::Input::BeginFrame();
    eng::Input::FeedKey(k, true);
    StepFrames(1);
    eng::Input::BeginFrame();
    eng::Input::FeedKey(k, false);
    StepFrames(1);
}

void GameSceneFixture::ShootUp() {
    Press();
    // The drag scales with the control: at a ratioValue of 0.7 it is 105 pixels.
    DragBy({0, 150.0f * gm()->controller->ratioValue});
    Release();
}

bool GameSceneFixture::RunUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each step, so one that already holds costs no frame. One
    // second allows 61 steps, then a last test after the loop.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i) {
        if (done()) return true;
        StepFrames(1);
    }
    return done();
}

// Adding 0.5 rounds to the nearest frame: 3.1 seconds give 186 even if the float product falls
// just short.
void GameSceneFixture::Run(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
