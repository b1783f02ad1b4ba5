/*
 * Maps typed get and set calls onto the plain table of the shared database, where each value is
 * tagged as integer or bytes. A read of the other type falls back to the default instead of
 * converting.
 */
#include "platform/storage/PlainPrefs.h"

#include <limits>

#include "platform/storage/PrefsDatabase.h"

namespace eng {
namespace {
constexpr auto kPlain = PrefsDatabase::Table::Plain;
}

bool PlainPrefs::SetInt(const std::string& key, int value) {
    PrefsDatabase::Value v;
    v.isInt = true;
    v.number = value;
    // False does not always mean the value is lost: Put may hold it in memory, where GetInt still
    // finds it.
    return PrefsDatabase::Shared().Put(kPlain, key, v);
}

int PlainPrefs::GetInt(const std::string& key, int defaultValue) {
    auto v = PrefsDatabase::Shared().Get(kPlain, key);
    if (!v || !v->isInt) return defaultValue;
    // A number edited by hand beyond the int range is no value we wrote.
    if (v->number < std::numeric_limits<int>::min() || v->number > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v->number);
}

bool PlainPrefs::SetString(const std::string& key, const std::string& value) {
    PrefsDatabase::Value v;
    v.bytes.assign(value.begin(), value.end());
    return PrefsDatabase::Shared().Put(kPlain, key, v);
}

std::string PlainPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto v = PrefsDatabase::Shared().Get(kPlain, key);
    if (!v || v->isInt) return defaultValue;
    return std::string(v->bytes.begin(), v->bytes.end());
}

// True for either type, and for an empty text too.
bool PlainPrefs::HasKey(const std::string& key) { return PrefsDatabase::Shared().Get(kPlain, key).has_value(); }

// Also true when the key was absent, since deleting no rows succeeds.
bool PlainPrefs::DeleteKey(const std::string& key) { return PrefsDatabase::Shared().Remove(kPlain, key); }

}  // namespace eng
