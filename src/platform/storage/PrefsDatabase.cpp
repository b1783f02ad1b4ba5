#include "platform/storage/PrefsDatabase.h"
#include "platform/core/Context.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <set>

#include "platform/core/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/PrefsKey.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
constexpr int kBusyTimeoutMs = 5000;
constexpr int kSchemaVersion = 1;

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS plain(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS secure(name BLOB PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID;";

const char* TableName(PrefsDatabase::Table t) { return t == PrefsDatabase::Table::Plain ? "plain" : "secure"; }

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Binds a stored name: text in the plain table, raw bytes (a hash) in the secure one, so both
// compare byte for byte.
void BindName(sqlite3_stmt* s, int index, PrefsDatabase::Table t, std::string_view name) {
    if (t == PrefsDatabase::Table::Plain)
        sqlite3_bind_text(s, index, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    else sqlite3_bind_blob(s, index, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
}

PrefsDatabase::Value ReadValue(sqlite3_stmt* s, int col) {
    PrefsDatabase::Value v;
    if (sqlite3_column_type(s, col) == SQLITE_INTEGER) {
        v.isInt = true;
        v.number = sqlite3_column_int64(s, col);
        return v;
    }
    auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, col));
    int n = sqlite3_column_bytes(s, col);
    if (p && n > 0) v.bytes.assign(p, p + n);
    return v;
}

// Test only (storage README): with CANDYSHOT_TEST_FAULT_AT_WRITE=N the process ends at once,
// as a kill would end it, just before its N-th row write or transaction commit. Tests use it to
// cut a multi-value change at each of its writes in turn.
constexpr int kFaultExitCode = 86;
void FaultPoint() {
    static const long at = [] {
        const char* v = std::getenv("CANDYSHOT_TEST_FAULT_AT_WRITE");
        return v ? std::strtol(v, nullptr, 10) : 0L;
    }();
    if (at <= 0) return;
    static long seen = 0;
    if (++seen != at) return;
    static const char kMessage[] = "test fault point: the process ends before this store write\n";
    [[maybe_unused]] auto n = ::write(2, kMessage, sizeof kMessage - 1);
    ::_exit(kFaultExitCode);
}

PrefsDatabase::Blob ReadBlob(sqlite3_stmt* s, int col) {
    auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, col));
    int n = sqlite3_column_bytes(s, col);
    return p && n > 0 ? PrefsDatabase::Blob(p, p + n) : PrefsDatabase::Blob();
}
}  // namespace

struct PrefsDatabase::Impl {
    std::recursive_mutex mutex;
    sqlite3* db = nullptr;
    fs::path file;
    std::optional<PrefsKey> key;
    bool keyLoaded = false;
    int lastError = SQLITE_OK;  // primary result code of the last failed open
    // ReadWrite: normal. ReadOnly: what is stored can be read but not written (full disk,
    // read-only folder), or nothing is stored yet and the file cannot be made: changes wait in
    // `pending`. Unreadable: a saved game exists but cannot be read: nothing is written at all,
    // so a fresh start in memory never replaces it.
    enum class Mode { Closed, ReadWrite, ReadOnly, Unreadable };
    Mode mode = Mode::Closed;
    using Id = std::pair<int, std::string>;
    std::map<Id, Value> pending;
    // The open transaction: its depth (nested scopes join the outermost), whether BEGIN was
    // issued (lazily, at its first write), whether an inner scope gave up (the whole one rolls
    // back), whether a write failed (its changes then go to `pending` together at the commit),
    // and every change it made, newest value per row (none: removed).
    int txDepth = 0;
    bool txBegun = false, txDoomed = false, txFailed = false;
    std::map<Id, std::optional<Value>> txValues;
    std::set<std::pair<int, std::string>> keptAside;
    bool damagedRows = false;
    unsigned generation = 0;
    bool quiet = false;  // retries after a failed write do not repeat the open's error lines
    sqlite3_stmt* get[2] = {nullptr, nullptr};
    sqlite3_stmt* put[2] = {nullptr, nullptr};

