#pragma once
// A fresh engine per test: no objects, no sequences, time at zero, input cleared, a private
// data folder, and the log captured so tests can assert on what was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs `frames` frames of 1/60 s.
    void StepFrames(int frames, float seconds = 1.0f / 60.0f);
    /// True when some captured line contains `text`.
    bool Logged(const std::string& text) const;
    int CountLogged(const std::string& text) const;

    std::filesystem::path dataDir;
    std::vector<std::pair<eng::LogLevel, std::string>> logLines;
};

/// A new empty temporary folder.
std::filesystem::path MakeTempDir(const std::string& prefix);

}  // namespace testing_support
