// What the stores do when the saved game is damaged, unreadable or cannot be written: nothing
// stored is ever replaced by a fresh start, unreadable values are kept aside, and changes that
// the disk refused are kept and written once it takes them again.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "PrefsTestDir.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/SecurePrefs.h"

namespace fs = std::filesystem;
using eng::PlainPrefs;
using eng::PrefsDatabase;
using eng::SecurePrefs;

namespace {
constexpr auto kSecure = PrefsDatabase::Table::Secure;

std::string AsName(const std::vector<unsigned char>& b) { return std::string(b.begin(), b.end()); }

// Every secure row whose name is the stored name of `key` followed by ".damaged<time>".
std::vector<PrefsDatabase::Value> KeptAside(const std::string& key) {
    std::vector<PrefsDatabase::Value> out;
    const std::string prefix = AsName(SecurePrefs::StoredName(key)) + ".damaged";
    for (const auto& [name, value] : PrefsDatabase::Shared().Rows(kSecure))
        if (AsName(name).rfind(prefix, 0) == 0) out.push_back(value);
    return out;
}
}  // namespace

using StoreFaults = PrefsTestDir;

TEST_F(StoreFaults, SwappedValuesAreKeptAsideBeforeNewProgressReplacesThem) {
    SecurePrefs::SetInt("Gold", 120);
    SecurePrefs::SetInt("Cookie", 2);
    auto& db = PrefsDatabase::Shared();
    const std::string gold = AsName(SecurePrefs::StoredName("Gold")),
                      cookie = AsName(SecurePrefs::StoredName("Cookie"));
    const auto goldRow = *db.Get(kSecure, gold), cookieRow = *db.Get(kSecure, cookie);
    ASSERT_TRUE(db.Put(kSecure, gold, cookieRow));
    ASSERT_TRUE(db.Put(kSecure, cookie, goldRow));
    Reopen();

    EXPECT_EQ(SecurePrefs::GetInt("Gold", 0), 0);  // the game goes on with the default
    EXPECT_TRUE(db.health().damagedRows);
    SecurePrefs::SetInt("Gold", 5);  // new progress may now take the name...
    // ...because the unreadable bytes were copied aside first, once, unchanged.
    ASSERT_EQ(KeptAside("Gold").size(), 1u);
    EXPECT_EQ(KeptAside("Gold")[0], cookieRow);
    EXPECT_EQ(SecurePrefs::GetInt("Gold", 0), 5);
}

TEST_F(StoreFaults, ARowUnderANameTheStoreNeverWroteIsReported) {
    SecurePrefs::SetInt("Gold", 120);
    auto& db = PrefsDatabase::Shared();
    std::string name = AsName(SecurePrefs::StoredName("Gold"));
    const auto row = *db.Get(kSecure, name);
    ASSERT_TRUE(db.Remove(kSecure, name));
    name[7] ^= 0x10;  // one flipped bit of the hashed name
    ASSERT_TRUE(db.Put(kSecure, name, row));
    Reopen();
    warnings.clear();

    EXPECT_EQ(SecurePrefs::GetInt("Gold", 0), 0);
    EXPECT_TRUE(db.health().damagedRows);
    EXPECT_FALSE(warnings.empty());
    EXPECT_TRUE(db.Get(kSecure, name).has_value());  // kept as it is
}