    bool Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
        if (!quiet) Log::Error(Cat("Preference database ", file.string(), ": ", err ? err : "error", " (", sql, ")"));
        sqlite3_free(err);
        return false;
    }

    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            Log::Error(Cat("Preference database ", file.string(), ": ", sqlite3_errmsg(db)));
            return nullptr;
        }
        return s;
    }

    // FULL: in WAL mode every commit syncs the log, so a committed write survives a power cut,
    // not only a kill of the process. Writes are rare (a clear, a purchase), the sync is cheap.
    bool Configure() {
#ifdef __EMSCRIPTEN__
        // The browser's file system has no shared memory for WAL's index: a rollback journal,
        // deleted at each commit (the page writes the folder through to IndexedDB after it).
        constexpr const char* kJournalPragma = "PRAGMA journal_mode=DELETE";
        constexpr const char* kJournalMode = "delete";
#else
        constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
        constexpr const char* kJournalMode = "wal";
#endif
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db, 1);
        Statement mode;
        if (sqlite3_prepare_v2(db, kJournalPragma, -1, &mode.stmt, nullptr) != SQLITE_OK ||
            sqlite3_step(mode.stmt) != SQLITE_ROW) {
            lastError = sqlite3_errcode(db) & 0xff;
            if (!quiet) Log::Error(Cat("Preference database ", file.string(), " cannot be read: ", sqlite3_errmsg(db)));
            return false;
        }
        std::string got = reinterpret_cast<const char*>(sqlite3_column_text(mode.stmt, 0));
        if (got != kJournalMode)
            Log::Warning(Cat("Preference database ", file.string(), " runs in journal mode ", got));
        if (!Exec("PRAGMA synchronous=FULL") || !Exec(kSchema)) return false;
        Exec(Cat("PRAGMA user_version=", kSchemaVersion).c_str());
        for (int t = 0; t < 2; ++t) {
            std::string name = TableName(static_cast<Table>(t));
            get[t] = Prepare("SELECT value FROM " + name + " WHERE name=?1");
            put[t] = Prepare("INSERT INTO " + name +
                             "(name, value) VALUES(?1, ?2) "
                             "ON CONFLICT(name) DO UPDATE SET value=excluded.value");
            if (!get[t] || !put[t]) return false;
        }
        return true;
    }

    void CloseHandle() {
        for (int t = 0; t < 2; ++t) {
            sqlite3_finalize(get[t]);
            sqlite3_finalize(put[t]);
            get[t] = put[t] = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    bool OpenFile() {
        lastError = SQLITE_OK;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            if (!quiet)
                Log::Error(Cat("Cannot open preference database ", file.string(), ": ",
                               db ? sqlite3_errmsg(db) : "out of memory"));
            CloseHandle();
            return false;
        }
        if (Configure()) return true;
        CloseHandle();
        return false;
    }

    // Reads the file as it lies, without its log or shared-memory files (which a full disk may
    // not let us create): enough to show the stored progress while writes cannot be made.
    bool OpenFileForReading() {
        std::string uri = "file:" + file.string() + "?mode=ro&immutable=1";
        int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(uri.c_str(), &db, flags, nullptr) == SQLITE_OK) {
            bool ok = true;
            for (int t = 0; t < 2 && ok; ++t) {
                std::string name = TableName(static_cast<Table>(t));
                get[t] = Prepare("SELECT value FROM " + name + " WHERE name=?1");
                ok = get[t] != nullptr;
            }
            if (ok) return true;
        }
        CloseHandle();
        return false;
    }

    bool Write(Table table, std::string_view name, const Value& value) {
        sqlite3_stmt* s = put[static_cast<int>(table)];
        if (!s) return false;
        FaultPoint();
        BindName(s, 1, table, name);
        if (value.isInt) sqlite3_bind_int64(s, 2, value.number);
        else {
            // A null pointer would bind SQL NULL; an empty value must stay an empty value.
            static const char kEmpty[1] = {0};
            const char* p = value.bytes.empty() ? kEmpty : reinterpret_cast<const char*>(value.bytes.data());
            int n = static_cast<int>(value.bytes.size());
            if (table == Table::Plain) sqlite3_bind_text(s, 2, p, n, SQLITE_TRANSIENT);
            else sqlite3_bind_blob(s, 2, p, n, SQLITE_TRANSIENT);
        }
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE) return true;
        Log::Once(LogLevel::Error, "prefs-write-failed",
                  Cat("Preference write to ", file.string(), " failed: ", sqlite3_errstr(rc),
                      "; changes are kept in memory and written when the disk takes them"));
        return false;
    }

    // Every waiting change in one transaction, so a retry never leaves half of them written.
    bool FlushPending() {
        if (pending.empty()) return true;
        if (txBegun) return false;  // written with the open transaction's commit, or after it
        if (mode != Mode::ReadWrite || !Exec("BEGIN IMMEDIATE")) return false;
        for (const auto& [id, value] : pending)
            if (!Write(static_cast<Table>(id.first), id.second, value)) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        if (!Commit()) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        Log::Info(Cat("Saved ", pending.size(), " change(s) that could not be written before"));
        pending.clear();
        return true;
    }

    bool Commit() {
        FaultPoint();
        return Exec("COMMIT");
    }

    // A write inside the open transaction: BEGIN at its first one, so a scope that changes
    // nothing costs nothing. A failed write rolls the database back and marks the transaction
    // failed; its changes stay in `txValues` and go to `pending` together at its end.
    bool TxWrite(Table table, std::string_view name, const Value* value) {
        txValues[{static_cast<int>(table), std::string(name)}] = value ? std::optional<Value>(*value) : std::nullopt;
        if (txFailed || mode != Mode::ReadWrite) {
            txFailed = true;
            return false;
        }
        if (!txBegun) {
            FlushPending();  // older refused changes first, in their own transaction
            if (!Exec("BEGIN IMMEDIATE")) {
                txFailed = true;
                return false;
            }
            txBegun = true;
        }
        if (value ? Write(table, name, *value) : Delete(table, name)) return true;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        txBegun = false;
        txFailed = true;
        return false;
    }

    bool Delete(Table table, std::string_view name) {
        Statement s;
        std::string sql = Cat("DELETE FROM ", TableName(table), " WHERE name=?1");
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) return false;
        BindName(s.stmt, 1, table, name);
        FaultPoint();
        int rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE) return true;
        Log::Error(Cat("Preference delete in ", file.string(), " failed: ", sqlite3_errstr(rc)));
        return false;
    }

    // The end of the outermost transaction scope.
    bool EndTransaction(bool commit) {
        bool ok = true;
        if (commit && !txDoomed) {
            if (txBegun && !Commit()) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                txFailed = true;
            }
            if (txFailed) {
                ok = false;
                int kept = 0;
                for (auto& [id, value] : txValues)
                    if (value) {
                        pending[id] = std::move(*value);
                        ++kept;
                    }
                Log::Once(LogLevel::Error, "prefs-tx-failed",
                          Cat("A change of ", kept, " saved value(s) could not be written; it is kept in memory and ",
                              "written as one when the disk takes it"));
            }
        } else {
            if (txBegun) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (!txValues.empty())
                Log::Warning(
                    Cat("A change of ", txValues.size(), " saved value(s) was abandoned; nothing of it is stored"));
            ok = false;
        }
        txBegun = txDoomed = txFailed = false;
        txValues.clear();
        return ok;
    }

    // After a write failed: open for writing again if we were reading only (space came back).
    bool Reopen() {
        if (mode == Mode::ReadWrite) return true;
        CloseHandle();
        quiet = true;
        const bool opened = OpenFile();
        quiet = false;
        if (opened) {
            mode = Mode::ReadWrite;
            return true;
        }
        std::error_code ec;
        if (fs::exists(file, ec)) OpenFileForReading();
        return false;
    }

    // A file that is not a database is moved aside with its log, never deleted, and a fresh
    // database takes its place so that the game can go on saving.
    bool SetAsideAndRecreate() {
        std::string stamp = Cat(".damaged", static_cast<long long>(std::time(nullptr)));
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::path from = file;
            from += suffix;
            fs::path to = file;
            to += stamp;
            to += suffix;
            std::error_code ec;
            if (fs::exists(from, ec)) fs::rename(from, to, ec);
        }
        Log::Error(Cat("Preference database ", file.string(), " is damaged; kept as ", file.string(), stamp,
                       " and a new one was started"));
        return OpenFile();
    }
};

