// Both preference stores: exact round trips, defaults, persistence across a restart, and what
// the database file reveals.
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>

#include "PrefsTestDir.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/SecurePrefs.h"

using eng::Cat;
using eng::PlainPrefs;
using eng::PrefsDatabase;
using eng::SecurePrefs;

namespace {
// Both stores behind one shape, so each case runs against each.
struct Store {
    const char* name;
    bool (*setInt)(const std::string&, int);
    int (*getInt)(const std::string&, int);
    bool (*setString)(const std::string&, const std::string&);
    std::string (*getString)(const std::string&, const std::string&);
};
const Store kStores[] = {
    {"plain", PlainPrefs::SetInt, PlainPrefs::GetInt, PlainPrefs::SetString, PlainPrefs::GetString},
    {"secure", SecurePrefs::SetInt, SecurePrefs::GetInt, SecurePrefs::SetString, SecurePrefs::GetString},
};

std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DatabaseBytes(const std::filesystem::path& dir) {
    std::string all;
    for (const char* f : {"prefs.db", "prefs.db-wal"}) all += FileBytes(dir / f);
    return all;
}
}  // namespace

class PrefsStoreTest : public PrefsTestDir {};

TEST_F(PrefsStoreTest, ValuesComeBackExactlyAcrossARestart) {
    const int ints[] = {0, 1, -1, 156, INT_MIN, INT_MAX};
    const std::string texts[] = {"", "{\"clearDatas\":[]}", "레벨 3 \xF0\x9F\x8D\xAC", std::string("a\0b", 3),
                                 std::string(200000, 'x')};
    for (const Store& s : kStores) {
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(s.setInt(Cat(s.name, "int", i), ints[i]));
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.setString(Cat(s.name, "text", i), texts[i]));
    }
    Reopen();
    for (const Store& s : kStores) {
        SCOPED_TRACE(s.name);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(s.getInt(Cat(s.name, "int", i), 77), ints[i]);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(s.getString(Cat(s.name, "text", i), "dflt"), texts[i]);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsStoreTest, AbsentOrOtherKindGivesTheDefault) {
    for (const Store& s : kStores) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.getInt("CheckReviewCount", -1), -1);
        EXPECT_EQ(s.getString("CurrSkin", ""), "");
        s.setString("T", "5");
        s.setInt("I", 5);
        EXPECT_EQ(s.getInt("T", -3), -3);
        EXPECT_EQ(s.getString("I", "d"), "d");
        // Overwriting changes the kind as well as the value.
        s.setInt("T", 9);
        EXPECT_EQ(s.getInt("T", 0), 9);
    }
}

TEST_F(PrefsStoreTest, TheStoresDoNotShareKeys) {
    PlainPrefs::SetInt("Gold", 1);
    SecurePrefs::SetInt("Gold", 2);
    EXPECT_EQ(PlainPrefs::GetInt("Gold", 0), 1);
    EXPECT_EQ(SecurePrefs::GetInt("Gold", 0), 2);
    EXPECT_TRUE(SecurePrefs::DeleteKey("Gold"));
    EXPECT_FALSE(SecurePrefs::HasKey("Gold"));
    EXPECT_EQ(PlainPrefs::GetInt("Gold", 0), 1);
}

TEST_F(PrefsStoreTest, TheFileShowsNeitherSecureNamesNorValues) {
    SecurePrefs::SetString("SkinData", "{\"skinDatas\":[{\"Id\":-1,\"Category\":0}]}SECRETMARK");
    SecurePrefs::SetInt("Gold", 0x5EC0DE);
    PlainPrefs::SetString("PlainKey", "PLAINMARK");
    std::string bytes = DatabaseBytes(dir);
    EXPECT_EQ(bytes.find("SkinData"), std::string::npos);
    EXPECT_EQ(bytes.find("SECRETMARK"), std::string::npos);
    EXPECT_EQ(bytes.find("skinDatas"), std::string::npos);
    EXPECT_EQ(bytes.find("Gold"), std::string::npos);
    // The search itself works: the plain store keeps what it was given.
    EXPECT_NE(bytes.find("PLAINMARK"), std::string::npos);
}

TEST_F(PrefsStoreTest, EveryWriteTakesAFreshNonce) {
    // The rows of "Cookie" (the store's own index of names is a row of its own).
    auto cookieRows = [] {
        std::vector<PrefsDatabase::Blob> out;
        for (const auto& [name, value] : PrefsDatabase::Shared().Rows(PrefsDatabase::Table::Secure))
            if (name == SecurePrefs::StoredName("Cookie")) out.push_back(value.bytes);
        return out;
    };
    SecurePrefs::SetInt("Cookie", 3);
    auto first = cookieRows().at(0);
    SecurePrefs::SetInt("Cookie", 3);
    auto rows = cookieRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0], first);
    EXPECT_EQ(SecurePrefs::GetInt("Cookie", 0), 3);
}

