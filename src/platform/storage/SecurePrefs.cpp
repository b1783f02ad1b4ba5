#include "platform/storage/SecurePrefs.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <set>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/PrefsKey.h"

namespace eng {
namespace {
constexpr auto kSecure = PrefsDatabase::Table::Secure;
// Sealed value: format byte, nonce, ciphertext of (kind byte, payload), tag.
constexpr unsigned char kFormat = 1;
// The kind is encrypted with the payload, so it cannot be altered without the box failing to open.
// It keeps an integer from being read as text and the reverse.
constexpr unsigned char kKindInt = 'i';
constexpr unsigned char kKindText = 's';
constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Also the record length inside the index, which has no separators: changing it makes stored names
// and the stored index unusable.
constexpr std::size_t kNameBytes = 32;

// The same key and name give the same 32 bytes, which is how a row is found again. They are raw
// bytes and may contain zeros, hence the explicit length.
std::string NameOf(const PrefsKey& key, const std::string& name) {
    unsigned char out[kNameBytes];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                       key.NameKey().data(), key.NameKey().size());
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

// Callers handle null themselves: getters return the default, setters and DeleteKey return false,
// StoredName returns nothing.
const PrefsKey* KeyOrLog() {
    const PrefsKey* key = PrefsDatabase::Shared().Key();
    if (!key) Log::Once(LogLevel::Error, "secure-prefs-nokey", "Secure preferences have no key: values read as absent");
    return key;
}

// The index: the hashed names this store has written, itself sealed under a name no game key
// can have. A row whose name is not in it was not written here: a damaged name, or a value
// from elsewhere. Without the index such a row would only make its key read as absent.
constexpr const char* kIndexName = "\x01names";
constexpr unsigned char kKindIndex = 'x';

struct NameIndex {
    unsigned generation = 0;  // of the database opening the index was read from; 0: not read
    std::set<std::string> names;
};
// The current context's: each context (the game's, a test's, a levelcheck worker's) has a
// database of its own, and one index for all would hand a database the names of another whose
// opening count matched. A context's stores serve one thread at a time, so no lock of its own:
// one here, taken around database calls that take the database's lock, ordered the two locks
// both ways round.
NameIndex& CurrentIndex() { return Context::Current().Get<NameIndex>(); }

bool SealRaw(const PrefsKey& key, const std::string& name, unsigned char kind, const unsigned char* payload,
             std::size_t size);
std::optional<std::vector<unsigned char>> Open(const std::string& name);

void StoreIndex(const PrefsKey& key) {
    std::string flat;
    for (const std::string& n : CurrentIndex().names) flat += n;
    SealRaw(key, kIndexName, kKindIndex, reinterpret_cast<const unsigned char*>(flat.data()), flat.size());
}

// Loads the index once per database. A store from before the index adopts the rows it holds.
NameIndex& Index(const PrefsKey& key) {
    NameIndex& index = CurrentIndex();
    const unsigned generation = PrefsDatabase::Shared().generation();
    if (index.generation == generation) return index;
    index = {generation, {}};
    const std::string own = NameOf(key, kIndexName);
    std::vector<std::string> rows;
    for (const auto& [name, value] : PrefsDatabase::Shared().Rows(kSecure))
        if (name.size() == kNameBytes) rows.emplace_back(name.begin(), name.end());
    const bool hadIndex = std::find(rows.begin(), rows.end(), own) != rows.end();
    auto plain = hadIndex ? Open(kIndexName) : std::nullopt;
    if (plain && !plain->empty() && (*plain)[0] == kKindIndex && (plain->size() - 1) % kNameBytes == 0) {
        for (std::size_t i = 1; i < plain->size(); i += kNameBytes)
            index.names.emplace(reinterpret_cast<const char*>(plain->data()) + i, kNameBytes);
        int foreign = 0;
        for (const std::string& r : rows)
            if (r != own && !index.names.count(r)) ++foreign;
        if (foreign > 0) {
            Log::Warning(Cat(foreign,
                             " saved value(s) are stored under names this game never wrote (damaged); "
                             "they are kept as they are and read as absent"));
            PrefsDatabase::Shared().ReportDamaged();
        }
        return index;
    }
    for (const std::string& r : rows)
        if (r != own) index.names.insert(r);
    if (!rows.empty()) StoreIndex(key);
    return index;
}

void Remember(const PrefsKey& key, const std::string& hashed) {
    NameIndex& index = Index(key);
    if (index.names.insert(hashed).second) StoreIndex(key);
}

bool Seal(const std::string& name, unsigned char kind, const unsigned char* payload, std::size_t size) {
    const PrefsKey* key = KeyOrLog();
    if (!key) return false;
    // The name goes in before the row. A stop between the two writes leaves a listed name without
    // a row, which does no harm; the other order would leave a row that counts as foreign at the
    // next load.
    Remember(*key, NameOf(*key, name));
    return SealRaw(*key, name, kind, payload, size);
}

bool SealRaw(const PrefsKey& keyRef, const std::string& name, unsigned char kind, const unsigned char* payload,
             std::size_t size) {
    const PrefsKey* key = &keyRef;
    std::vector<unsigned char> plain(1 + size);
    plain[0] = kind;
    std::copy(payload, payload + size, plain.begin() + 1);
    PrefsDatabase::Value v;
    // A five-letter text takes 1 + 24 + (1 + 5) + 16 = 47 bytes.
    v.bytes.resize(1 + kNonce + plain.size() + kTag);
    v.bytes[0] = kFormat;
    unsigned char* nonce = v.bytes.data() + 1;
    // The nonce is stored unencrypted in front of the ciphertext because Open needs it to decrypt.
    randombytes_buf(nonce, kNonce);
    unsigned long long sealed = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonce, &sealed, plain.data(), plain.size(),
                                               reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                                               nullptr, nonce, key->CipherKey().data());
    sodium_memzero(plain.data(), plain.size());
    return PrefsDatabase::Shared().Put(kSecure, NameOf(*key, name), v);
}

// The opened (kind, payload) of `name`, or none when absent or not authentic (logged).
std::optional<std::vector<unsigned char>> Open(const std::string& name) {
    const PrefsKey* key = KeyOrLog();
    if (!key) return std::nullopt;
    // Loaded for its check of foreign rows; the lookup below does not consult it. The index's own
    // name is skipped because Index calls Open to read it.
    if (name != kIndexName) Index(*key);
    auto row = PrefsDatabase::Shared().Get(kSecure, NameOf(*key, name));
    if (!row) return std::nullopt;
    const auto& b = row->bytes;
    std::vector<unsigned char> plain;
    // The minimum, 42 bytes, is a sealed empty text. The test also keeps the subtraction below
    // from wrapping around.
    if (!row->isInt && b.size() >= 1 + kNonce + 1 + kTag && b[0] == kFormat) {
        plain.resize(b.size() - 1 - kNonce - kTag);
        unsigned long long opened = 0;
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &opened, nullptr, b.data() + 1 + kNonce,
                                                       b.size() - 1 - kNonce,
                                                       reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                                                       b.data() + 1, key->CipherKey().data()) == 0)
            return plain;
    }
    Log::Warning(Cat("Secure preference \"", name, "\" failed authentication; using the default"));
    // Kept aside before anything can replace it: a swapped or damaged value may still be
    // recovered by hand.
    PrefsDatabase::Shared().KeepDamaged(kSecure, NameOf(*key, name));
    return std::nullopt;
}