PrefsDatabase& PrefsDatabase::Shared() { return Context::Current().Get<PrefsDatabase>(); }

PrefsDatabase::PrefsDatabase() : impl_(std::make_unique<Impl>()) {}

PrefsDatabase::~PrefsDatabase() { Close(); }

bool PrefsDatabase::Open(const fs::path& dir) {
    std::lock_guard lock(impl_->mutex);
    Close();
    ++impl_->generation;
    std::error_code ec;
    fs::create_directories(dir, ec);
    impl_->file = dir / kFileName;
    // A link at the database's name or its log's is somebody else's file: neither read nor
    // written through (SQLite is told not to follow one planted after this look either).
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path named = impl_->file.string() + suffix;
        if (!fs::is_symlink(named, ec)) continue;
        impl_->mode = Impl::Mode::Unreadable;
        Log::Error(Cat("Preference database file ", named.string(),
                       " is a link: it is not followed (what it points to is left untouched) and nothing is saved "
                       "this run; remove the link to save progress again"));
        return false;
    }
    const bool existed = fs::exists(impl_->file, ec);
    bool ok = impl_->OpenFile();
    // Only a file that is not a database is replaced; a locked or unreadable one is left as it
    // is (the player's progress must not be moved because of a permission problem).
    if (!ok && (impl_->lastError == SQLITE_NOTADB || impl_->lastError == SQLITE_CORRUPT))
        ok = impl_->SetAsideAndRecreate();
    if (ok) {
        impl_->mode = Impl::Mode::ReadWrite;
        return true;
    }
    if (existed && impl_->OpenFileForReading()) {
        impl_->mode = Impl::Mode::ReadOnly;
        Log::Error(Cat("Preference database ", impl_->file.string(),
                       " cannot be written now: the stored progress is read, and changes are kept in memory "
                       "until the disk takes them"));
        return true;
    }
    impl_->mode = existed ? Impl::Mode::Unreadable : Impl::Mode::ReadOnly;
    if (existed)
        Log::Error(Cat("Preference database ", impl_->file.string(),
                       " cannot be read: it is left as it is and nothing is saved this run"));
    return false;
}

