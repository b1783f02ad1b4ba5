#include "ShotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GameScenes.h"
#include "data/BlockKinds.h"
#include "data/JsonDataManager.h"
#include "gameplay/Ball.h"
#include "gameplay/GameMainManager.h"
#include "objects/BlockBase.h"
#include "objects/BlockObject.h"
#include "objects/CookieObject.h"
#include "platform/core/Collision.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/AppFolders.h"
#include "platform/ui/UIRoot.h"
#include "progression/GlobalManager.h"

namespace {

// A ball further out than this has left the field for good: no level builds anything there.
constexpr float kFieldOutX = 2.0f;
constexpr float kFieldOutY = -1.3f;

// Watches the ball's contacts for the one rule the scene's flags do not tell apart: a shot
// ended by a game-over block.
class ShotRecorder : public eng::Component {
public:
    bool touchedGameOver = false;
    void OnCollisionEnter(const eng::Collision& c) override {
        if (!c.gameObject) return;
        auto* piece = c.gameObject->GetComponent<BlockObject>();
        BlockBase* block = piece ? piece->GetBlock() : nullptr;
        if (block && BlockKinds::Of(block->state).endsShot) touchedGameOver = true;
    }
};

// Restarts the level where the scene's first frame builds it: a component's Start runs in the
// frame's first start pass, as GameMainManager::Start does, so the new pieces miss that frame's
// physics steps and start moving in the same step as in a fresh scene.
class LevelRestart : public eng::Component {
public:
    float flightLimit = 0;
    void Start() override {
        if (GameMainManager* gm = GameMainManager::Instance) {
            gm->RetryGame();
            gm->TimeCount = flightLimit;  // RetryGame sets the limit of a later shot
        }
        eng::Destroy(gameObject());
    }
};

int CookiesTaken(const GameMainManager& gm) {
    int n = 0;
    for (const auto& c : gm.cookies)
        if (const CookieObject* cookie = c.get(); cookie && cookie->bGet) ++n;
    return n;
}

}  // namespace

bool ShotPlayer::InitEngine(const std::string& dataDir, std::string& error) {
    // SDL_VIDEODRIVER and SDL_AUDIODRIVER are "dummy" (set by main, before any thread).
    eng::AppFolders::SetDataDir(dataDir);
    eng::Device::SetHeadless(true);
    eng::RenderConfig rc;
    rc.headless = true;
    rc.width = 1280;
    rc.height = 720;
    rc.title = "levelcheck";
    if (!eng::RenderDevice::Init(rc)) {
        error = "the headless renderer could not start";
        return false;
    }
    // Registration has to come before the HasScene test below, which looks for the play scene by
    // name.
    RegisterGameScenes();
    if (!eng::SceneManager::HasScene("Game")) {
        error = "the game has no \"Game\" scene";
        return false;
    }
    eng::Input::Reset();
    return true;
}

void ShotPlayer::ShutdownEngine() {
    eng::Runtime::Quit();
    eng::Runtime::Reset();
    eng::RenderDevice::Shutdown();
}

void ShotPlayer::Frame() {
    eng::Runtime::Step(kFrameSeconds);
    eng::Input::BeginFrame();
}

// The level number must be set before the scene loads, as the level is built in the scene's first
// frame. That frame is run here, so callers that wait a number of frames count it as the first.
bool ShotPlayer::LoadLevel() {
    GlobalManager* global = GlobalManager::Instance();
    global->Init();
    global->SelectLevel = level_;
    if (!eng::SceneManager::LoadSceneImmediate("Game")) return false;
    Frame();  // scene start: the level is built
    return GameMainManager::Instance != nullptr;
}

// Overwrites the table entry in place. The table is loaded first if it is empty, so that a later
// Prepare finds it filled and does not load it again over the new layout.
bool ShotPlayer::UseLayout(int level, const MapTableInfo& layout) {
    JsonDataManager* data = JsonDataManager::Instance();
    if (data->TotalMapTable.empty()) data->OnLoadJsonData();
    TotalLevelTable* entry = data->TotalMapTable.Find(level);
    if (!entry) return false;
    entry->mapData = layout;
    return true;
}

bool ShotPlayer::Prepare(std::string& error) {
    JsonDataManager* data = JsonDataManager::Instance();
    if (data->TotalMapTable.empty()) data->OnLoadJsonData();
    const TotalLevelTable* entry = data->TotalMapTable.Find(level_);
    if (!entry) {
        error = eng::Cat("there is no level ", level_);
        return false;
    }
    map_ = &entry->mapData;
    if (!LoadLevel()) {
        error = "the play scene did not start";
        return false;
    }
    // Nobody aims by hand here: the aiming control is not laid out again for every shot, and the
    // interface (head-up display, popups) is put away, with the manager moved out from under it
    // so that it keeps running. Its frames then cost nothing.
    GameMainManager* gm = GameMainManager::Instance;
    gm->placeControls = false;
    gm->transform()->SetParent(nullptr);
    if (eng::UIRoot* ui = eng::UIRoot::Get()) ui->gameObject()->SetActive(false);
    targets_ = GameMainManager::Instance->targetMax;
    flightLimit_ = GameMainManager::Instance->TimeCount;
    fresh_ = true;
    return true;
}

