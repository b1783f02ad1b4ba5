#pragma once
// Reading and writing the text-valued records of the encrypting store. A stored text that
// does not parse is never thrown away: it is kept under a backup key and logged, and the
// caller starts that one record as on a first run, so the rest of the progress survives.
#include <string>

#include "platform/storage/JsonUtility.h"
#include "platform/storage/SecurePrefs.h"

class SavedRecord {
public:
    enum class Result { Absent, Loaded, Unreadable };

    /// Reads the record under `key` into `out` (untouched unless Loaded).
    template <class T>
    static Result Load(const std::string& key, T& out) {
        std::string text = eng::SecurePrefs::GetString(key, "");
        if (text.empty()) return Result::Absent;
        std::string error;
        if (eng::JsonUtility::FromJson(text, out, &error)) return Result::Loaded;
        KeepUnreadable(key, text, error);
        return Result::Unreadable;
    }

    /// Writes the text form of `record` under `key`.
    template <class T>
    static bool Store(const std::string& key, const T& record) {
        return eng::SecurePrefs::SetString(key, eng::JsonUtility::ToJson(record));
    }

    /// The backup key an unreadable text of `key` went to: "<key>.unreadable", then
    /// "<key>.unreadable.2", ... so an earlier backup is never overwritten.
    static std::string BackupKey(const std::string& key, int number);
    static constexpr int kMaxBackups = 50;

private:
    static void KeepUnreadable(const std::string& key, const std::string& text, const std::string& error);
};
