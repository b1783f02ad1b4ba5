#pragma once
// The services object built as the game builds it, over the real video-ad network, writer,
// remote configuration and push path, with a private data folder per test.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/AdConfig.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/PushMessaging.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "services/AdsManager.h"
#include "services/CloudServiceManager.h"
#include "services/GameServices.h"
#include "services/MainAdsItem.h"
#include "services/SubAdsItem.h"
#include "support/EngineFixture.h"

namespace services_test {

class ServicesFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::UIRoot::Ensure();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        eng::AnalyticsService::SetEnabled(true);
    }

    /// The services with both networks behaving as given and loading at once.
    AdsManager* Start(eng::AdBehaviour main, eng::AdBehaviour sub) {
        eng::AdConfig c;
        c.main = {main, 0, 5};
        c.sub = {sub, 0, 5};
        GameServices::CreateForTests(c);
        StepFrames(2);  // start, then the loads complete on the next tick
        return AdsManager::Instance;
    }
    /// The services as a player's run makes them: settings from the data folder.
    AdsManager* StartFromFiles() {
        GameServices::Ensure();
        StepFrames(1);
        return AdsManager::Instance;
    }

    static std::vector<std::string> ReadLines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    void WriteData(const std::string& name, const std::string& text) { std::ofstream(dataDir / name) << text; }
    /// The log lines from `first` on that contain one of the handler or callback words.
    std::vector<std::string> LinesSince(size_t first) const {
        std::vector<std::string> out;
        for (size_t i = first; i < logLines.size(); ++i) out.push_back(logLines[i].second);
        return out;
    }
};

}  // namespace services_test
