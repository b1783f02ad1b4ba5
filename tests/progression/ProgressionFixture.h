#pragma once
// A fresh engine and data folder with small, test-made data tables, the real preference
// database, and the analytics events captured. Restart() closes everything as quitting the
// game does and starts again on the same folder.
#include <stdlib.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/JsonDataManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/Singleton.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/PrefsKey.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "services/AnalyticsEvents.h"
#include "support/EngineFixture.h"

struct TableSkin {
    int item;
    int index;
};

class ProgressionFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ::unsetenv(eng::PrefsKey::kEnvVar);
        eng::PrefsKey::SetOverride("");
        ASSERT_TRUE(eng::PrefsDatabase::Shared().Open(dataDir));
        WatchEvents();
        SetLevels(10);
        SetSkins(StandardSkins());
    }
    void TearDown() override {
        AnalyticsEvents::SetSink({});
        eng::PrefsDatabase::Shared().Close();
        EngineFixture::TearDown();
    }

    /// Balls 0-4, baskets 0-2, cannons 0-2, cookie balls 0-1, backgrounds 0-1 (ids 0 to 14).
    static std::vector<TableSkin> StandardSkins() {
        return {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {2, 0}, {2, 1}, {2, 2},
                {3, 0}, {3, 1}, {3, 2}, {1, 0}, {1, 1}, {4, 0}, {4, 1}};
    }

    /// A level table of `n` levels, each playing a layout of its own.
    void SetLevels(int n) {
        std::string keys, values, levels;
        for (int i = 0; i < n; ++i) {
            const char* sep = i ? "," : "";
            keys += eng::Cat(sep, 100 + i);
            values += eng::Cat(sep, "{\"Stage\":", 100 + i, "}");
            levels += eng::Cat(sep, "{\"Map_id\":", i, ",\"Stage\":", 100 + i, "}");
        }
        files[JsonDataManager::kMapTable] = "{\"keys\":[" + keys + "],\"values\":[" + values + "]}";
        files[JsonDataManager::kLevelInfo] = "{\"data\":[" + levels + "]}";
    }
    /// A skin table whose ids are the list positions.
    void SetSkins(const std::vector<TableSkin>& skins) {
        std::string data;
        for (std::size_t i = 0; i < skins.size(); ++i)
            data += eng::Cat(i ? "," : "", "{\"id\":", i, ",\"item\":", skins[i].item, ",\"index\":", skins[i].index,
                             "}");
        files[JsonDataManager::kSkinInfo] = "{\"data\":[" + data + "]}";
    }

    /// The manager after Init, reading the tables above.
    GlobalManager* Start() {
        JsonDataManager::Instance()->SetTextSource([this](const std::string& path) -> std::optional<std::string> {
            auto it = files.find(path);
            return it != files.end() ? std::optional<std::string>(it->second)
                                     : std::optional<std::string>("{\"data\":[]}");
        });
        GlobalManager* gm = GlobalManager::Instance();
        gm->Init();
        return gm;
    }
    /// The analytics events of the current context go to `events`.
    void WatchEvents() {
        AnalyticsEvents::SetSink([this](const std::string& n, const std::string& p, const std::string& v) {
            events.push_back(p.empty() ? n : n + " " + p + "=" + v);
        });
    }
    /// Quits and starts again on the same data folder (the database is closed and reopened).
    GlobalManager* Restart() {
        RestartEngine();
        WatchEvents();
        EXPECT_TRUE(eng::PrefsDatabase::Shared().Open(dataDir));
        return Start();
    }

    /// The sealed row of a secure key: unchanged bytes mean it was not written again (every
    /// write takes a fresh nonce).
    static std::vector<unsigned char> SealedRow(const std::string& key) {
        auto name = eng::SecurePrefs::StoredName(key);
        auto row = eng::PrefsDatabase::Shared().Get(eng::PrefsDatabase::Table::Secure,
                                                    std::string(name.begin(), name.end()));
        return row ? row->bytes : std::vector<unsigned char>{};
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> events;
};
