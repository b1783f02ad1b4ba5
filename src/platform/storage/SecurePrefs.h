#pragma once
// The encrypting preference store: the same operations as PlainPrefs, but the database holds
// only a keyed hash of each key name and a sealed box of each value (XChaCha20-Poly1305 with
// a fresh nonce per write, the key name as associated data). A value that fails to open
// (edited, moved to another key, or sealed under another key) reads as absent and is logged.
#include <string>
#include <vector>

namespace eng {

class SecurePrefs {
public:
    /// Stores `value` under `key`; committed to disk when it returns true (false is logged).
    static bool SetInt(const std::string& key, int value);
    /// The integer under `key`, or `defaultValue` when absent, not an integer or not authentic.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool SetString(const std::string& key, const std::string& value);
    /// The text under `key`, or `defaultValue` when absent, not a text or not authentic.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// True when a row exists under `key`, authentic or not.
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);

    /// The stored name of `key` (its keyed hash); empty when no key is available. For tests
    /// and maintenance tools that look at the rows.
    static std::vector<unsigned char> StoredName(const std::string& key);
};

}  // namespace eng
