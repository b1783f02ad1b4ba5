// Progress survives the game being killed at any moment: a child process plays a long series
// of progress operations and is killed with SIGKILL at random times; after each kill the
// stored progress holds every operation the child saw return (and at most the one in flight).
#include <unistd.h>

#include <iostream>
#include <random>

#include "ProgressionFixture.h"
#include "platform/storage/JsonUtility.h"
#include "platform/storage/PlainPrefs.h"
#include "progression/SavedKeys.h"
#include "support/KilledChild.h"

namespace {
constexpr int kKills = 220;
constexpr int kLevels = 10;

// Operation i: gold, the entrance counter, or the next level clear (each one stored value).
void Perform(GlobalManager* gm, int i) {
    switch (i % 3) {
        case 0: gm->ReceiveCoin(1); break;
        case 1: gm->GetEntranceCount(true); break;
        default: {
            int clear = i / 3;
            gm->ClearLevel(clear % 9 + 1, clear);
            gm->SelectLevel = (gm->SelectLevel + 1) % kLevels;  // as the play scene's next level
        }
    }
}

struct Progress {
    int gold = 0, entrances = 0;
    std::vector<int> crash = std::vector<int>(kLevels, 0);
    bool operator==(const Progress&) const = default;
};

// What the store must hold once operations 0..last have returned.
Progress Expected(int last) {
    Progress p;
    for (int i = 0; i <= last; ++i) {
        if (i % 3 == 0) ++p.gold;
        else if (i % 3 == 1) ++p.entrances;
        else p.crash[(i / 3) % kLevels] = i / 3;
    }
    return p;
}

Progress Stored() {
    Progress p;
    p.gold = eng::SecurePrefs::GetInt(SavedKeys::Gold, 0);
    p.entrances = eng::PlainPrefs::GetInt(SavedKeys::EntranceCount, 0);
    ClearDatas records;
    eng::JsonUtility::FromJson(eng::SecurePrefs::GetString(SavedKeys::ClearData, ""), records);
    for (int l = 0; l < kLevels && l < static_cast<int>(records.clearDatas.size()); ++l)
        p.crash[l] = records.clearDatas[l].crashCount;
    return p;
}
}  // namespace

class GlobalManagerDurabilityTest : public ProgressionFixture {
protected:
    [[noreturn]] void Child(int first, int reportFd) {
        if (!eng::PrefsDatabase::Shared().Open(dataDir)) ::_exit(3);
        GlobalManager* gm = Start();
        for (int i = first;; ++i) {
            Perform(gm, i);
            if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(5);
        }
    }
};

TEST_F(GlobalManagerDurabilityTest, KilledGameKeepsEveryReturnedOperation) {
    SetLevels(kLevels);
    eng::SecurePrefs::SetInt("warm-up", 1);  // the key file exists before the first child
    eng::PrefsDatabase::Shared().Close();
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    int done = -1, reported = 0, lost = 0, inFlightKept = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        auto run = testing_support::RunAndKill([&](int fd) { Child(done + 1, fd); }, delayUs(rng));
        ASSERT_TRUE(run.ok) << "child ended by itself with " << run.exitStatus;
        int last = run.lastReported;
        reported += last - done;

        ASSERT_TRUE(eng::PrefsDatabase::Shared().Open(dataDir));
        Progress stored = Stored();
        eng::PrefsDatabase::Shared().Close();
        if (stored == Expected(last + 1)) {
            // The operation in flight had committed; the next child goes on after it.
            ++inFlightKept;
            done = last + 1;
        } else {
            // On a mismatch, count the returned operations missing from the store.
            int kept = last;
            while (kept > done && !(stored == Expected(kept))) --kept;
            lost += last - kept;
            done = last;
        }
    }
    std::cout << "[ durability ] " << kKills << " kills, " << reported << " returned progress operations, " << lost
              << " lost, " << inFlightKept << " in-flight operations found committed\n";
    RecordProperty("kills", kKills);
    RecordProperty("operations", reported);
    RecordProperty("lost", lost);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(reported, kKills);
}
