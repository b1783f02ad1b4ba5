// The soak bot: its state checks catch each way progress can break, its memory slope sees a
// leak and not a warm-up, its log reader finds every sanitizer's report, and the real soak
// plays, reports and catches a worker that dies mid-run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "AimBook.h"
#include "MemoryTrend.h"
#include "ProgressWatch.h"
#include "SoakOptions.h"
#include "SoakRun.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The aim table test and both real soak runs read this one fixture, so editing it changes what all
// three of them exercise.
const std::string kAims = std::string(GAME_TEST_FIXTURES) + "/soak/aims_levels_0_4.json";

// Builds the snapshot shape the watch reads. A level's number is its position in the list, so {2,
// 0} means level 0 cleared and level 1 open.
json Progress(long gold, int cookies, std::vector<int> states) {
    json clear = json::array();
    for (std::size_t i = 0; i < states.size(); ++i) clear.push_back({{"level", i}, {"state", states[i]}});
    return {{"scene", "Game"},
            {"progress", {{"totalGold", gold}, {"currentCookieCount", cookies}, {"clearDatas", clear}}}};
}

// The process id in the name keeps test processes running side by side apart. Leftovers under that
// name are deleted, but the folder itself is not created here.
fs::path FreshDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("soak_test_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(d);
    return d;
}

// Parsing runs with exceptions off, so a missing or broken file gives a discarded value. Callers
// check is_object() before they index into the result.
json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in, nullptr, false);
}

}  // namespace

// Each row: snapshots in order (gold, cookies, level states 0 open 1 locked 2 cleared), a spend
// the bot announces before the last one, and whether the last check finds a fault.
TEST(ProgressWatchTest, FindsEveryBrokenRule) {
    struct Row {
        const char* what;
        std::vector<json> before;
        json last;
        long spend;
        bool fault;
    };
    const std::vector<Row> rows = {
        {"gold rises", {Progress(10, 0, {2, 0})}, Progress(60, 0, {2, 0}), 0, false},
        {"gold falls with no purchase", {Progress(60, 0, {2, 0})}, Progress(59, 0, {2, 0}), 0, true},
        {"gold falls by the price of a purchase", {Progress(600, 0, {2})}, Progress(100, 0, {2}), 500, false},
        {"gold falls by more than the price", {Progress(600, 0, {2})}, Progress(99, 0, {2}), 500, true},
        {"gold negative", {}, Progress(-1, 0, {0}), 0, true},
        {"cleared level back to open", {Progress(0, 0, {2, 2, 0})}, Progress(0, 0, {2, 0, 0}), 0, true},
        {"open level back to locked", {Progress(0, 0, {2, 0, 1})}, Progress(0, 0, {2, 1, 1}), 0, true},
        {"locked level opens, open level clears", {Progress(0, 0, {0, 1})}, Progress(0, 0, {2, 0}), 0, false},
        {"four cookies", {}, Progress(0, 4, {0}), 0, true},
        {"negative cookies", {}, Progress(0, -1, {0}), 0, true},
        {"three cookies", {}, Progress(0, 3, {0}), 0, false},
    };
    for (const Row& r : rows) {
        // A new watch for each row, so neither the last snapshot nor an announced spend leaks from
        // one rule into the next.
        ProgressWatch w;
        for (const json& s : r.before) EXPECT_TRUE(w.Check(s).empty()) << r.what;
        // Announced after the good snapshots, so that it covers only the last check. With 500
        // allowed, 600 to 100 passes, while 600 to 99 is one coin too many and must be found.
        w.AllowSpend(r.spend);
        EXPECT_EQ(!w.Check(r.last).empty(), r.fault) << r.what;
    }
}

TEST(ProgressWatchTest, APurchaseExcusesOnlyTheNextFallAndAFaultIsReportedOnce) {
    ProgressWatch w;
    // The first snapshot only sets the baseline of 1000 gold and two cleared levels that the later
    // checks compare against.
    w.Check(Progress(1000, 0, {2, 2}));
    w.AllowSpend(500);
    // Gold did not move, yet this check still uses up the allowance of 500. Otherwise a purchase
    // that never happened could hide a real loss later.
    EXPECT_TRUE(w.Check(Progress(1000, 0, {2, 2})).empty());  // the draw did not happen
    EXPECT_EQ(w.Check(Progress(500, 0, {2, 2})).size(), 1u);  // a later fall is not excused
    // Level 1 goes from cleared back to open while gold stays at 500, so the single finding can
    // only be the lost clear.
    EXPECT_EQ(w.Check(Progress(500, 0, {2, 0})).size(), 1u);
    EXPECT_TRUE(w.Check(Progress(500, 0, {2, 0})).empty()) << "the lost clear is reported once";
    // The count follows the latest snapshot and not the best one seen: only level 0 is still
    // cleared.
    EXPECT_EQ(w.ClearedCount(), 1);
}