bool PrefsDatabase::EnsureOpen() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->db) return true;
    if (!impl_->file.empty()) return false;  // an open failed before; do not retry every call
    return Open(AppFolders::DataDir());
}

void PrefsDatabase::Close() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->txDepth > 0) {
        Log::Error("The preference database was closed inside a transaction; its changes are dropped");
        impl_->EndTransaction(false);
        impl_->txDepth = 0;
    }
    if (!impl_->pending.empty()) impl_->Reopen() && impl_->FlushPending();
    if (!impl_->pending.empty())
        Log::Error(Cat(impl_->pending.size(), " change(s) to the saved progress could not be written"));
    impl_->CloseHandle();
    impl_->file.clear();
    impl_->key.reset();
    impl_->keyLoaded = false;
    impl_->mode = Impl::Mode::Closed;
    impl_->pending.clear();
    impl_->keptAside.clear();
    impl_->damagedRows = false;
    ++impl_->generation;
}

bool PrefsDatabase::IsOpen() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->db != nullptr;
}

fs::path PrefsDatabase::File() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->file;
}

const PrefsKey* PrefsDatabase::Key() {
    std::lock_guard lock(impl_->mutex);
    if (!EnsureOpen()) return nullptr;
    if (!impl_->keyLoaded) {
        impl_->keyLoaded = true;
        bool unreadable = false;
        impl_->key = PrefsKey::Load(impl_->file.parent_path(), &unreadable);
        if (unreadable) impl_->mode = Impl::Mode::Unreadable;
    }
    return impl_->key ? &*impl_->key : nullptr;
}

bool PrefsDatabase::Put(Table table, std::string_view name, const Value& value) {
    std::lock_guard lock(impl_->mutex);
    EnsureOpen();
    if (impl_->file.empty()) return false;
    Key();  // an unreadable key file stops writes to both tables, not only the secure one
    if (impl_->mode == Impl::Mode::Unreadable) {
        Log::Once(LogLevel::Error, "prefs-unreadable", "The saved game cannot be read: changes are not saved this run");
        return false;
    }
    if (impl_->txDepth > 0) return impl_->TxWrite(table, name, &value);
    if (impl_->mode == Impl::Mode::ReadWrite && impl_->FlushPending() && impl_->Write(table, name, value)) return true;
    impl_->pending[{static_cast<int>(table), std::string(name)}] = value;
    return false;
}

