#include "engine/storage/settings_store.h"

#include <sqlite3.h>

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <strings.h>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace engine {
namespace {

std::unique_ptr<SettingsStore> instance;
std::function<void(bool)> commitListener;

bool execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// PRAGMA quick_check answers one row "ok" when the file is sound, else rows naming the damage.
// The result is an SQLite code, SQLITE_CORRUPT for any such row.
int quickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) return sqlite3_extended_errcode(db);
    code = sqlite3_step(check);
    if (code == SQLITE_ROW) {
        const bool sound = std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok" &&
                           sqlite3_step(check) == SQLITE_DONE;
        code = sound ? SQLITE_OK : SQLITE_CORRUPT;
    } else {
        code = sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(check);
    return code;
}

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void moveAside(const std::string& path) {
    const std::string broken = path + ".broken";
    // The write-ahead log and its index belong to the damaged file: a stale log left under
    // the live name would be replayed into the fresh store.
    std::remove((broken + "-wal").c_str());
    std::remove((broken + "-shm").c_str());
    std::rename(path.c_str(), broken.c_str());
    std::rename((path + "-wal").c_str(), (broken + "-wal").c_str());
    std::remove((path + "-shm").c_str());
}

int clampToInt(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::optional<int64_t> leadingInteger(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start) return std::nullopt;
    return value;
}

// Read as in the "C" locale whatever locale the process runs under (strtod would stop at the
// point of "0.5" under a decimal comma).
std::optional<double> leadingNumber(const std::string& text) {
    const char* begin = text.data();
    const char* const end = begin + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (begin != end && *begin == '+') ++begin;
    double value = 0;
    const std::from_chars_result read = std::from_chars(begin, end, value);
    if (read.ptr == begin) return std::nullopt;
    return value;
}

template <typename Number>
std::string shortestText(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    if (!instance) {
        instance.reset(new SettingsStore(FileUtils::getInstance()->getWritablePath() + "settings.sqlite"));
    }
    return instance.get();
}

void SettingsStore::reset() { instance.reset(); }

void SettingsStore::setCommitListener(std::function<void(bool committed)> listener) {
    commitListener = std::move(listener);
}

SettingsStore::SettingsStore(const std::string& path) {
    OpenResult result = open(path);
    if (result == OpenResult::Damaged) {
        log("SettingsStore: %s is damaged; moved aside to %s.broken and starting afresh", path.c_str(), path.c_str());
        moveAside(path);
        result = open(path);
    }
    if (result != OpenResult::Ok) {
        log("SettingsStore: cannot open %s; settings will not be kept", path.c_str());
    }
}

SettingsStore::~SettingsStore() {
    transactionDepth_ = 0;
    flush();
    close();
}

// Write-ahead log with synchronous=FULL: each commit appends to the log and syncs it once,
// which is durable against a kill and a power cut alike, and cheaper than the rollback
// journal's several syncs per commit. Saves happen one value at a time, so that cost counts.
SettingsStore::OpenResult SettingsStore::open(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        close();
        return OpenResult::Failed;
    }
    sqlite3_busy_timeout(db_, 2000);
    int code = SQLITE_OK;
    if (!execute(db_, "PRAGMA journal_mode=WAL") || !execute(db_, "PRAGMA synchronous=FULL")) {
        code = sqlite3_extended_errcode(db_);
    }
    if (code == SQLITE_OK) code = quickCheck(db_);
    const bool prepared =
        code == SQLITE_OK &&
        execute(db_, "CREATE TABLE IF NOT EXISTS settings ("
                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)") &&
        sqlite3_prepare_v2(db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &select_, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1,
                           &upsert_, nullptr) == SQLITE_OK;
    if (prepared) return OpenResult::Ok;
    if (code == SQLITE_OK) code = sqlite3_extended_errcode(db_);
    close();
    // Only a file that is not a database, or whose pages fail the check, is damaged; anything
    // else (no permission, a full disk) is not the file's fault and it is left where it is.
    return isDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
}

void SettingsStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
    select_ = nullptr;
    upsert_ = nullptr;
    db_ = nullptr;
    inTransaction_ = false;
}

void SettingsStore::logFailure(const char* what, const std::string& key) {
    log("SettingsStore: %s %s failed: %s", what, key.c_str(), sqlite3_errmsg(db_));
}

