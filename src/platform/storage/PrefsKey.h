#pragma once
// The secret of the encrypting preference store. By default a random key made at first run and
// kept beside the database in a file only the player can read; a key given in the settings
// (SetOverride) or in the environment variable CANDYSHOT_PREFS_KEY takes its place.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class PrefsKey {
public:
    static constexpr std::size_t kBytes = 32;
    using Bytes = std::array<unsigned char, kBytes>;
    static constexpr const char* kFileName = "prefs.key";
    static constexpr const char* kEnvVar = "CANDYSHOT_PREFS_KEY";

    /// A key from the settings: 64 hex digits. Empty removes the override. Applies at the next
    /// open of the database.
    static void SetOverride(const std::string& hex);

    /// The key for the database in `dir`: the override, else the environment, else the key
    /// file (created with mode 0600 when missing). None when no key can be had (logged).
    static std::optional<PrefsKey> Load(const std::filesystem::path& dir, bool* unreadable = nullptr);

    /// Parses 64 hex digits (surrounding white space allowed).
    static std::optional<Bytes> ParseHex(const std::string& text);

    PrefsKey(const PrefsKey&) = default;
    PrefsKey& operator=(const PrefsKey&) = default;
    ~PrefsKey();

    /// Subkey for enciphering values (XChaCha20-Poly1305).
    const Bytes& CipherKey() const { return cipher_; }
    /// Subkey for hashing key names (keyed BLAKE2b).
    const Bytes& NameKey() const { return name_; }

private:
    explicit PrefsKey(const Bytes& master);
    Bytes cipher_{};
    Bytes name_{};
};

}  // namespace eng
