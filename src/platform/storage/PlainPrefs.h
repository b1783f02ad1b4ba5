#pragma once
// The plain preference store: integers and texts by key, stored as written, in the shared
// preference database. Counters and the selected background live here.
#include <string>

namespace eng {

class PlainPrefs {
public:
    /// Stores `value` under `key`; committed to disk when it returns true (false is logged).
    static bool SetInt(const std::string& key, int value);
    /// The integer under `key`, or `defaultValue` when it is absent or not an integer.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool SetString(const std::string& key, const std::string& value);
    /// The text under `key`, or `defaultValue` when it is absent or not a text.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
};

}  // namespace eng
