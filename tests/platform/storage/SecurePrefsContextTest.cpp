// The secure store's index of written names belongs to the context whose database it describes:
// the level checker runs one context per thread, each with a database of its own, and an index
// carried over from another context would be sealed into this database in place of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Context.h"
#include "platform/core/LogHooks.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/PrefsKey.h"
#include "platform/storage/SecurePrefs.h"

using eng::Context;
using eng::PrefsDatabase;
using eng::SecurePrefs;

namespace {

std::filesystem::path NewDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "secure-ctx-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return {};
    return tmpl;
}

class SecurePrefsContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv(eng::PrefsKey::kEnvVar);  // each folder's own key file
        eng::PrefsKey::SetOverride("");
        oldHook = eng::Log::SetHook([this](eng::LogLevel level, const std::string& msg) {
            std::lock_guard lock(mutex);
            if (level >= eng::LogLevel::Warning) warnings.push_back(msg);
        });
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        a = NewDir();
        b = NewDir();
        ASSERT_FALSE(a.empty() || b.empty());
    }
    void TearDown() override {
        eng::Log::SetHook(oldHook);
        eng::Log::SetPrintLevel(eng::LogLevel::Info);
        std::filesystem::remove_all(a);
        std::filesystem::remove_all(b);
    }
    std::vector<std::string> Warnings() {
        std::lock_guard lock(mutex);
        return warnings;
    }

    std::filesystem::path a, b;
    std::mutex mutex;
    std::vector<std::string> warnings;
    eng::Log::Hook oldHook;
};

}  // namespace

TEST_F(SecurePrefsContextTest, TwoContextsOnTwoThreadsKeepTheirOwnDatabasesNames) {
    // An earlier run left values in B's folder (its database was opened twice: a restart).
    {
        Context earlier;
        Context::Scope scope(earlier);
        ASSERT_TRUE(PrefsDatabase::Shared().Open(b));
        ASSERT_TRUE(PrefsDatabase::Shared().Open(b));
        ASSERT_TRUE(SecurePrefs::SetInt("Gold", 150));
        ASSERT_TRUE(SecurePrefs::SetString("ClearData", "{}"));
        PrefsDatabase::Shared().Close();
    }
    // Two workers open their databases at the same time, each at its first opening: A writes
    // first, then B writes while A's database is still open.
    std::latch aWrote(1), bDone(1);
    std::thread workerA([&] {
        Context ctx;
        Context::Scope scope(ctx);
        EXPECT_TRUE(PrefsDatabase::Shared().Open(a));
        EXPECT_TRUE(SecurePrefs::SetInt("Cookie", 2));
        aWrote.count_down();
        bDone.wait();
        EXPECT_EQ(SecurePrefs::GetInt("Cookie", -1), 2);
        PrefsDatabase::Shared().Close();
    });
    std::thread workerB([&] {
        Context ctx;
        Context::Scope scope(ctx);
        aWrote.wait();
        EXPECT_TRUE(PrefsDatabase::Shared().Open(b));
        EXPECT_TRUE(SecurePrefs::SetInt("SelectLevel", 7));
        PrefsDatabase::Shared().Close();
        bDone.count_down();
    });
    workerA.join();
    workerB.join();

    // B's next run: every value it holds was written by this game, none reads as damaged.
    for (const auto& dir : {b, a}) {
        SCOPED_TRACE(dir.string());
        Context next;
        Context::Scope scope(next);
        ASSERT_TRUE(PrefsDatabase::Shared().Open(dir));
        ASSERT_TRUE(PrefsDatabase::Shared().Open(dir));  // not at the opening count the workers had
        if (dir == b) {
            EXPECT_EQ(SecurePrefs::GetInt("Gold", -1), 150);
            EXPECT_EQ(SecurePrefs::GetString("ClearData", "?"), "{}");
            EXPECT_EQ(SecurePrefs::GetInt("SelectLevel", -1), 7);
        } else {
            EXPECT_EQ(SecurePrefs::GetInt("Cookie", -1), 2);
        }
        EXPECT_FALSE(PrefsDatabase::Shared().health().damagedRows);
        PrefsDatabase::Shared().Close();
    }
    for (const std::string& w : Warnings()) ADD_FAILURE() << "unexpected warning: " << w;
}