std::optional<PrefsDatabase::Value> PrefsDatabase::Get(Table table, std::string_view name) {
    std::lock_guard lock(impl_->mutex);
    // A change of the open transaction, or one not written yet, is what the game last said:
    // reads stay consistent with it.
    if (auto it = impl_->txValues.find({static_cast<int>(table), std::string(name)}); it != impl_->txValues.end())
        return it->second;
    if (auto it = impl_->pending.find({static_cast<int>(table), std::string(name)}); it != impl_->pending.end())
        return it->second;
    if (!EnsureOpen()) return std::nullopt;
    sqlite3_stmt* s = impl_->get[static_cast<int>(table)];
    BindName(s, 1, table, name);
    std::optional<Value> out;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) out = ReadValue(s, 0);
    else if (rc != SQLITE_DONE)
        Log::Error(Cat("Preference read from ", impl_->file.string(), " failed: ", sqlite3_errstr(rc)));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

bool PrefsDatabase::Remove(Table table, std::string_view name) {
    std::lock_guard lock(impl_->mutex);
    impl_->pending.erase({static_cast<int>(table), std::string(name)});
    if (!EnsureOpen()) return false;
    if (impl_->txDepth > 0) return impl_->TxWrite(table, name, nullptr);
    return impl_->mode == Impl::Mode::ReadWrite && impl_->Delete(table, name);
}

std::vector<std::pair<PrefsDatabase::Blob, PrefsDatabase::Value>> PrefsDatabase::Rows(Table table) {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::pair<Blob, Value>> rows;
    if (!EnsureOpen()) return rows;
    Statement s;
    std::string sql = Cat("SELECT name, value FROM ", TableName(table), " ORDER BY name");
    if (sqlite3_prepare_v2(impl_->db, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(s.stmt) == SQLITE_ROW) rows.emplace_back(ReadBlob(s.stmt, 0), ReadValue(s.stmt, 1));
    return rows;
}

void PrefsDatabase::KeepDamaged(Table table, std::string_view name) {
    std::lock_guard lock(impl_->mutex);
    impl_->damagedRows = true;
    if (!impl_->keptAside.insert({static_cast<int>(table), std::string(name)}).second) return;
    auto row = Get(table, name);
    if (!row) return;
    std::string aside = Cat(name, ".damaged", static_cast<long long>(std::time(nullptr)));
    if (Put(table, aside, *row) || impl_->pending.count({static_cast<int>(table), aside}))
        Log::Warning("A saved value that could not be read was kept aside; the game goes on with its default");
}

void PrefsDatabase::ReportDamaged() {
    std::lock_guard lock(impl_->mutex);
    impl_->damagedRows = true;
}

bool PrefsDatabase::RetryPending() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->pending.empty()) return true;
    if (impl_->txDepth > 0) return false;  // after the open transaction
    if (impl_->mode == Impl::Mode::Unreadable || impl_->file.empty()) return false;
    return impl_->Reopen() && impl_->FlushPending();
}

unsigned PrefsDatabase::generation() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->generation;
}

PrefsDatabase::Transaction::Transaction() : Transaction(Shared()) {}

// The lock is held from here to End, so no other thread's write lands inside this transaction.
PrefsDatabase::Transaction::Transaction(PrefsDatabase& db) : db_(db) {
    db_.impl_->mutex.lock();
    db_.EnsureOpen();  // a first open inside would close the transaction it is part of
    ++db_.impl_->txDepth;
}

PrefsDatabase::Transaction::~Transaction() {
    if (!ended_) End(false);
}

bool PrefsDatabase::Transaction::Commit() { return ended_ ? false : End(true); }

bool PrefsDatabase::Transaction::End(bool commit) {
    ended_ = true;
    Impl& impl = *db_.impl_;
    bool ok = true;
    if (impl.txDepth <= 0) {
        ok = false;  // the database was closed inside the scope; Close dropped its changes
    } else if (--impl.txDepth > 0) {
        if (!commit) impl.txDoomed = true;  // an inner scope joins the outer one's fate
    } else {
        ok = impl.EndTransaction(commit);
    }
    impl.mutex.unlock();
    return ok;
}

PrefsDatabase::Health PrefsDatabase::health() const {
    std::lock_guard lock(impl_->mutex);
    Health h;
    h.unreadable = impl_->mode == Impl::Mode::Unreadable;
    h.damagedRows = impl_->damagedRows;
    h.pendingWrites = static_cast<int>(impl_->pending.size());
    return h;
}

}  // namespace eng
