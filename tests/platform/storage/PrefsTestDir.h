#pragma once
// A fresh data folder per test with the shared preference database opened in it, and the
// warnings the stores logged meanwhile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/LogHooks.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/PrefsKey.h"

class PrefsTestDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        ::unsetenv(eng::PrefsKey::kEnvVar);
        eng::PrefsKey::SetOverride("");
        oldHook = eng::Log::SetHook([this](eng::LogLevel level, const std::string& msg) {
            if (level >= eng::LogLevel::Warning) warnings.push_back(msg);
        });
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        ASSERT_TRUE(eng::PrefsDatabase::Shared().Open(dir));
    }
    void TearDown() override {
        eng::PrefsDatabase::Shared().Close();
        eng::PrefsKey::SetOverride("");
        eng::Log::SetHook(oldHook);
        eng::Log::SetPrintLevel(eng::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }
    /// Closes and reopens the database, as a restart of the game does.
    void Reopen() {
        eng::PrefsDatabase::Shared().Close();
        ASSERT_TRUE(eng::PrefsDatabase::Shared().Open(dir));
    }
    bool Warned(const std::string& part) const {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    std::vector<std::string> warnings;
    eng::Log::Hook oldHook;
};
