// Tampering with the secure store: every altered, moved or foreign value reads as the default
// with a warning, and the store keeps working.
#include "PrefsTestDir.h"
#include "platform/storage/SecurePrefs.h"

using eng::PrefsDatabase;
using eng::SecurePrefs;

namespace {
constexpr auto kSecure = PrefsDatabase::Table::Secure;

std::string AsName(const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); }

PrefsDatabase::Value Row(const std::string& key) {
    return *PrefsDatabase::Shared().Get(kSecure, AsName(SecurePrefs::StoredName(key)));
}

void PutRow(const std::string& key, const PrefsDatabase::Value& v) {
    ASSERT_TRUE(PrefsDatabase::Shared().Put(kSecure, AsName(SecurePrefs::StoredName(key)), v));
}
}  // namespace

class SecurePrefsTamperTest : public PrefsTestDir {
protected:
    void ExpectDefaultWithWarning(const std::string& key) {
        warnings.clear();
        EXPECT_EQ(SecurePrefs::GetInt(key, -7), -7);
        EXPECT_EQ(SecurePrefs::GetString(key, "dflt"), "dflt");
        EXPECT_TRUE(Warned("failed authentication")) << key;
    }
};

TEST_F(SecurePrefsTamperTest, AnyFlippedByteIsRefused) {
    SecurePrefs::SetInt("Gold", 156);
    const auto original = Row("Gold");
    // Every byte: format, nonce, ciphertext and tag.
    for (std::size_t i = 0; i < original.bytes.size(); ++i) {
        SCOPED_TRACE(i);
        auto v = original;
        v.bytes[i] ^= 0x01;
        PutRow("Gold", v);
        ExpectDefaultWithWarning("Gold");
    }
    PutRow("Gold", original);
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -7), 156);
}

TEST_F(SecurePrefsTamperTest, TruncatedEmptyOrRetypedValuesAreRefused) {
    SecurePrefs::SetString("ClearData", "{\"clearDatas\":[]}");
    auto v = Row("ClearData");
    PrefsDatabase::Value cases[4];
    cases[0].bytes.assign(v.bytes.begin(), v.bytes.end() - 1);
    cases[1].bytes.assign(v.bytes.begin(), v.bytes.begin() + 10);
    // cases[2]: empty bytes
    cases[3].isInt = true;
    cases[3].number = 100000;
    for (const auto& c : cases) {
        PutRow("ClearData", c);
        ExpectDefaultWithWarning("ClearData");
    }
}

TEST_F(SecurePrefsTamperTest, SwappedValuesAreRefused) {
    // Both sealed under the same key and of the same kind: only the bound key name tells them apart.
    SecurePrefs::SetInt("Gold", 10);
    SecurePrefs::SetInt("Cookie", 3);
    auto gold = Row("Gold"), cookie = Row("Cookie");
    PutRow("Gold", cookie);
    PutRow("Cookie", gold);
    ExpectDefaultWithWarning("Gold");
    ExpectDefaultWithWarning("Cookie");
    // A fresh write repairs the key.
    SecurePrefs::SetInt("Gold", 11);
    EXPECT_EQ(SecurePrefs::GetInt("Gold", 0), 11);
}

TEST_F(SecurePrefsTamperTest, ValueSealedUnderAnotherKeyIsRefused) {
    SecurePrefs::SetInt("Gold", 10);
    const auto sealed = Row("Gold");
    eng::PrefsKey::SetOverride(std::string(64, 'c'));
    Reopen();
    // Another key hashes the name elsewhere: the value is simply absent...
    EXPECT_FALSE(SecurePrefs::HasKey("Gold"));
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -7), -7);
    // ...and placed under this key's name it fails to open.
    PutRow("Gold", sealed);
    ExpectDefaultWithWarning("Gold");
    // The original row is untouched by anything done under the other key.
    SecurePrefs::SetInt("Gold", 99);
    eng::PrefsKey::SetOverride("");
    Reopen();
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -7), 10);
}
