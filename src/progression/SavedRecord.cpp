#include "progression/SavedRecord.h"

#include "platform/core/Log.h"

std::string SavedRecord::BackupKey(const std::string& key, int number) {
    return number <= 1 ? key + ".unreadable" : eng::Cat(key, ".unreadable.", number);
}

void SavedRecord::KeepUnreadable(const std::string& key, const std::string& text, const std::string& error) {
    int number = 1;
    while (number < kMaxBackups && eng::SecurePrefs::HasKey(BackupKey(key, number))) ++number;
    // With every slot taken the last one is reused: the newest damage is the one worth keeping.
    std::string backup = BackupKey(key, number);
    bool kept = eng::SecurePrefs::SetString(backup, text);
    eng::Log::Error(eng::Cat("Saved \"", key, "\" cannot be read (", error, "); ",
                             kept ? "kept as \"" + backup + "\"" : std::string("could not be kept"),
                             " and started afresh"));
}
