#pragma once
// The one SQLite database that holds both preference stores, opened once per process.
// Every write is its own transaction and is committed (and synced to disk) before the call
// returns, so a value that was set survives a kill of the process or a loss of power. A change
// of several values that belong together is made inside one PrefsDatabase::Transaction, so a
// kill leaves all of them or none.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class PrefsKey;

class PrefsDatabase {
public:
    static constexpr const char* kFileName = "prefs.db";
    enum class Table { Plain, Secure };
    using Blob = std::vector<unsigned char>;
    /// A stored value: an integer, or bytes (text in the plain store, a sealed box in the
    /// secure one).
    struct Value {
        bool isInt = false;
        std::int64_t number = 0;
        Blob bytes;
        bool operator==(const Value&) const = default;
    };

    /// What the game must tell the player about its saved progress.
    struct Health {
        /// The saved game exists but cannot be read (permission, an unreadable key): nothing is
        /// written for the rest of the run, so nothing stored is replaced by a fresh start.
        bool unreadable = false;
        /// Some stored values could not be read and were kept aside under ".damaged" names.
        bool damagedRows = false;
        /// Changes that could not be written yet (full disk, read-only folder); kept in memory
        /// and written by RetryPending once the disk takes them.
        int pendingWrites = 0;
    };

    /// The current context's database; opened lazily in AppFolders::DataDir() on first use.
    static PrefsDatabase& Shared();

    /// A scope whose writes (through either store) are committed together by Commit, or not at
    /// all. A transaction begun while another is open on the database joins it: only the
    /// outermost one commits, and an inner one that ends without Commit makes the whole one roll
    /// back. Ended without Commit (an early return, an exception), nothing of it is stored.
    /// While it lives, the database serves only its thread.
    class Transaction {
    public:
        Transaction();  ///< on Shared()
        explicit Transaction(PrefsDatabase& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// Ends the scope. The outermost one commits: true when every change is stored, false
        /// (logged) when the disk refused them; they are then kept in memory as one and written
        /// together by RetryPending, like a refused single write.
        bool Commit();

    private:
        bool End(bool commit);
        PrefsDatabase& db_;
        bool ended_ = false;
    };

    PrefsDatabase();
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Opens the database of `dir` (closing the one open before). False, logged, when the
    /// folder or file cannot be used; the stores then read defaults and refuse writes.
    bool Open(const std::filesystem::path& dir);
    /// Opens the data folder's database when nothing is open. True when a database is open.
    bool EnsureOpen();
    /// Closes the database; the next use opens it again.
    void Close();
    bool IsOpen() const;
    std::filesystem::path File() const;

    /// The secure store's key, or null when none could be had (secure values then read as
    /// absent and writes are refused).
    const PrefsKey* Key();

    /// Row access for the stores: `name` is the stored key (the plain key text, or the hashed
    /// name of a secure key). Put returns false, logged, when the write was not committed.
    bool Put(Table table, std::string_view name, const Value& value);
    std::optional<Value> Get(Table table, std::string_view name);
    bool Remove(Table table, std::string_view name);
    /// Every row of a table, for maintenance tools and tests.
    std::vector<std::pair<Blob, Value>> Rows(Table table);

    /// Copies the row `name` aside (to `name` + ".damaged<time>", once per name and run) because
    /// it could not be read; the original may then be replaced without losing its bytes.
    void KeepDamaged(Table table, std::string_view name);
    /// Marks that stored values could not be read (they stay as they are).
    void ReportDamaged();
    /// Writes the changes that failed before; true when none is left. Cheap when none is.
    bool RetryPending();
    Health health() const;
    /// Changes at every Open and Close, so caches of what is stored know to read again.
    unsigned generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
