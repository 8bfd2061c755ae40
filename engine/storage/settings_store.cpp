#include "engine/storage/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>
#include <vector>
#include <strings.h>

#include "engine/base/log.h"
#include "engine/base/number_text.h"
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

constexpr char DAMAGED_SUFFIX[] = ".broken-";
// Damaged files kept for a look later; older ones are removed.
constexpr int KEPT_DAMAGED_FILES = 5;

// The numbers N of the kept "<file>.broken-N" beside `path`, in ascending order.
std::vector<long> keptDamagedNumbers(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + DAMAGED_SUFFIX;
    std::vector<long> numbers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        long number = 0;
        const char* digits = name.c_str() + prefix.size();
        const char* end = name.c_str() + name.size();
        const auto read = std::from_chars(digits, end, number);
        if (read.ec == std::errc() && read.ptr == end && number > 0) numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Moves the damaged file and its write-ahead log aside under the next free number, and drops
// the oldest kept files beyond the limit. The log's index belongs to the damaged file and goes:
// left under the live name it would be read with the fresh store. Returns the new name.
std::string keepDamagedFile(const std::string& path) {
    std::vector<long> kept = keptDamagedNumbers(path);
    const std::string damaged = path + DAMAGED_SUFFIX + std::to_string(kept.empty() ? 1 : kept.back() + 1);
    std::rename(path.c_str(), damaged.c_str());
    std::rename((path + "-wal").c_str(), (damaged + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    const size_t keepOlder = KEPT_DAMAGED_FILES - 1;
    for (size_t i = 0; i + keepOlder < kept.size(); ++i) {
        const std::string old = path + DAMAGED_SUFFIX + std::to_string(kept[i]);
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((old + suffix).c_str());
    }
    return damaged;
}

// A path as an SQLite file name URI, so that options can follow it.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

bool hasWriteAheadLog(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path + "-wal", error);
    return !error && size > 0;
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
    const std::from_chars_result read = readNumber(begin, end, value);
    if (read.ptr == begin) return std::nullopt;
    return value;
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
    const OpenResult result = open(path);
    if (result == OpenResult::Damaged) {
        condition_ = salvage(path);
    } else if (result == OpenResult::Failed) {
        condition_ = openForReading(path) ? Condition::ReadOnly : Condition::Unavailable;
        if (condition_ == Condition::ReadOnly) {
            log("SettingsStore: %s cannot be written; saved values load but changes are not kept", path.c_str());
        } else {
            log("SettingsStore: cannot open %s; settings will not be kept", path.c_str());
        }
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
    // A write-protected file opens for reading only; it is read as one below.
    if (sqlite3_db_readonly(db_, "main") == 1) {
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
        prepareRead() &&
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1,
                           &upsert_, nullptr) == SQLITE_OK;
    if (prepared) return OpenResult::Ok;
    if (code == SQLITE_OK) code = sqlite3_extended_errcode(db_);
    close();
    // Only a file that is not a database, or whose pages fail the check, is damaged; anything
    // else (no permission, a full disk) is not the file's fault and it is left where it is.
    return isDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
}

bool SettingsStore::prepareRead() {
    return sqlite3_prepare_v2(db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &select_, nullptr) ==
           SQLITE_OK;
}

// Reading a file in write-ahead-log mode needs its shared-memory index, which a read-only
// folder cannot hold when no writer left one behind. Without a log there is nothing the index
// would add, and the file is read as it stands.
bool SettingsStore::openForReading(const std::string& path) {
    std::vector<std::string> names = {fileUri(path) + "?mode=ro"};
    if (!hasWriteAheadLog(path)) names.push_back(fileUri(path) + "?mode=ro&immutable=1");
    for (const std::string& name : names) {
        if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            prepareRead()) {
            sqlite3_busy_timeout(db_, 2000);
            return true;
        }
        close();
    }
    return false;
}

// The damaged file is kept aside; every row of it that can be read goes into a fresh store.
SettingsStore::Condition SettingsStore::salvage(const std::string& path) {
    const std::string damaged = keepDamagedFile(path);
    if (open(path) != OpenResult::Ok) {
        log("SettingsStore: %s is damaged (kept as %s) and no fresh store can be made; settings will not be kept",
            path.c_str(), damaged.c_str());
        return Condition::Unavailable;
    }
    const size_t rows = copyReadableRows(damaged);
    log("SettingsStore: %s is damaged; kept as %s, %zu readable rows carried into a fresh store", path.c_str(),
        damaged.c_str(), rows);
    return rows > 0 ? Condition::Repaired : Condition::Unrepairable;
}

// First the table in its own order, as far as its pages read; then, through the key index,
// each row that scan did not reach (rows past a damaged table page). One commit.
size_t SettingsStore::copyReadableRows(const std::string& damagedPath) {
    sqlite3* damaged = nullptr;
    if (sqlite3_open_v2(damagedPath.c_str(), &damaged, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(damaged);
        return 0;
    }
    std::set<sqlite3_int64> copied;
    const auto copyFrom = [&](sqlite3_stmt* rows) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const sqlite3_int64 rowid = sqlite3_column_int64(rows, 0);
            if (!copied.count(rowid) && copyRow(rows)) copied.insert(rowid);
        }
    };
    execute(db_, "BEGIN");
    sqlite3_stmt* table = nullptr;
    if (sqlite3_prepare_v2(damaged, "SELECT rowid, key, type, value FROM settings NOT INDEXED ORDER BY rowid", -1,
                           &table, nullptr) == SQLITE_OK) {
        copyFrom(table);
    }
    sqlite3_finalize(table);
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(damaged, "SELECT rowid FROM settings INDEXED BY sqlite_autoindex_settings_1", -1, &keys,
                           nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(damaged, "SELECT rowid, key, type, value FROM settings WHERE rowid = ?1", -1, &row,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(keys) == SQLITE_ROW) {
            const sqlite3_int64 rowid = sqlite3_column_int64(keys, 0);
            if (copied.count(rowid)) continue;
            sqlite3_bind_int64(row, 1, rowid);
            copyFrom(row);
            sqlite3_reset(row);
        }
    }
    sqlite3_finalize(keys);
    sqlite3_finalize(row);
    sqlite3_close(damaged);
    if (!execute(db_, "COMMIT")) {
        log("SettingsStore: the salvaged rows could not be committed: %s", sqlite3_errmsg(db_));
        rollBack();
        return 0;
    }
    return copied.size();
}

// A row of the damaged file (rowid, key, type, value), copied with its value's own type; false
// for a row whose key or type did not survive.
bool SettingsStore::copyRow(sqlite3_stmt* row) {
    const int type = sqlite3_column_int(row, 2);
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT || sqlite3_column_type(row, 2) != SQLITE_INTEGER ||
        type < static_cast<int>(ValueType::Bool) || type > static_cast<int>(ValueType::String)) {
        return false;
    }
    sqlite3_bind_value(upsert_, 1, sqlite3_column_value(row, 1));
    sqlite3_bind_int(upsert_, 2, type);
    sqlite3_bind_value(upsert_, 3, sqlite3_column_value(row, 3));
    const bool written = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return written;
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
        case ValueType::Float: return shortestNumberText(static_cast<float>(entry->real));
        case ValueType::Double: return shortestNumberText(entry->real);
        case ValueType::String: break;
    }
    return entry->text;
}

bool SettingsStore::beginWrite(const std::string& key, ValueType type) {
    if (!isWritable()) {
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
        // A store that cannot be written said so once when it was opened.
        if (isWritable()) log("SettingsStore: a write failed; nothing since the last commit is kept");
    } else if (execute(db_, "COMMIT")) {
        committed = true;
    } else {
        log("SettingsStore: commit failed: %s", sqlite3_errmsg(db_));
    }
    if (!committed) rollBack();
    inTransaction_ = false;
    if (committed) FileUtils::getInstance()->persistWrites();
    if (commitListener) commitListener(committed);
    return committed;
}

// SQLite may already have rolled back on its own (after an I/O error); it knows which.
void SettingsStore::rollBack() {
    if (db_ && sqlite3_get_autocommit(db_) == 0) execute(db_, "ROLLBACK");
}

}  // namespace engine
