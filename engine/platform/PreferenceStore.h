#pragma once
// The engine's key-value preference store: int, float and string values by key, kept in an
// SQLite database. Changes collect in memory and save() writes them in one transaction,
// synced to disk, so a killed process leaves either the previous or the new values, never a
// mixture. A damaged database file is moved aside (kept, never deleted) and the store
// starts empty. Thread-safe.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class PreferenceStore {
public:
    // The application's store, "preferences.db" in the persistent data folder, opened on
    // first use.
    static PreferenceStore& instance();
    // Saves and closes the shared store; the next instance() opens it again, in the
    // persistent data folder of that moment.
    static void closeInstance();

    // Opens (or creates) the store in `file`. Failures are logged; the store then keeps its
    // values in memory only and save() returns false.
    explicit PreferenceStore(std::filesystem::path file);
    // Saves what is not saved yet.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void setInt(const std::string& key, int value);
    // NaN cannot be stored: it is refused with a warning.
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // A missing key, or a key holding another kind of value, gives `fallback`.
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes every change since the last save in one atomic commit. False (and an error in
    // the log) when the changes could not be written; they stay pending for the next save.
    bool save();

    const std::filesystem::path& file() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
