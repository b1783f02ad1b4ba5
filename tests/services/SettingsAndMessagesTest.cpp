// The ad settings file and its layers, the remote configuration fetch, push messages and the
// "Share play statistics" switch of the settings popup.
#include "ServicesFixture.h"
#include "frontend/SettingPopup.h"
#include "frontend/SettingPopupLayout.h"
#include "platform/app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/UISprite.h"
#include "shell/PopupManager.h"

using eng::AdBehaviour;
using eng::AdConfig;
using services_test::ServicesFixture;

namespace {

// The tests write their files into `dataDir` before the services start, then judge the outcome
// from the captured `logLines` and the state of the services.
class ServiceSettings : public ServicesFixture {
protected:
    // Counts by level alone, whatever the wording, so a test expecting 0 or 1 also fails on a
    // warning from somewhere else.
    int Warnings() const {
        int n = 0;
        for (const auto& [level, line] : logLines) n += level == eng::LogLevel::Warning;
        return n;
    }
    /// Steps until the remote configuration fetch has been picked up.
    void WaitForFetch() {
        // The wait covers the fetch itself; the frame after it gives the main loop a turn to act
        // on the result before a test looks at it.
        eng::RemoteConfig::Wait();
        StepFrames(1);
    }
};

TEST_F(ServiceSettings, AMissingAdsFileIsWrittenWithTheDefaults) {
    StartFromFiles();
    auto text = eng::ReadFile(dataDir / "ads.json");
    ASSERT_TRUE(text);
    AdConfig read;
    // Starts away from the default, so finding Available after Apply proves that the written file
    // names the behaviour itself.
    read.main.behaviour = AdBehaviour::FailShow;
    ASSERT_TRUE(read.Apply(*text, "ads.json"));
    EXPECT_EQ(read.main.behaviour, AdBehaviour::Available);
    // Comparing the whole JSON covers each setting ToJson writes without listing them here.
    EXPECT_EQ(read.ToJson(), AdConfig{}.ToJson());
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(AdsManager::Instance->mainAds->appId, AdConfig{}.appId);
    EXPECT_EQ(AdsManager::Instance->subAds->gameId, AdConfig{}.gameId);
}

// Each row holds one fault, applied to a fresh AdConfig. The config must come out equal to the
// defaults, with a single warning that names both the file and the offending setting.
TEST_F(ServiceSettings, BadValuesAreOneWarningEachAndKeepTheDefault) {
    struct Case {
        const char* text;
        const char* warning;  // part of the one warning
    };
    const Case cases[] = {
        {R"({"main": {"behaviour": "sometimes"}})", "main.behaviour must be \"available\""},
        {R"({"main": {"load_delay": -1}})", "main.load_delay must be a number of seconds"},
        {R"({"sub": {"video_length": "5"}})", "sub.video_length must be a number of seconds"},
        {R"({"sub": {"video_length": 0}})", "sub.video_length must be a number of seconds"},
        {R"({"sub": {"test_mode": "yes"}})", "sub.test_mode must be true or false"},
        {R"({"main": {"app_id": ""}})", "main.app_id must be a non-empty text"},
        {R"({"main": 3})", "\"main\" must be an object"},
        {R"({"main": {"behaviour": "unavail)", "not valid JSON"},
        {R"([1, 2])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logLines.clear();
        AdConfig cfg;
        // The return value is left unchecked because the rows mix single bad values with text that
        // is no JSON object at all; what they share is the unchanged config and the warning.
        cfg.Apply(c.text, "ads.json");
        EXPECT_EQ(cfg.ToJson(), AdConfig{}.ToJson());
        // An ASSERT because the next lines index `logLines[0]`, which must exist. The clear at the
        // top of the loop makes it this row's line.
        ASSERT_EQ(Warnings(), 1);
        EXPECT_NE(logLines[0].second.find("ads.json"), std::string::npos) << logLines[0].second;
        EXPECT_NE(logLines[0].second.find(c.warning), std::string::npos) << logLines[0].second;
    }
}

TEST_F(ServiceSettings, AMalformedFileIsLeftAsItIsAndTheGameGoesOn) {
    // Cut off in the middle of a value, as an interrupted edit or write would leave it.
    const std::string broken = "{\"main\": {\"behaviour\": ";
    WriteData("ads.json", broken);
    AdsManager* ads = StartFromFiles();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(Warnings(), 1);
    // Defaults are written only for a missing file; a damaged one must keep its text byte for byte
    // so that its owner can still repair it.
    EXPECT_EQ(*eng::ReadFile(dataDir / "ads.json"), broken);
    // 61 frames of 1/60 s come to about 1.02 s, one frame more than the load needs, so rounding in
    // the summed frame times cannot leave it just short.
    StepFrames(61);  // the default one-second load
    EXPECT_TRUE(ads->mainAds->IsLoadedRewardedAd());
}

TEST_F(ServiceSettings, LayersFromRemoteToFileToCommandLine) {
    // The file leaves the second network to the remote configuration.
    WriteData("ads.json", R"({"main": {"behaviour": "unavailable", "load_delay": 0}})");
    // Both layers set the main network, to different values, which shows who wins; only this one
    // sets the second network, which shows that remote values get through where the file is
    // silent.
    WriteData("remote_config.json",
              R"({"ads": {"main": {"behaviour": "fail_show"}, "sub": {"behaviour": "unavailable"}}})");
    StartFromFiles();
    WaitForFetch();
    // Without this check the main network's result below would also hold if the fetch had never
    // arrived.
    EXPECT_TRUE(Logged("succeeded"));
    EXPECT_EQ(eng::RemoteConfig::GetValue("ads").empty(), false);
    EXPECT_EQ(eng::VideoAdNetwork::First().settings().behaviour, AdBehaviour::Unavailable);  // the file wins
    EXPECT_EQ(eng::VideoAdNetwork::Second().settings().behaviour, AdBehaviour::Unavailable);

    // The override is tried on a fresh config, apart from the running services, so both values can
    // only come from the parsed text.
    AdConfig::Override o;
    std::string error;
    ASSERT_TRUE(AdConfig::ParseOverride("main=available,sub=fail_show", o, error));
    AdConfig c;
    c.ApplyOverride(o);
    EXPECT_EQ(c.main.behaviour, AdBehaviour::Available);
    EXPECT_EQ(c.sub.behaviour, AdBehaviour::FailShow);
    // Empty text, an empty value, an unknown behaviour, an unknown network and a trailing empty
    // pair: one bad part rejects the whole text, even after a valid `main=available`.
    for (const char* bad : {"", "main=", "main=maybe", "side=available", "main=available,,"}) {
        EXPECT_FALSE(AdConfig::ParseOverride(bad, o, error)) << bad;
    }
    // The option is checked with the rest of the command line.
    GameServices::Register();
    auto parsed = eng::CommandLine::Parse({"--ads", "main=soon"});
    EXPECT_NE(parsed.error.find("--ads takes main=B,sub=B"), std::string::npos) << parsed.error;
    // Only the first `=` separates option from value, so `--ads=sub=unavailable` keeps
    // `sub=unavailable` whole.
    EXPECT_EQ(eng::CommandLine::Parse({"--ads=sub=unavailable"}).options.extra.at("--ads"), "sub=unavailable");
}

TEST_F(ServiceSettings, ABrokenRemoteConfigurationFailsItsFetchWithOneWarning) {
    WriteData("remote_config.json", "{not json");
    StartFromFiles();
    WaitForFetch();
    int failed = 0;
    // Matches the whole line at Error level, so longer messages that merely contain the word are
    // not counted.
    for (const auto& [level, line] : logLines) failed += level == eng::LogLevel::Error && line == "failed";
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(Logged("remote_config.json: not valid JSON"));
    EXPECT_FALSE(Logged("succeeded"));
}

TEST_F(ServiceSettings, PushMessagesWriteTheirLinesInOrder) {
    struct Case {
        const char* file;
        std::vector<std::string> lines;
    };
    // Absent parts leave no line: without a notification there is no title or body, and an empty
    // sender drops the `from:` line while the opening line stays.
    const Case cases[] = {
        {R"({"sender": "team", "notification": {"title": "Hi", "body": "New levels"}, "data": {"level": "12", "gift": "gold"}})",
         {"Received a new message from: team", "title: Hi", "body: New levels", "from: team", "data:", "  level: 12",
          "  gift: gold"}},
        {R"({"sender": "team"})", {"Received a new message from: team", "from: team"}},
        {R"({"sender": ""})", {"Received a new message from: "}},
    };
    StartFromFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteData("push.json", c.file);
        // Remembers where the log stands, so the comparison sees this delivery's lines and none
        // from the start of the services.
        size_t from = logLines.size();
        ASSERT_TRUE(eng::PushMessaging::DeliverFile(dataDir / "push.json"));
        EXPECT_EQ(LinesSince(from), c.lines);
    }
    // A sender that is not text, a data value that is not text, an array instead of an object, and
    // cut-off JSON.
    for (const char* bad : {"{\"sender\": 3}", "{\"data\": {\"a\": 1}}", "[]", "{"}) {
        WriteData("push.json", bad);
        size_t from = logLines.size();
        EXPECT_FALSE(eng::PushMessaging::DeliverFile(dataDir / "push.json")) << bad;
        auto lines = LinesSince(from);
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_NE(lines[0].find("push.json"), std::string::npos) << lines[0];
    }
}

TEST_F(ServiceSettings, AMessageBeforeTheGatewayWaitsForItAndTheTokenStaysPrivate) {
    WriteData("push.json", R"({"sender": "early"})");
    // Delivery succeeds although the services do not exist yet. The message is held, and its line
    // appears only after StartFromFiles().
    ASSERT_TRUE(eng::PushMessaging::DeliverFile(dataDir / "push.json"));
    EXPECT_FALSE(Logged("Received a new message"));
    StartFromFiles();
    EXPECT_TRUE(Logged("Received a new message from: early"));
    EXPECT_TRUE(Logged("Received Registration Token: "));
    const std::string token = eng::PushMessaging::Token();
    ASSERT_GE(token.size(), 32u);
    // The log announces that a token arrived but must not contain its value; Logged() searches
    // every captured line for it.
    EXPECT_FALSE(Logged(token));
    // Made once: a new run has the same token.
    eng::Runtime::Reset();
    eng::PushMessaging::Reset();
    EXPECT_EQ(eng::PushMessaging::Token(), token);
}

TEST_F(ServiceSettings, TheSettingsPopupSwitchesPlayStatisticsAndStoresIt) {
    StartFromFiles();
    // The popup and its button are built inside one construction bracket, and a frame runs after
    // it closes, before the first click.
    eng::Runtime::BeginConstruction();
    SettingPopup* popup = BuildSettingPopup();
    BuildSettingButton(popup);
    eng::Runtime::EndConstruction();
    StepFrames(1);
    // A failed ASSERT in here leaves only the lambda; the test itself carries on with its next
    // expectation.
    auto click = [this](const char* name) {
        eng::GameObject* go = eng::UICamera::FindClickable(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(eng::UICamera::SimulateClick(go));
        StepFrames(1);
    };
    click("SettingButton");
    EXPECT_EQ(popup->shareStatisticsSpr->spriteName, "ui_toggle_on");
    click("ShareStatisticsButton");
    EXPECT_EQ(popup->shareStatisticsSpr->spriteName, "ui_toggle_off");
    // The switch has to reach two places: the analytics service that does the sending and the
    // setting kept by CloudServiceManager.
    EXPECT_FALSE(eng::AnalyticsService::IsEnabled());
    EXPECT_FALSE(CloudServiceManager::SharePlayStatistics());
    // The second click must undo the first in both places. ServicesFixture::TearDown also enables
    // analytics again, so a test that ends early does not leave it off for the next one.
    click("ShareStatisticsButton");
    EXPECT_TRUE(eng::AnalyticsService::IsEnabled());
    EXPECT_TRUE(CloudServiceManager::SharePlayStatistics());
}

}  // namespace