// The value is authentic here, merely of another kind, so unlike in Open the row is not set aside.
void WrongKind(const std::string& name, const char* wanted) {
    Log::Warning(Cat("Secure preference \"", name, "\" is not ", wanted, "; using the default"));
}
}  // namespace

bool SecurePrefs::SetInt(const std::string& key, int value) {
    // Going through unsigned makes the shifts well defined for negative values. The bytes are
    // stored lowest first on any machine: 258 becomes 2, 1, 0, 0.
    auto u = static_cast<std::uint32_t>(value);
    unsigned char le[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                           static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    return Seal(key, kKindInt, le, sizeof le);
}

int SecurePrefs::GetInt(const std::string& key, int defaultValue) {
    auto plain = Open(key);
    if (!plain) return defaultValue;
    // Five bytes are the kind and the four bytes of the number.
    if (plain->size() != 5 || (*plain)[0] != kKindInt) {
        WrongKind(key, "an integer");
        return defaultValue;
    }
    const auto& p = *plain;
    // The casts keep the top byte from being shifted into the sign bit of an int.
    std::uint32_t u = p[1] | (std::uint32_t(p[2]) << 8) | (std::uint32_t(p[3]) << 16) | (std::uint32_t(p[4]) << 24);
    return static_cast<int>(u);
}

bool SecurePrefs::SetString(const std::string& key, const std::string& value) {
    return Seal(key, kKindText, reinterpret_cast<const unsigned char*>(value.data()), value.size());
}

std::string SecurePrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto plain = Open(key);
    if (!plain) return defaultValue;
    // A lone kind byte passes and yields an empty string, so a stored empty text differs from an
    // absent one.
    if (plain->empty() || (*plain)[0] != kKindText) {
        WrongKind(key, "a text");
        return defaultValue;
    }
    return std::string(plain->begin() + 1, plain->end());
}

bool SecurePrefs::HasKey(const std::string& key) {
    const PrefsKey* k = KeyOrLog();
    return k && PrefsDatabase::Shared().Get(kSecure, NameOf(*k, key)).has_value();
}

// The hashed name stays in the index, so setting the key again finds it listed.
bool SecurePrefs::DeleteKey(const std::string& key) {
    const PrefsKey* k = KeyOrLog();
    return k && PrefsDatabase::Shared().Remove(kSecure, NameOf(*k, key));
}

std::vector<unsigned char> SecurePrefs::StoredName(const std::string& key) {
    const PrefsKey* k = KeyOrLog();
    if (!k) return {};
    std::string n = NameOf(*k, key);
    return std::vector<unsigned char>(n.begin(), n.end());
}

}  // namespace eng