std::optional<SettingsStore::Entry> SettingsStore::read(const std::string& key) {
    if (!db_) return std::nullopt;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Entry> entry;
    const int step = sqlite3_step(select_);
    if (step == SQLITE_ROW) {
        entry.emplace();
        entry->type = static_cast<ValueType>(sqlite3_column_int(select_, 0));
        entry->integer = sqlite3_column_int64(select_, 1);
        entry->real = sqlite3_column_double(select_, 1);
        const unsigned char* text = sqlite3_column_text(select_, 1);
        if (text) entry->text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(select_, 1));
    } else if (step != SQLITE_DONE) {
        logFailure("read of", key);
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return entry;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
    const std::optional<Entry> entry = read(key);
    if (!entry) return defaultValue;
    switch (entry->type) {
        case ValueType::Bool:
        case ValueType::Int: return entry->integer != 0;
        case ValueType::Float:
        case ValueType::Double: return entry->real != 0.0;
        case ValueType::String: break;
    }
    for (const char* word : {"true", "yes"}) {
        if (strcasecmp(entry->text.c_str(), word) == 0) return true;
    }
    for (const char* word : {"false", "no"}) {
        if (strcasecmp(entry->text.c_str(), word) == 0) return false;
    }
    const std::optional<double> number = leadingNumber(entry->text);
    return number ? *number != 0.0 : defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
    const std::optional<Entry> entry = read(key);
    if (!entry) return defaultValue;
    switch (entry->type) {
        case ValueType::Bool:
        case ValueType::Int: return clampToInt(entry->integer);
        case ValueType::Float:
        case ValueType::Double:
            if (std::isnan(entry->real)) return defaultValue;
            if (entry->real >= static_cast<double>(std::numeric_limits<int>::max())) {
                return std::numeric_limits<int>::max();
            }
            if (entry->real <= static_cast<double>(std::numeric_limits<int>::min())) {
                return std::numeric_limits<int>::min();
            }
            return static_cast<int>(entry->real);
        case ValueType::String: break;
    }
    const std::optional<int64_t> number = leadingInteger(entry->text);
    return number ? clampToInt(*number) : defaultValue;
}

double SettingsStore::getDouble(const std::string& key, double defaultValue) {
    const std::optional<Entry> entry = read(key);
    if (!entry) return defaultValue;
    switch (entry->type) {
        case ValueType::Bool:
        case ValueType::Int: return static_cast<double>(entry->integer);
        case ValueType::Float:
        case ValueType::Double: return entry->real;
        case ValueType::String: break;
    }
    return leadingNumber(entry->text).value_or(defaultValue);
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) {
    return static_cast<float>(getDouble(key, defaultValue));
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) {
    const std::optional<Entry> entry = read(key);
    if (!entry) return defaultValue;
    switch (entry->type) {
        case ValueType::Bool: return entry->integer != 0 ? "true" : "false";
        case ValueType::Int: return std::to_string(entry->integer);
        case ValueType::Float: return shortestText(static_cast<float>(entry->real));
        case ValueType::Double: return shortestText(entry->real);
        case ValueType::String: break;
    }
    return entry->text;
}

bool SettingsStore::beginWrite(const std::string& key, ValueType type) {
    if (!db_) {
        writeFailed_ = true;
        return false;
    }
    if (!inTransaction_) {
        if (!execute(db_, "BEGIN")) {
            logFailure("begin for", key);
            writeFailed_ = true;
            return false;
        }
        inTransaction_ = true;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    return true;
}

void SettingsStore::endWrite(const std::string& key) {
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        logFailure("write of", key);
        writeFailed_ = true;
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void SettingsStore::setBool(const std::string& key, bool value) {
    if (!beginWrite(key, ValueType::Bool)) return;
    sqlite3_bind_int(upsert_, 3, value ? 1 : 0);
    endWrite(key);
}

void SettingsStore::setInt(const std::string& key, int value) {
    if (!beginWrite(key, ValueType::Int)) return;
    sqlite3_bind_int(upsert_, 3, value);
    endWrite(key);
}

void SettingsStore::setFloat(const std::string& key, float value) {
    if (!beginWrite(key, ValueType::Float)) return;
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
    endWrite(key);
}

void SettingsStore::setDouble(const std::string& key, double value) {
    if (!beginWrite(key, ValueType::Double)) return;
    sqlite3_bind_double(upsert_, 3, value);
    endWrite(key);
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    if (!beginWrite(key, ValueType::String)) return;
    sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    endWrite(key);
}

bool SettingsStore::flush() { return transactionDepth_ > 0 ? !writeFailed_ : commit(); }

void SettingsStore::beginTransaction() { ++transactionDepth_; }

bool SettingsStore::endTransaction() {
    if (transactionDepth_ > 0) --transactionDepth_;
    return flush();
}

// All or nothing: a group with a failed set is rolled back rather than committed in part.
bool SettingsStore::commit() {
    const bool failed = writeFailed_;
    writeFailed_ = false;
    if (!failed && !inTransaction_) return true;
    bool committed = false;
    if (failed) {
        log("SettingsStore: a write failed; nothing since the last commit is kept");
    } else if (execute(db_, "COMMIT")) {
        committed = true;
    } else {
        log("SettingsStore: commit failed: %s", sqlite3_errmsg(db_));
    }
    if (!committed) rollBack();
    inTransaction_ = false;
    if (commitListener) commitListener(committed);
    return committed;
}

// SQLite may already have rolled back on its own (after an I/O error); it knows which.
void SettingsStore::rollBack() {
    if (db_ && sqlite3_get_autocommit(db_) == 0) execute(db_, "ROLLBACK");
}

}  // namespace engine