TEST(MemoryTrendTest, SlopeAfterTheWarmUp) {
    MemoryTrend leak, warm, few;
    for (long i = 1; i <= 400; ++i) {
        leak.Add(i, 100000 + 3 * i);                                 // 3 kB a shot, all the way
        // The climb ends at 100000 + 200 * 80 = 116000, where the flat part takes over without a
        // step. After that, odd shots read 116001, which is the peak expected below and the reason
        // its slope gets a wider tolerance.
        warm.Add(i, i <= 80 ? 100000 + 200 * i : 116000 + (i % 2));  // fills, then flat
    }
    // These eight samples climb steeply on purpose: an answer of zero shows that the sample count
    // decided it and not the data.
    for (long i = 1; i <= 8; ++i) few.Add(i, 1000 * i);
    EXPECT_NEAR(leak.SlopeKBPerShot(), 3.0, 1e-9);
    EXPECT_NEAR(warm.SlopeKBPerShot(), 0.0, 0.01);
    EXPECT_EQ(few.SlopeKBPerShot(), 0.0) << "too few samples after the warm-up to say";
    EXPECT_EQ(warm.PeakKB(), 116001);
    EXPECT_GT(MemoryTrend::SelfRssKB(), 0);
}

// The log mixes three real reports with a stack frame, an ordinary warning and a line that merely
// contains the words error and sanitizer. Matching on either word alone would return too many.
TEST(SanitizerReportsTest, FindsEachSanitizersReportAndNothingElse) {
    const std::string log =
        "[warning] Audio: all 32 channels busy; a sound was dropped\n"
        "==123==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010\n"
        "    #0 0x4f5 in Ball::Update() src/gameplay/Ball.cpp:40\n"
        "src/objects/RailBlock.cpp:88:12: runtime error: signed integer overflow\n"
        "==123==ERROR: LeakSanitizer: detected memory leaks\n"
        "[error] the error of the sanitizer's own word is not a report\n";
    const std::vector<std::string> r = SanitizerReports(log);
    // This has to stop the test on a wrong count, because the lines below index the first three
    // entries. They also expect the reports in log order.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NE(r[0].find("heap-use-after-free"), std::string::npos);
    EXPECT_NE(r[1].find("signed integer overflow"), std::string::npos);
    EXPECT_NE(r[2].find("LeakSanitizer"), std::string::npos);
}

TEST(SoakOptionsTest, RefusesBadValues) {
    // Each inner list is a whole command line. The cases cover zero, text, a negative seed, a
    // value that number parsers accept but is no duration, a flag without its value, an unknown
    // flag and an incomplete worker call.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--shots", "0"},
                                                                              {"--shots", "ten"},
                                                                              {"--seed", "-1"},
                                                                              {"--seconds", "nan"},
                                                                              {"--jobs", "0"},
                                                                              {"--json"},
                                                                              {"--fast"},
                                                                              {"--worker", "--report-fd", "3"}}) {
        EXPECT_FALSE(ParseSoakOptions(bad).error.empty()) << bad.front();
    }
    ParsedSoakOptions ok = ParseSoakOptions({"--shots", "500", "--seed", "7", "--seconds", "60", "--json", "s.json"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.shots, 500);
    EXPECT_EQ(ok.options.seed, 7u);
    EXPECT_EQ(ok.options.seconds, 60.0);
}

TEST(AimBookTest, ClearingAimsFallInsideWindowsAndNearMissesJustOutside) {
    std::ifstream in(kAims);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    AimBook book;
    std::string error;
    ASSERT_TRUE(book.Load(text, error)) << error;
    EXPECT_EQ(book.Levels(), (std::vector<int>{0, 1, 2, 3, 4}));
    // An empty level list must be refused. The good text is then loaded again, so the checks below
    // do not depend on what the refused load left in the book.
    EXPECT_FALSE(book.Load("{\"levels\":[]}", error));
    ASSERT_TRUE(book.Load(text, error));
    const json level4 = json::parse(text)["levels"][4];
    // A window is a [low, high] pair of angles. The slack of 0.001 absorbs float rounding at the
    // edges, and an aim counts as inside if any window holds it.
    auto inside = [&](float a) {
        for (const json& w : level4["windows"])
            if (a >= w[0].get<float>() - 1e-3f && a <= w[1].get<float>() + 1e-3f) return true;
        return false;
    };
    // The fixed seed makes the generator give the same sequence on each run, so a failure here can
    // be repeated.
    std::mt19937 rng(3);
    for (int attempt = 0; attempt < 20; ++attempt) EXPECT_TRUE(inside(book.Aim(4, AimKind::Clear, attempt, rng)));
    int outside = 0;
    for (int i = 0; i < 50; ++i) outside += !inside(book.Aim(4, AimKind::Near, 0, rng));
    // Every clearing aim has to hit, but near misses only need a majority: 26 of the 50 must land
    // outside, and the rest may fall within a window.
    EXPECT_GT(outside, 25) << "near misses land beside the windows";
}

