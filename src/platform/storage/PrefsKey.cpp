#include "platform/storage/PrefsKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
std::mutex g_overrideMutex;
std::string g_override;

// Context of the subkey derivation: exactly crypto_kdf_CONTEXTBYTES (8) characters.
constexpr char kKdfContext[] = "GamePref";
constexpr std::uint64_t kCipherSubkey = 1;
constexpr std::uint64_t kNameSubkey = 2;

std::string ToHex(const PrefsKey::Bytes& key) {
    char hex[PrefsKey::kBytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, key.data(), key.size());
    return std::string(hex, PrefsKey::kBytes * 2);
}

// The key file's text; none with `unreadable` set when the file is there but cannot be read
// (permission, I/O, or something other than a plain file: a link, a pipe, a device): that is
// not damage, and the key must not be replaced because of it. Read here rather than through
// SafeFile so that the buffers holding the secret are wiped.
std::optional<std::string> ReadKeyText(const fs::path& file, bool& unreadable) {
    unreadable = false;
    // Never through a link, and never waiting on a pipe.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        unreadable = errno != ENOENT;
        if (unreadable)
            Log::Error(Cat("Preference key file ", file.string(), " cannot be read: ",
                           errno == ELOOP ? "it is a link, not a plain file" : std::strerror(errno)));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        unreadable = true;
        Log::Error(Cat("Preference key file ", file.string(),
                       " is not a plain file (a pipe or a device?); the secure store is unavailable this run"));
        return std::nullopt;
    }
    if ((st.st_mode & 077) != 0) {
        // Somebody widened the mode; the key stays a secret of the player's account.
        Log::Warning(Cat("Preference key file ", file.string(), " was readable by others; mode reset to 0600"));
        ::fchmod(fd, 0600);
    }
    std::string text;
    char buf[256];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() < 4096) text.append(buf, static_cast<size_t>(n));
    const int err = errno;
    ::close(fd);
    sodium_memzero(buf, sizeof buf);
    if (n < 0) {
        unreadable = true;
        Log::Error(Cat("Preference key file ", file.string(), " cannot be read: ", std::strerror(err)));
        return std::nullopt;
    }
    return text;
}

// Writes the new key so that a crash leaves either no key file or a complete one, and two
// processes starting at once agree. Returns false when another process won the race (the
// caller then reads its file).
bool CreateKeyFile(const fs::path& file, const PrefsKey::Bytes& key, bool& failed) {
    std::string hex = ToHex(key) + "\n";
    bool taken = false;
    std::string why;
    const bool made = SafeFile::CreateNew(file, hex, true, &taken, &why);
    sodium_memzero(hex.data(), hex.size());
    failed = !made && !taken;
    if (failed) Log::Error(Cat("Cannot create the preference key file: ", why));
    return made;
}

std::optional<PrefsKey::Bytes> FromSetting(const std::string& text, const char* origin) {
    if (text.empty()) return std::nullopt;
    auto key = PrefsKey::ParseHex(text);
    // Never log the text itself: it may be most of a key.
    if (!key) Log::Error(Cat("Preference key from ", origin, " is not 64 hex digits; ignored"));
    return key;
}

// A damaged key file is moved aside, never deleted: with it the old secure values could still
// be read by hand, and they stay in the database under their own hashed names.
void SetAsideDamaged(const fs::path& file) {
    fs::path aside = file;
    aside += Cat(".damaged", static_cast<long long>(::time(nullptr)));
    std::error_code ec;
    fs::rename(file, aside, ec);
    Log::Error(Cat("Preference key file ", file.string(), " is damaged; kept as ", aside.string(),
                   " and a new key was made (values stored under the old key read as absent)"));
}

std::optional<PrefsKey::Bytes> FromFile(const fs::path& dir, bool& unreadable) {
    fs::path file = dir / PrefsKey::kFileName;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(file, ec))) {  // a dangling link is something there too
            auto text = ReadKeyText(file, unreadable);
            if (unreadable) return std::nullopt;
            if (text)
                if (auto key = PrefsKey::ParseHex(*text)) return key;
            SetAsideDamaged(file);
        }
        PrefsKey::Bytes key{};
        randombytes_buf(key.data(), key.size());
        bool failed = false;
        if (CreateKeyFile(file, key, failed)) return key;
        sodium_memzero(key.data(), key.size());
        if (failed) return std::nullopt;
    }
    Log::Error(Cat("Cannot settle on a preference key in ", dir.string()));
    return std::nullopt;
}
}  // namespace

void PrefsKey::SetOverride(const std::string& hex) {
    std::lock_guard lock(g_overrideMutex);
    sodium_memzero(g_override.data(), g_override.size());
    g_override = hex;
}

std::optional<PrefsKey::Bytes> PrefsKey::ParseHex(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (end - begin != kBytes * 2) return std::nullopt;
    Bytes key{};
    std::size_t len = 0;
    const char* last = nullptr;
    if (sodium_hex2bin(key.data(), key.size(), text.data() + begin, end - begin, nullptr, &len, &last) != 0 ||
        len != kBytes || last != text.data() + end)
        return std::nullopt;
    return key;
}

std::optional<PrefsKey> PrefsKey::Load(const fs::path& dir, bool* unreadable) {
    bool keyUnreadable = false;
    if (sodium_init() < 0) {
        Log::Error("The cipher library failed to start; the secure store is unavailable");
        return std::nullopt;
    }
    std::optional<Bytes> master;
    {
        std::lock_guard lock(g_overrideMutex);
        master = FromSetting(g_override, "the settings");
    }
    if (!master) {
        const char* env = std::getenv(kEnvVar);
        master = FromSetting(env ? env : "", kEnvVar);
    }
    if (!master) master = FromFile(dir, keyUnreadable);
    if (unreadable) *unreadable = keyUnreadable;
    if (!master) return std::nullopt;
    PrefsKey key(*master);
    sodium_memzero(master->data(), master->size());
    return key;
}

PrefsKey::PrefsKey(const Bytes& master) {
    static_assert(sizeof kKdfContext - 1 == crypto_kdf_CONTEXTBYTES);
    static_assert(kBytes == crypto_kdf_KEYBYTES);
    crypto_kdf_derive_from_key(cipher_.data(), cipher_.size(), kCipherSubkey, kKdfContext, master.data());
    crypto_kdf_derive_from_key(name_.data(), name_.size(), kNameSubkey, kKdfContext, master.data());
}

PrefsKey::~PrefsKey() {
    sodium_memzero(cipher_.data(), cipher_.size());
    sodium_memzero(name_.data(), name_.size());
}

}  // namespace eng
