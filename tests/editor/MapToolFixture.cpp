#include "MapToolFixture.h"

#include "data/JsonDataManager.h"
#include "editor/BehaviourKinds.h"
#include "editor/MapToolScene.h"
#include "objects/ObjectTemplates.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"

using eng::Vector2;
using eng::Vector3;

void MapToolFixture::SetUp() {
    EngineFixture::SetUp();
    BehaviourKinds::Register();
    RegisterObjectTemplates();
    MapToolScene::Register();
    saveFile = dataDir / "save.txt";
    JsonDataManager::Instance()->SetSaveFilePath({});
}

void MapToolFixture::TearDown() {
    JsonDataManager::Instance()->SetSaveFilePath({});
    EngineFixture::TearDown();
}

MapToolManager* MapToolFixture::Load() {
    EXPECT_TRUE(eng::SceneManager::LoadSceneImmediate(MapToolManager::kSceneName));
    if (MapToolManager* t = tool()) t->liveReadout = false;
    StepFrames(1);
    return tool();
}

BlockData MapToolFixture::Block(float x, float y, BLOCK_STATE kind, float deg) {
    BlockData b;
    b.pos = {x, y, 0};
    b.rot = eng::Quaternion::Euler(0, 0, deg);
    b.state = kind;
    return b;
}

Vector2 MapToolFixture::ScreenOf(Vector3 world) const {
    Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void MapToolFixture::Drag(Vector2 from, Vector2 to) {
    // Each event gets a frame of its own: the press, moves at 1/4, 2/4, 3/4 and 4/4 of the way,
    // then the release.
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, true, from);
    StepFrames(1);
    for (int i = 1; i <= 4; ++i) {
        eng::Input::BeginFrame();
        eng::Input::FeedPointerMove(from + (to - from) * (static_cast<float>(i) / 4));
        StepFrames(1);
    }
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, false, to);
    StepFrames(1);
    eng::Input::BeginFrame();
}

bool MapToolFixture::RunUntil(const std::function<bool()>& done, float seconds) {
    // Counts 60 frames to a second plus one, so 0.5 s allows 31 steps. A condition that already
    // holds steps no frame.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i) {
        if (done()) return true;
        StepFrames(1);
    }
    return done();
}
