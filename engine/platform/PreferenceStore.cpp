/*
 * Keeps all preferences in a map in memory and mirrors them to an SQLite table. Opening loads the
 * whole table; getters then read only the map, and setters change the map and note the key, so
 * nothing reaches the disk until save() or the destructor writes the noted changes in one
 * transaction. A damaged database is moved aside and replaced, and if no database can be opened
 * the store goes on working from memory. One mutex per store guards the map, the notes and the
 * connection.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <variant>

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

// Extended codes carry the primary code in their low byte, so masking catches the variants too:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A name next to `file` that no earlier damaged copy uses.
fs::path asideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path candidate = file.string() + ".damaged-" + stamp;
    // Two copies made within the same second get the same stamp; the second one then ends in "-1",
    // the next in "-2".
    for (int i = 1; fs::exists(candidate); ++i)
        candidate = file.string() + ".damaged-" + stamp + "-" + std::to_string(i);
    return candidate;
}

// Thrown inside this file only, to leave a multi-step SQLite operation; never escapes it.
struct SqliteFailure {
    int code;
    std::string message;
};

} // namespace

// Only get and set lock the mutex themselves. The other methods expect the caller to hold it, or
// to be the constructor, and must not lock again because std::mutex is not recursive.
struct PreferenceStore::Impl {
    fs::path file;
    mutable std::mutex mutex;
    // Null means the store is working from memory only; save() then fails if there is anything to
    // write.
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    std::set<std::string> changedKeys; // keys whose value (or absence) is not on disk yet
    // The table must be emptied before the changed keys are written.
    bool clearPending = false;

    ~Impl() { close(); }

    // Accepts the three non-error codes, so it serves prepare, step and exec alike. Without a
    // connection there is no message to fetch, and the generic text for the code is used.
    void check(int code, const char* what) const {
        if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
            throw SqliteFailure{code, std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code))};
    }

    void exec(const char* sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql); }

    // Also needed after a failed open, since SQLite usually hands out a handle even then. Calling
    // it twice does no harm.
    void close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Opens the database and loads every value; throws SqliteFailure.
    void openAndLoad() {
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        check(code, "open");
        // Waits up to five seconds for a lock held by another connection before reporting busy.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_extended_result_codes(db, 1);
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode, FULL syncs the log at each commit, so a saved change survives a power loss.
        exec("PRAGMA synchronous=FULL");
        // The value column has no declared type, so SQLite keeps each value as the integer, real
        // or text it was bound as. Loading relies on this to restore the right type: a float 1.0
        // comes back as a float, not an int.
        exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");

        sqlite3_stmt* stmt = nullptr;
        check(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr), "quick_check");
        std::string verdict;
        int step = sqlite3_step(stmt);
        if (step == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Finalized before the check, because the check may throw and would leave the statement
        // open.
        sqlite3_finalize(stmt);
        check(step, "quick_check");
        // Damage found by the scan arrives as ordinary result text, not as an error code, so it is
        // turned into one here to take the same path as damage that SQLite reports itself.
        if (verdict != "ok") throw SqliteFailure{SQLITE_CORRUPT, "quick_check: " + verdict};

        check(sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &stmt, nullptr), "load");
        // Filled separately and moved into `values` only after the last row, so a failure halfway
        // leaves the values in memory untouched.
        std::map<std::string, Value> loaded;
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
            // The explicit byte count keeps keys that contain a zero byte whole.
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
            switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: loaded[key] = static_cast<int>(sqlite3_column_int64(stmt, 1)); break;
            case SQLITE_FLOAT: loaded[key] = static_cast<float>(sqlite3_column_double(stmt, 1)); break;
            case SQLITE_TEXT:
                loaded[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                          static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
                break;
            default: Log::warning("PreferenceStore: ignoring the value of \"" + key + "\" in " + file.string() +
                                  ": not an int, float or string");
            }
        }
        sqlite3_finalize(stmt);
        check(step, "load");
        values = std::move(loaded);
    }

    // Moves the damaged database (and its journal files) aside and starts an empty one.
    void quarantine(const std::string& reason) {
        // The connection has to be released before its files are renamed.
        close();
        fs::path aside = asideName(file);
        std::error_code ec;
        fs::rename(file, aside, ec);
        if (ec) {
            Log::error("PreferenceStore: the store " + file.string() + " is damaged (" + reason +
                       ") and could not be moved aside: " + ec.message() + "; keeping values in memory only");
            return;
        }
        // SQLite finds these files by the database's name plus a suffix. Left behind, they would
        // be taken for the new database's own; moved under the same suffixes, they stay matched to
        // the damaged copy.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            fs::path companion = file.string() + suffix;
            std::error_code ignored;
            if (fs::exists(companion, ignored)) fs::rename(companion, aside.string() + suffix, ignored);
        }
        Log::error("PreferenceStore: the store " + file.string() + " is damaged (" + reason + "); moved it to " +
                   aside.string() + " and starting empty");
        try {
            // On success this replaces `values` with the new, empty table's content, so a caller
            // that still needs the old values must copy them first.
            openAndLoad();
        } catch (const SqliteFailure& failure) {
            Log::error("PreferenceStore: could not create a new store " + file.string() + ": " + failure.message);
            close();
        }
    }

    void open() {
        std::error_code ec;
        // An error here is not examined, since opening the database then fails and reports it.
        fs::create_directories(file.parent_path(), ec);
        try {
            openAndLoad();
        } catch (const SqliteFailure& failure) {
            if (isDamage(failure.code)) {
                quarantine(failure.message);
            } else {
                Log::error("PreferenceStore: could not open " + file.string() + ": " + failure.message +
                           "; keeping values in memory only");
                close();
            }
        }
    }

    void writeChanges() {
        // Takes the write lock at the start, so a competing writer is met here, before any change
        // and outside the block that rolls back.
        exec("BEGIN IMMEDIATE");
        try {
            // Runs before the key loop, so values set after deleteAll() survive the clearing.
            if (clearPending) exec("DELETE FROM preferences");
            sqlite3_stmt* upsert = nullptr;
            sqlite3_stmt* remove = nullptr;
            check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)", -1,
                                     &upsert, nullptr),
                  "prepare insert");
            // The guards finalize the statements when the try block is left, which on an exception
            // happens before the rollback.
            std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> upsertGuard(upsert, sqlite3_finalize);
            check(sqlite3_prepare_v2(db, "DELETE FROM preferences WHERE key = ?1", -1, &remove, nullptr),
                  "prepare delete");
            std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> removeGuard(remove, sqlite3_finalize);
            for (const std::string& key : changedKeys) {
                auto found = values.find(key);
                // A changed key that is no longer in the map was deleted. Deleting a row that was
                // never saved affects nothing, so a key set and removed between two saves needs no
                // special case.
                sqlite3_stmt* stmt = found == values.end() ? remove : upsert;
                // A statement that has been stepped must be reset before SQLite accepts new
                // bindings.
                sqlite3_reset(stmt);
                sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                if (found != values.end()) {
                    const Value& value = found->second;
                    // Int and float are bound differently to keep their types apart on disk.
                    // Widening a float to double is exact, so it reads back unchanged.
                    if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(stmt, 2, *i);
                    else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 2, *f);
                    else {
                        const auto& s = std::get<std::string>(value);
                        sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
                    }
                }
                check(sqlite3_step(stmt), "write");
            }
            exec("COMMIT");
        } catch (const SqliteFailure&) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // The notes of what changed are dropped only after a commit. After a failure they remain, and
    // the next call tries the same changes again.
    bool save() {
        if (changedKeys.empty() && !clearPending) return true;
        if (!db) {
            Log::error("PreferenceStore: cannot save, the store " + file.string() + " is not open");
            return false;
        }
        try {
            writeChanges();
        } catch (const SqliteFailure& failure) {
            if (!isDamage(failure.code)) {
                Log::error("PreferenceStore: saving " + file.string() + " failed: " + failure.message);
                return false;
            }
            // Every value is in memory: write them all into a fresh store.
            auto kept = values;
            quarantine(failure.message);
            // No new store could be opened, and in that case the map was not overwritten, so there
            // is nothing to restore.
            if (!db) return false;
            values = std::move(kept);
            // Together with marking every key, this makes the table match the map exactly. If the
            // second attempt fails as well, the marks stay and a later save still writes
            // everything.
            clearPending = true;
            for (const auto& [key, value] : values) changedKeys.insert(key);
            try {
                writeChanges();
            } catch (const SqliteFailure& again) {
                Log::error("PreferenceStore: saving " + file.string() + " failed: " + again.message);
                return false;
            }
        }
        changedKeys.clear();
        clearPending = false;
        return true;
    }

    template <typename T>
    T get(const std::string& key, const T& fallback) const {
        std::lock_guard lock(mutex);
        auto found = values.find(key);
        if (found == values.end()) return fallback;
        // The type must match exactly, with no conversion: after setInt("x", 5), getFloat("x",
        // 1.5f) returns 1.5.
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    void set(const std::string& key, Value value) {
        std::lock_guard lock(mutex);
        values[key] = std::move(value);
        changedKeys.insert(key);
    }
};

namespace {

std::mutex instanceMutex;
std::unique_ptr<PreferenceStore> sharedStore;

} // namespace

PreferenceStore& PreferenceStore::instance() {
    std::lock_guard lock(instanceMutex);
    // If finding the folder throws, for example because no identity was set, the pointer stays
    // null and a later call tries again.
    if (!sharedStore) sharedStore = std::make_unique<PreferenceStore>(Paths::persistentData() / "preferences.db");
    return *sharedStore;
}

// Destroying the store saves it, and references from earlier instance() calls become invalid. A
// later instance() call opens the file afresh.
void PreferenceStore::closeInstance() {
    std::lock_guard lock(instanceMutex);
    sharedStore.reset();
}

PreferenceStore::PreferenceStore(fs::path file) : _impl(std::make_unique<Impl>()) {
    _impl->file = std::move(file);
    _impl->open();
}

// The lock is released at the end of the body, before the members, and the mutex with them, are
// destroyed.
PreferenceStore::~PreferenceStore() {
    std::lock_guard lock(_impl->mutex);
    _impl->save();
}

void PreferenceStore::setInt(const std::string& key, int value) { _impl->set(key, value); }

void PreferenceStore::setFloat(const std::string& key, float value) {
    // SQLite turns NaN into NULL, which the NOT NULL column would refuse, failing the whole
    // transaction.
    if (std::isnan(value)) {
        Log::warning("PreferenceStore: NaN cannot be stored, \"" + key + "\" is unchanged");
        return;
    }
    _impl->set(key, value);
}

void PreferenceStore::setString(const std::string& key, const std::string& value) { _impl->set(key, value); }

int PreferenceStore::getInt(const std::string& key, int fallback) const { return _impl->get(key, fallback); }

float PreferenceStore::getFloat(const std::string& key, float fallback) const { return _impl->get(key, fallback); }

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
    return _impl->get(key, fallback);
}

bool PreferenceStore::hasKey(const std::string& key) const {
    std::lock_guard lock(_impl->mutex);
    return _impl->values.count(key) != 0;
}

void PreferenceStore::deleteKey(const std::string& key) {
    std::lock_guard lock(_impl->mutex);
    // A key absent from the map is either not stored or already marked, so only a real removal is
    // noted.
    if (_impl->values.erase(key) != 0) _impl->changedKeys.insert(key);
}

void PreferenceStore::deleteAll() {
    std::lock_guard lock(_impl->mutex);
    _impl->values.clear();
    // Clearing the table covers the earlier changes; keys set from now on are noted anew and
    // written after it.
    _impl->changedKeys.clear();
    _impl->clearPending = true;
}

bool PreferenceStore::save() {
    std::lock_guard lock(_impl->mutex);
    return _impl->save();
}

// Needs no lock, as the path is set only in the constructor.
const fs::path& PreferenceStore::file() const { return _impl->file; }

} // namespace engine
