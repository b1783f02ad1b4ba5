#include "support/EngineFixture.h"

#include <unistd.h>

#include <atomic>

#include "platform/core/LogHooks.h"
#include "platform/core/Runtime.h"
#include "platform/storage/AppFolders.h"

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& prefix) {
    // The process id separates test programs running side by side, the counter separates folders
    // within one, as in `gametest-4711-0`.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void EngineFixture::SetUp() {
    context_ = std::make_unique<eng::Context>();
    scope_ = std::make_unique<eng::Context::Scope>(*context_);
    dataDir = MakeTempDir("gametest");
    eng::AppFolders::SetDataDir(dataDir);
    logLines.clear();
    eng::Log::SetHook([this](eng::LogLevel l, const std::string& m) { logLines.emplace_back(l, m); });
}

void EngineFixture::TearDown() {
    // Quit needs the context still current, so it comes before the scope goes.
    eng::Runtime::Quit();
    scope_.reset();
    context_.reset();  // every object, sequence, hook, world and store of the test goes
    // The hook captures `this` and must not outlive the fixture.
    eng::Log::SetHook({});
    // With an error code, a failed removal does not throw.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void EngineFixture::RestartEngine() {
    scope_.reset();
    context_.reset();
    context_ = std::make_unique<eng::Context>();
    scope_ = std::make_unique<eng::Context::Scope>(*context_);
    eng::AppFolders::SetDataDir(dataDir);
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

int EngineFixture::CountAt(eng::LogLevel level) const {
    int n = 0;
    for (const auto& entry : logLines) n += entry.first == level;
    return n;
}

}  // namespace testing_support