// The real soak, in a release or sanitizer build alike: a short run plays, clears, opens the
// popups of the end of a level and writes its summary.
TEST(SoakRunTest, AShortRunPlaysClearsAndReports) {
    const fs::path dir = FreshDir("run");
    const fs::path summary = dir / "summary.json";
    testing_support::ProcessResult r = testing_support::RunProcess(
        SOAK_EXE, {"--shots", "40", "--seed", "5", "--aims", kAims, "--data-dir", (dir / "data").string(), "--json",
                   summary.string(), "--quiet"});
    ASSERT_EQ(r.code, 0) << r.out;
    const json s = ReadJson(summary);
    ASSERT_TRUE(s.is_object()) << r.out;
    EXPECT_EQ(s["shots"], 40);
    EXPECT_EQ(s["crashes"], 0);
    EXPECT_EQ(s["findings"], 0) << s["findingList"].dump();
    EXPECT_GE(s["levelsCleared"].get<int>(), 3);
    // The default of 0 turns a popup that was never counted into a plain failed comparison.
    EXPECT_GT(s["popups"].value("ClearPopup", 0), 0);
    EXPECT_GT(s["rssStartKB"].get<long>(), 0);
    EXPECT_GT(s["rssEndKB"].get<long>(), 0);
    EXPECT_NE(r.out.find("shots fired:"), std::string::npos);
    EXPECT_NE(r.out.find("RSS slope:"), std::string::npos);
    // Reached only when no ASSERT above returned early, so such a failure leaves the run's files
    // on disk to look at.
    fs::remove_all(dir);
}

// A worker killed mid-run is a crash: counted, its log named, a new worker goes on with the
// shots still owed on the same data folder, and the run fails.
TEST(SoakRunTest, AWorkerThatDiesIsACrashAndTheRunGoesOn) {
    const fs::path dir = FreshDir("crash");
    const fs::path summary = dir / "summary.json";
    fs::create_directories(dir);
    // Started by hand because the test needs the soak's process id while it is still running, to
    // find its child and kill it.
    const pid_t soak = fork();
    if (soak == 0) {
        const std::string data = (dir / "data").string(), out = summary.string();
        execl(SOAK_EXE, SOAK_EXE, "--shots", "150", "--aims", kAims.c_str(), "--data-dir", data.c_str(), "--json",
              out.c_str(), "--quiet", static_cast<char*>(nullptr));
        // Reached only if the exec failed. _exit leaves at once, so the forked copy does not go on
        // to run the test program's own code and exit handlers.
        _exit(127);
    }
    // The worker is the soak's child; kill it once it is playing.
    pid_t worker = -1;
    // Polls every 50 ms for up to 600 rounds, about 30 seconds, before giving up on a worker.
    for (int i = 0; i < 600 && worker < 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Linux lists here the children started by one thread. The main thread's id equals the
        // process id, hence the same number twice.
        std::ifstream children("/proc/" + std::to_string(soak) + "/task/" + std::to_string(soak) + "/children");
        long pid = 0;
        // A child alone is not enough: its script file must exist too, which shows that the worker
        // has got as far as setting up its folder.
        if (children >> pid && fs::exists(dir / "data" / "worker0" / "soak.script")) worker = static_cast<pid_t>(pid);
    }
    ASSERT_GT(worker, 0) << "no worker started";
    // Lets the worker get into its shots, so the kill lands in the middle of the run and not
    // during the start.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(worker, SIGKILL);
    int status = 0;
    // Returns only when the soak itself has ended, so the replacement worker is done and the
    // summary can be read.
    waitpid(soak, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const json s = ReadJson(summary);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["crashes"], 1);
    // Shots fired before the kill count towards the total, so the sum is 150 and not 150 plus the
    // lost worker's share.
    EXPECT_EQ(s["shots"], 150) << "the new worker fires the shots still owed";
    EXPECT_NE(s["findingList"].dump().find("signal 9"), std::string::npos) << s["findingList"].dump();
    fs::remove_all(dir);
}
