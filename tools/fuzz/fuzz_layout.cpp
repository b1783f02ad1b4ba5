// Fuzzes the level layout file ("JsonData/MapTable", the form the editor's save.txt shares) all
// the way into the play scene: the text is loaded as at start-up with the shipped level list,
// and up to three of the levels it yields are built by the real play scene, headless, and
// played for a shot. Whatever the layout holds (block kinds, rails, rotations, sizes), loading
// it, building it and shooting through it never reads out of bounds or trips the sanitizers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "GameScenes.h"
#include "data/JsonDataManager.h"
#include "gameplay/GameMainManager.h"
#include "platform/app/SanitizerDefaults.h"
#include "platform/core/Context.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/AppFolders.h"
#include "progression/GlobalManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevelsPlayed = 3;
// Frames before the shot, and of its flight (a fuzzed level need not end its shot).
constexpr int kReadyFrames = 12, kFlightFrames = 90;

std::map<std::string, std::string> g_shipped;  // the other data files, read once
std::filesystem::path g_dir;

void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        eng::Runtime::Step(kFrame);
        eng::Input::BeginFrame();
    }
}

void PlayLevel(int level) {
    GlobalManager* global = GlobalManager::Instance();
    global->Init();
    global->SelectLevel = level;
    if (!eng::SceneManager::LoadSceneImmediate("Game")) return;
    Frames(kReadyFrames);
    GameMainManager* gm = GameMainManager::Instance;
    if (!gm) return;
    gm->SetAngle(60.0f, 1.0f);
    Frames(1);
    gm->ShotBall(nullptr);
    Frames(kFlightFrames);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::KeepSanitizerDefaults();                            // the leak suppressions for system libraries
    eng::Log::SetPrintLevel(static_cast<eng::LogLevel>(3));  // above Error: keep the fuzzer quiet
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    g_dir = std::filesystem::temp_directory_path() / ("fuzz_layout." + std::to_string(::getpid()));
    for (const char* f : {JsonDataManager::kLevelInfo, JsonDataManager::kSkinInfo, JsonDataManager::kCookieRewardInfo,
                          JsonDataManager::kBallTrailInfo, JsonDataManager::kTrailPresetInfo}) {
        auto path = eng::Resources::Resolve(f, {".json"});
        auto text = path ? eng::ReadFile(*path) : std::nullopt;
        if (!text) std::abort();
        g_shipped[f] = *text;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A fresh engine context and data folder each time, so an input replays the same way alone.
    eng::Context context;
    eng::Context::Scope scope(context);
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    std::filesystem::create_directories(g_dir, ec);
    eng::AppFolders::SetDataDir(g_dir);
    eng::Device::SetHeadless(true);
    eng::RenderConfig rc;
    rc.headless = true;
    rc.width = 1280;
    rc.height = 720;
    if (!eng::RenderDevice::Init(rc)) std::abort();
    RegisterGameScenes();
    eng::Input::Reset();
    JsonDataManager* manager = JsonDataManager::Instance();
    manager->SetTextSource([&](const std::string& path) -> std::optional<std::string> {
        if (path == JsonDataManager::kMapTable) return text;
        auto it = g_shipped.find(path);
        if (it == g_shipped.end()) return std::nullopt;
        return it->second;
    });
    manager->OnLoadJsonData();
    if (!manager->LayoutsFailed()) {
        int played = 0;
        for (const auto& [level, entry] : manager->TotalMapTable) {
            if (played++ == kLevelsPlayed) break;
            PlayLevel(level);
        }
    }
    eng::Runtime::Quit();
    eng::Runtime::Reset();
    eng::RenderDevice::Shutdown();
    return 0;
}
