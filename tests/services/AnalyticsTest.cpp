// Analytics through the gateway and the real writer: the exact lines in the file, the switches,
// the bounded queue, rotation and an unwritable folder.
#include <regex>

#include "ServicesFixture.h"
#include "platform/analytics/AnalyticsWriter.h"
#include "platform/app/EventPump.h"
#include "services/AnalyticsEvents.h"

using eng::AnalyticsService;
using eng::AnalyticsWriter;
using services_test::ServicesFixture;

namespace {

class Analytics : public ServicesFixture {
protected:
    // The writer puts lines in the file from its own thread, so the queue is flushed before
    // reading. Without that the count would depend on timing.
    std::vector<std::string> Written() {
        AnalyticsService::Flush();
        return ReadLines(dataDir / "analytics.jsonl");
    }
    // The time is fixed at the epoch, so two events with the same name and equally long numbers
    // give lines of the same length. The rotation test counts on this.
    eng::AnalyticsEvent Event(const std::string& name, int n = 0) {
        return {std::chrono::system_clock::time_point{}, name, {{"n", static_cast<std::int64_t>(n)}}};
    }
};

TEST_F(Analytics, EventsReachTheFileAsExactJsonLines) {
    Start(eng::AdBehaviour::Available, eng::AdBehaviour::Available);
    CloudServiceManager* c = CloudServiceManager::Instance;
    ASSERT_NE(c, nullptr);
    c->LogEvent("StartStage", "State", "Stage_3_10_Lobby");
    c->LogEvent("Add_Gold", "Try", 1);
    c->LogEvent("PurchaseCandy");
    AnalyticsEvents::Send("ChangeSkin", "State", "Skin_id_4");
    AnalyticsEvents::SendDirect("Evaluation");
    auto lines = Written();
    // Fatal, because the loop below uses the line number as an index into tails.
    ASSERT_EQ(lines.size(), 5u);
    const std::string session = AnalyticsService::SessionId();
    ASSERT_EQ(session.size(), 16u);
    // The time differs from run to run, so only its shape is matched. The first group is the
    // session and the second is everything from the event name on, compared as exact text: that
    // fixes the key order and shows that the number 1 is written without quotes.
    const std::regex shape(
        R"re(\{"t":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z","session":"([0-9a-f]+)","event":(.*)\})re");
    const std::vector<std::string> tails = {R"("StartStage","params":{"State":"Stage_3_10_Lobby"})",
                                            R"("Add_Gold","params":{"Try":1})", R"("PurchaseCandy","params":{})",
                                            R"("ChangeSkin","params":{"State":"Skin_id_4"})",
                                            R"("Evaluation","params":{})"};
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, shape)) << lines[i];
        EXPECT_EQ(m[1], session);
        EXPECT_EQ(m[2], tails[i]);
    }
    // The time stamp is UTC, to the millisecond.
    std::chrono::system_clock::time_point t{std::chrono::milliseconds(1714566896789)};
    EXPECT_EQ(AnalyticsWriter::FormatLine({t, "Skip", {{"End", std::int64_t{1}}}}, "abc"),
              R"({"t":"2024-05-01T12:34:56.789Z","session":"abc","event":"Skip","params":{"End":1}})");
}

// The gateway's isEnabled stops LogEvent and Send, while SendDirect still gets through. The
// player's switch stops SendDirect as well. The file keeps its earlier line throughout, so a count
// that stays at 1 means nothing new was written.
TEST_F(Analytics, TheGatewaySwitchStopsItsEventsAndThePlayersSwitchStopsAll) {
    Start(eng::AdBehaviour::Available, eng::AdBehaviour::Available);
    CloudServiceManager::Instance->isEnabled = false;
    CloudServiceManager::Instance->LogEvent("StartStage", "State", "Stage_0_1_Title");
    AnalyticsEvents::Send("PurchaseCandy");
    AnalyticsEvents::SendDirect("Evaluation");  // past the gateway
    auto lines = Written();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"event\":\"Evaluation\""), std::string::npos);

    CloudServiceManager::SetSharePlayStatistics(false);
    CloudServiceManager::Instance->isEnabled = true;
    CloudServiceManager::Instance->LogEvent("PurchaseCandy");
    AnalyticsEvents::SendDirect("Evaluation");
    EXPECT_EQ(Written().size(), 1u);

    // The switch is stored: a new run starts quiet.
    eng::Runtime::Reset();
    // Switched on by hand first, so the silence that follows must come from the stored choice
    // being applied again, not from a flag left over in memory.
    AnalyticsService::SetEnabled(true);
    Start(eng::AdBehaviour::Available, eng::AdBehaviour::Available);
    AnalyticsEvents::SendDirect("Evaluation");
    EXPECT_EQ(Written().size(), 1u);
}

