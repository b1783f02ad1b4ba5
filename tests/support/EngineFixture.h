#pragma once
// A fresh engine per test: a new engine context (no objects, sequences, hooks, worlds, widgets
// or stores; time at zero; input cleared), a private data folder, and the log captured so tests
// can assert on what was written. The context goes at the end of the test, with all it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Context.h"
#include "platform/core/Log.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// What a restart of the game keeps: a new context on the same data folder (`dataDir`).
    void RestartEngine();
    /// Runs `frames` frames of 1/60 s.
    void StepFrames(int frames, float seconds = 1.0f / 60.0f);
    /// True when some captured line contains `text`.
    bool Logged(const std::string& text) const;
    int CountLogged(const std::string& text) const;
    /// Captured lines at `level`: that a fault was reported, whatever its wording.
    int CountAt(eng::LogLevel level) const;

    std::filesystem::path dataDir;
    std::vector<std::pair<eng::LogLevel, std::string>> logLines;

private:
    std::unique_ptr<eng::Context> context_;
    std::unique_ptr<eng::Context::Scope> scope_;
};

/// A new empty temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace testing_support