bool ShotPlayer::Moving(const MapTableInfo& map) {
    for (const RotateBlockData& r : map.RotateBlocks)
        if (r.rotateTime != 0) return true;
    return !map.RailBlocks.empty();
}

// Takes the longest single period, not a common multiple, so pieces with other periods may be
// elsewhere by then. A rail of length 700 with moveTime 1 is 2 units long at 0.5 units/s: 4 s each
// way, and the formula gives 4 * 1 * 700 / 350 = 8 s. The result is 0 when nothing moves.
float ShotPlayer::Period() const {
    float period = 0;
    for (const RotateBlockData& r : map_->RotateBlocks) period = std::max(period, std::fabs(r.rotateTime));
    // There and back along the rail: about its length (350 = 1 unit) at 0.5 / moveTime units/s.
    for (const RailBlockData& r : map_->RailBlocks)
        period = std::max(period, 4.0f * std::fabs(r.moveTime) * static_cast<float>(r.railLength) / 350.0f);
    return period;
}

void ShotPlayer::Restart() {
    GameMainManager* gm = GameMainManager::Instance;
    // The last shot's pieces go now, not at the end of the next frame: a fresh scene's world
    // holds only the new ones when they are added.
    for (auto it = gm->blocks.rbegin(); it != gm->blocks.rend(); ++it)
        if (BlockBase* b = it->get()) eng::Runtime::DestroyImmediate(b->gameObject());
    for (auto it = gm->cookies.rbegin(); it != gm->cookies.rend(); ++it)
        if (CookieObject* c = it->get()) eng::Runtime::DestroyImmediate(c->gameObject());
    gm->blocks.clear();
    gm->cookies.clear();
    gm->ball->transform()->localRotation = eng::Quaternion::identity();
    eng::GameObject::Create("LevelRestart")->AddComponent<LevelRestart>()->flightLimit = flightLimit_;
    Frame();
}

ShotResult ShotPlayer::Shoot(float angle, int delayFrames) {
    ShotResult result;
    GameMainManager* gm = GameMainManager::Instance;
    if (!gm) return result;
    if (!fresh_) Restart();
    fresh_ = false;
    for (int i = 1; i < std::max(delayFrames, kReadyFrames); ++i) Frame();
    // As the aiming control: the press hides the tutorial hand, the drag aims (one frame
    // passes, as with the automation's aim), the release fires.
    gm->SetTutorialStep(2);
    gm->SetAngle(angle, 1.0f);
    Frame();
    gm->ShotBall(nullptr);
    gm->SetTutorialStep(0);
    auto* recorder = gm->ball->gameObject()->GetComponent<ShotRecorder>();
    if (!recorder) recorder = gm->ball->gameObject()->AddComponent<ShotRecorder>();
    recorder->touchedGameOver = false;
    // The flight limit ends every shot; a little more for the reset to be seen.
    const float limit = gm->TimeCount;
    const int maxFrames = static_cast<int>((limit + 1.0f) / kFrameSeconds);
    for (int f = 0; f < maxFrames; ++f) {
        Frame();
        result.targets = static_cast<int>(gm->CrashList.size());
        result.cookies = CookiesTaken(*gm);
        result.points = gm->crashPoint;
        if (gm->bClear) {
            result.end = ShotEnd::Clear;
            return result;
        }
        if (gm->bReset || gm->bGameOver || !gm->bShot) {
            const bool late = static_cast<float>(f + 1) * kFrameSeconds >= limit - 0.05f;
            result.end = recorder->touchedGameOver ? ShotEnd::GameOver : late ? ShotEnd::TimeUp : ShotEnd::Stopped;
            return result;
        }
        eng::Vector3 p = gm->ball->transform()->position();
        if (std::fabs(p.x) > kFieldOutX || p.y < kFieldOutY) {
            result.end = ShotEnd::LeftField;
            return result;
        }
    }
    result.end = ShotEnd::TimeUp;
    return result;
}

// Waits as many frames as the earliest shot does before aiming, so moving pieces appear about
// where that shot meets them. Returns false if the level does not load, or if the frame cannot be
// read or is smaller than the thumbnail.
bool ShotPlayer::Thumbnail(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (!LoadLevel()) return false;
    for (int i = 1; i < kReadyFrames; ++i) Frame();
    eng::RenderDevice::BeginFrame();
    eng::RenderDevice::RenderFrame();
    eng::RenderDevice::Present();
    std::vector<std::uint8_t> full;
    int fw = 0, fh = 0;
    if (!eng::RenderDevice::ReadPixels(full, fw, fh) || fw < width || fh < height) return false;
    // Box filter: every thumbnail pixel averages the frame pixels it covers.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // From 1280 to 320 pixels, column 1 covers frame columns 4 to 7. Where the sizes do
            // not divide evenly the blocks differ in size, but each has at least one pixel, so `n`
            // is never 0.
            int x0 = x * fw / width, x1 = std::max(x0 + 1, (x + 1) * fw / width);
            int y0 = y * fh / height, y1 = std::max(y0 + 1, (y + 1) * fh / height);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx)
                    for (int c = 0; c < 4; ++c) sum[c] += full[(static_cast<std::size_t>(yy) * fw + xx) * 4 + c];
            const unsigned n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            for (int c = 0; c < 4; ++c)
                rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c] = static_cast<std::uint8_t>(sum[c] / n);
        }
    return true;
}
