// Kills a writer process at random moments and checks that every write it saw return is on
// disk when the database is opened again.
#include <unistd.h>

#include <iostream>
#include <random>

#include "PrefsTestDir.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/SecurePrefs.h"
#include "support/KilledChild.h"

using eng::Cat;
using eng::PlainPrefs;
using eng::PrefsDatabase;
using eng::SecurePrefs;

namespace {
constexpr int kKills = 240;

// Operation i of the writer: a mix of both stores and both kinds, plus one counter that is
// overwritten every time (the gold balance pattern).
bool Perform(int i) {
    bool ok;
    switch (i % 3) {
        case 0: ok = SecurePrefs::SetInt(Cat("s", i), i); break;
        case 1: ok = PlainPrefs::SetInt(Cat("p", i), i); break;
        default: ok = SecurePrefs::SetString(Cat("t", i), Cat("{\"v\":", i, "}")); break;
    }
    return ok && SecurePrefs::SetInt("Counter", i);
}

bool Present(int i) {
    switch (i % 3) {
        case 0: return SecurePrefs::GetInt(Cat("s", i), -1) == i;
        case 1: return PlainPrefs::GetInt(Cat("p", i), -1) == i;
        default: return SecurePrefs::GetString(Cat("t", i), "") == Cat("{\"v\":", i, "}");
    }
}

[[noreturn]] void Writer(const std::filesystem::path& dir, int first, int reportFd) {
    eng::Log::SetHook({});
    if (!PrefsDatabase::Shared().Open(dir)) ::_exit(3);
    for (int i = first;; ++i) {
        if (!Perform(i)) ::_exit(4);
        if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(5);
    }
}

}  // namespace

class PrefsDurabilityTest : public PrefsTestDir {};

TEST_F(PrefsDurabilityTest, EveryReturnedWriteSurvivesSigkill) {
    SecurePrefs::SetInt("Counter", -1);  // makes the key file before the writers race for it
    PrefsDatabase::Shared().Close();
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int next = 0, lost = 0, checked = 0, killedMidRun = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        auto run = testing_support::RunAndKill([&](int fd) { Writer(dir, next, fd); }, delayUs(rng));
        ASSERT_TRUE(run.ok) << "writer ended by itself with " << run.exitStatus;
        int last = run.lastReported;
        if (last >= next) ++killedMidRun;

        ASSERT_TRUE(PrefsDatabase::Shared().Open(dir));
        for (int i = next; i <= last; ++i, ++checked)
            if (!Present(i)) ++lost;
        // The counter holds the last returned operation, or the one in flight when it was killed.
        int counter = SecurePrefs::GetInt("Counter", -2);
        EXPECT_TRUE(counter == last || counter == last + 1) << counter << " after " << last;
        PrefsDatabase::Shared().Close();
        next = last + 1;
    }
    // Everything from the earlier rounds is still there too.
    ASSERT_TRUE(PrefsDatabase::Shared().Open(dir));
    for (int i = 0; i < next; ++i)
        if (!Present(i)) ++lost;
    std::cout << "[ durability ] " << kKills << " kills (" << killedMidRun << " after at least one write), " << checked
              << " returned operations checked, " << lost << " lost\n";
    RecordProperty("kills", kKills);
    RecordProperty("operations", checked);
    RecordProperty("lost", lost);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(killedMidRun, kKills / 2);
    EXPECT_TRUE(warnings.empty());
}
