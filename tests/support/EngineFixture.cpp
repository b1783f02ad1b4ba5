#include "support/EngineFixture.h"

#include <unistd.h>

#include <atomic>

#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/PrefsDatabase.h"

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void EngineFixture::SetUp() {
    eng::Runtime::Reset();
    eng::ResetAllSingletons();
    eng::SceneManager::Reset();
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Screen::SetSize(1280, 720);
    eng::Log::ResetOnce();
    dataDir = MakeTempDir("gametest");
    eng::AppFolders::SetDataDir(dataDir);
    eng::PrefsDatabase::Shared().Close();  // the next preference use opens this test's folder
    logLines.clear();
    eng::Log::SetHook([this](eng::LogLevel l, const std::string& m) { logLines.emplace_back(l, m); });
}

void EngineFixture::TearDown() {
    eng::Runtime::Quit();
    eng::Runtime::Reset();
    eng::SceneManager::Reset();
    eng::Log::SetHook({});
    eng::PrefsDatabase::Shared().Close();
    eng::Time::SetTimeScale(1.0f);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void EngineFixture::StepFrames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) eng::Runtime::Step(seconds);
}

bool EngineFixture::Logged(const std::string& text) const { return CountLogged(text) > 0; }

int EngineFixture::CountLogged(const std::string& text) const {
    int n = 0;
    for (const auto& [level, line] : logLines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace testing_support