TEST_F(StoreFaults, AnUnreadableKeyFileLosesNothingAndRefusesWrites) {
    SecurePrefs::SetInt("Gold", 10);
    PlainPrefs::SetInt("SelectBG", 2);
    PrefsDatabase::Shared().Close();
    // A key file that exists but cannot be read (a folder in its place reads as EISDIR even
    // for root, where permissions would not stop the read).
    const fs::path key = dir / eng::PrefsKey::kFileName, kept = dir / "key.real";
    fs::rename(key, kept);
    fs::create_directory(key);
    ASSERT_TRUE(PrefsDatabase::Shared().Open(dir));
    EXPECT_EQ(SecurePrefs::GetInt("Gold", -1), -1);
    EXPECT_FALSE(SecurePrefs::SetInt("Gold", 99));
    EXPECT_FALSE(PlainPrefs::SetInt("SelectBG", 4));
    EXPECT_TRUE(PrefsDatabase::Shared().health().unreadable);
    PrefsDatabase::Shared().Close();
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_FALSE(e.path().filename().string().starts_with("prefs.key.damaged")) << e.path();

    fs::remove(key);
    fs::rename(kept, key);
    Reopen();
    EXPECT_EQ(SecurePrefs::GetInt("Gold", 0), 10);
    EXPECT_EQ(PlainPrefs::GetInt("SelectBG", 0), 2);
}

TEST_F(StoreFaults, AnUnreadableDatabaseIsLeftAloneAndRefusesWrites) {
    PrefsDatabase::Shared().Close();
    const fs::path file = dir / PrefsDatabase::kFileName;
    fs::remove(file);
    fs::create_directory(file);  // there, but not something that can be read
    EXPECT_FALSE(PrefsDatabase::Shared().Open(dir));
    EXPECT_TRUE(PrefsDatabase::Shared().health().unreadable);
    EXPECT_FALSE(PlainPrefs::SetInt("SelectBG", 4));
    EXPECT_EQ(PrefsDatabase::Shared().health().pendingWrites, 0);  // refused, not queued for later
    EXPECT_TRUE(fs::is_directory(file));
}

// A full disk needs a small file system of its own: a tmpfs mounted in a private mount
// namespace of a forked child (root only, as CI runs). The child reports what went wrong.
TEST_F(StoreFaults, AFullDiskKeepsChangesInMemoryAndWritesThemWhenSpaceReturns) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root for a private tmpfs";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        auto fail = [&](const std::string& why) {
            (void)!::write(fds[1], why.data(), why.size());
            ::_exit(1);
        };
        const fs::path mnt = dir / "small";
        fs::create_directory(mnt);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=400k") != 0)
            fail("cannot mount a tmpfs");
        auto& db = PrefsDatabase::Shared();
        if (!db.Open(mnt) || !SecurePrefs::SetInt("Gold", 10)) fail("first write failed");
        {
            std::ofstream fill(mnt / "fill", std::ios::binary);
            std::string block(4096, 'x');
            for (int i = 0; i < 200 && fill; ++i) fill << block;
        }
        if (SecurePrefs::SetInt("Gold", 20)) fail("a write on a full disk reported success");
        if (SecurePrefs::GetInt("Gold", 0) != 20) fail("memory not consistent with the refused write");
        if (db.health().pendingWrites != 1) fail("the refused write is not kept");
        if (db.RetryPending()) fail("a retry on a full disk reported success");
        // A restart on the full disk shows what is stored, never less.
        db.Close();
        db.Open(mnt);
        if (SecurePrefs::GetInt("Gold", 0) != 10) fail("a start on a full disk lost the stored gold");
        SecurePrefs::SetInt("Gold", 30);
        {
            // A change of two values that the disk refuses is kept as one, and read back as made.
            PrefsDatabase::Transaction tx;
            SecurePrefs::SetInt("Gold", 40);
            PlainPrefs::SetInt("GoldGotchaValue", 2);
            if (tx.Commit()) fail("a transaction on a full disk reported success");
        }
        if (SecurePrefs::GetInt("Gold", 0) != 40 || PlainPrefs::GetInt("GoldGotchaValue", 0) != 2)
            fail("memory not consistent with the refused transaction");
        fs::remove(mnt / "fill");
        if (!db.RetryPending()) fail("the retry after space returned failed");
        db.Close();
        db.Open(mnt);
        if (SecurePrefs::GetInt("Gold", 0) != 40 || PlainPrefs::GetInt("GoldGotchaValue", 0) != 2)
            fail("the retried writes did not reach the disk");
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string why;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) why.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << why;
}