TEST_F(PrefsStoreTest, KeyFileIsMadeOnceAndReadableOnlyByThePlayer) {
    SecurePrefs::SetInt("Gold", 10);
    auto keyFile = dir / eng::PrefsKey::kFileName;
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string before = FileBytes(keyFile);
    Reopen();
    EXPECT_EQ(SecurePrefs::GetInt("Gold", 0), 10);
    EXPECT_EQ(FileBytes(keyFile), before);
}

TEST_F(PrefsStoreTest, KeyFromTheSettingsOrEnvironmentOverridesTheFile) {
    SecurePrefs::SetInt("Gold", 10);
    const std::string settingKey(64, 'a'), envKey(64, 'b');
    eng::PrefsKey::SetOverride(settingKey);
    ::setenv(eng::PrefsKey::kEnvVar, envKey.c_str(), 1);
    Reopen();
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -1), -1);  // sealed under the file's key
    SecurePrefs::SetInt("Gold", 20);
    eng::PrefsKey::SetOverride("");
    Reopen();  // now the environment's key
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -1), -1);
    ::unsetenv(eng::PrefsKey::kEnvVar);
    Reopen();  // back to the file: the first value is still there
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -1), 10);
    eng::PrefsKey::SetOverride(settingKey);
    Reopen();
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -1), 20);
}

TEST_F(PrefsStoreTest, MalformedKeySettingIsRefusedAndNotLogged) {
    SecurePrefs::SetInt("Gold", 10);
    eng::PrefsKey::SetOverride("not-a-key-0123456789");
    Reopen();
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -1), 10);  // the file's key is used instead
    EXPECT_TRUE(Warned("not 64 hex digits"));
    for (const auto& w : warnings) EXPECT_EQ(w.find("0123456789"), std::string::npos) << w;
}

TEST_F(PrefsStoreTest, DamagedDatabaseFileIsKeptAsideAndANewOneStarts) {
    PrefsDatabase::Shared().Close();
    const std::string junk(4096, 'J');
    std::ofstream(dir / "prefs.db", std::ios::binary) << junk;
    ASSERT_TRUE(PrefsDatabase::Shared().Open(dir));
    EXPECT_TRUE(PlainPrefs::SetInt("EntranceCount", 4));
    EXPECT_EQ(PlainPrefs::GetInt("EntranceCount", 0), 4);
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.db.damaged")) kept = FileBytes(e.path()) == junk;
    EXPECT_TRUE(kept);
    EXPECT_TRUE(Warned("is damaged"));
}

TEST_F(PrefsStoreTest, UnusableFolderReadsDefaultsAndRefusesWrites) {
    PrefsDatabase::Shared().Close();
    auto file = dir / "not-a-folder";
    std::ofstream(file) << "x";
    EXPECT_FALSE(PrefsDatabase::Shared().Open(file));
    EXPECT_FALSE(PlainPrefs::SetInt("Gold", 1));
    EXPECT_FALSE(SecurePrefs::SetInt("Gold", 1));
    EXPECT_EQ(SecurePrefs::GetInt("Gold", 7), 7);
    EXPECT_FALSE(warnings.empty());
}

TEST_F(PrefsStoreTest, DamagedKeyFileIsKeptAsideAndOldRowsAreNotOverwritten) {
    SecurePrefs::SetInt("Gold", 10);
    const auto oldRows = PrefsDatabase::Shared().Rows(PrefsDatabase::Table::Secure);
    PrefsDatabase::Shared().Close();
    std::ofstream(dir / eng::PrefsKey::kFileName, std::ios::trunc) << "garbage";
    ASSERT_TRUE(PrefsDatabase::Shared().Open(dir));
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -1), -1);
    SecurePrefs::SetInt("Gold", 20);
    EXPECT_TRUE(Warned("is damaged"));
    // The rows sealed under the lost key are still in the file, unchanged, beside the new ones.
    const auto rows = PrefsDatabase::Shared().Rows(PrefsDatabase::Table::Secure);
    EXPECT_EQ(rows.size(), 2 * oldRows.size());
    for (const auto& old : oldRows) EXPECT_NE(std::find(rows.begin(), rows.end(), old), rows.end());
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        kept |= e.path().filename().string().starts_with("prefs.key.damaged");
    EXPECT_TRUE(kept);
}