TEST_F(Analytics, EventsAreOnDiskWhenTheWindowLosesFocusAndAtExit) {
    Start(eng::AdBehaviour::Available, eng::AdBehaviour::Available);
    CloudServiceManager::Instance->LogEvent("Skip", "Try", 1);
    eng::EventPump::NotifyFocus(false);
    // Reads the file directly instead of through Written(), whose flush would hide a focus change
    // that failed to write anything.
    EXPECT_EQ(ReadLines(dataDir / "analytics.jsonl").size(), 1u);
    CloudServiceManager::Instance->LogEvent("Skip", "End", 1);
    eng::Runtime::Quit();
    eng::Runtime::Reset();
    EXPECT_FALSE(AnalyticsService::IsRunning());
    EXPECT_EQ(ReadLines(dataDir / "analytics.jsonl").size(), 2u);
}

TEST_F(Analytics, AFullQueueDropsTheOldestAndCountsThem) {
    // The limits are 4 queued events and 1 MiB for the file. Ten events go in, so 0 to 5 are
    // dropped, six in all, and 6 to 9 remain.
    AnalyticsWriter w(dataDir / "flood.jsonl", "s", {4, 1 << 20});
    // The thread has not started: the queue fills and overflows.
    for (int i = 0; i < 10; ++i) w.Enqueue(Event("E", i));
    EXPECT_EQ(w.droppedCount(), 6u);
    // Started only after the overflow. With the thread already emptying the queue, the number of
    // dropped events would vary between runs.
    ASSERT_TRUE(w.Start(nullptr));
    w.Flush();
    auto lines = ReadLines(dataDir / "flood.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines.front().find(R"("params":{"n":6})"), std::string::npos) << lines.front();
    EXPECT_NE(lines.back().find(R"("params":{"n":9})"), std::string::npos) << lines.back();
    EXPECT_EQ(w.writtenCount(), 4u);
}

TEST_F(Analytics, TheFileRotatesAtItsLimitKeepingOneOldFile) {
    const auto file = dataDir / "rot.jsonl";
    // The length of one line plus its newline. Each number used below has a single digit, so all
    // eight lines are equally long and the limit is exactly three lines.
    const size_t lineBytes = AnalyticsWriter::FormatLine(Event("Rotate", 0), "s").size() + 1;
    {
        AnalyticsWriter w(file, "s", {64, lineBytes * 3});
        ASSERT_TRUE(w.Start(nullptr));
        for (int i = 0; i < 8; ++i) w.Enqueue(Event("Rotate", i));
        // The writer is stopped before the files are read, and what is still queued must have
        // reached them by then.
        w.Stop();
    }
    // 8 lines at 3 a file: two rotations, the first file's lines are gone.
    auto current = ReadLines(file), old = ReadLines(file.string() + ".1");
    EXPECT_EQ(current.size(), 2u);
    EXPECT_EQ(old.size(), 3u);
    EXPECT_NE(old.front().find(R"("n":3)"), std::string::npos);
    EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), lineBytes * 3);
}

TEST_F(Analytics, AnUnwritableFolderIsOneWarningAndNothingElseBreaks) {
    // A plain file where a folder is needed makes creating "sub" fail even for root, which
    // permission bits alone would not do.
    const auto blocker = dataDir / "not-a-folder";
    std::ofstream(blocker) << "x";
    AnalyticsService::Start(blocker / "sub");
    EXPECT_FALSE(AnalyticsService::IsRunning());
    // Events and a flush after the failed start must do no harm and add no warnings of their own,
    // or the count below would exceed 1.
    for (int i = 0; i < 3; ++i) AnalyticsService::LogEvent("StartStage", "State", "Stage_0_1_Title");
    AnalyticsService::Flush();
    int warnings = 0;
    for (const auto& [level, line] : logLines)
        if (level == eng::LogLevel::Warning && line.find("Analytics") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
