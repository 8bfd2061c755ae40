#pragma once
// Typed key-value settings that survive between runs. Backed by one SQLite file in the
// writable directory; every flush is a durable commit, so a flushed value survives a kill.
//
// Each entry keeps the type it was written with. A read with another type converts:
//   bool   from a number: not zero; from a text: "true"/"yes" or "false"/"no" (any case),
//          else a leading number as above, else the default
//   int    from bool: 0 or 1; from float/double: truncated toward zero and clamped to the
//          int range (NaN gives the default); from a text: its leading integer, else the default
//   float, double   from bool or int: the number; from a text: its leading number, else the default
//   string from bool: "true"/"false"; from a number: the shortest text that reads back the same
// Sets go into one open transaction; flush() commits it. A group of sets that must land
// together (one event's progress) goes between beginTransaction() and endTransaction(): a flush
// inside the group commits nothing, and the group's end commits all of it or, when one of its
// sets failed, none of it.
//
// A damaged file is salvaged: it is kept aside as "settings.sqlite.broken-N" (the last few are
// kept) and every row that can still be read goes into a fresh store. A file that cannot be
// written (a read-only file or folder) is opened for reading, so what was saved still loads;
// sets then fail and every commit reports that nothing was kept.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
public:
    static SettingsStore* getInstance();  // opens "settings.sqlite" in the writable directory
    // Closes the open file so the next getInstance() reopens it (tests and data-dir changes).
    // What was set since the last flush is committed first.
    static void reset();

    bool getBool(const std::string& key, bool defaultValue = false);
    int getInt(const std::string& key, int defaultValue = 0);
    float getFloat(const std::string& key, float defaultValue = 0.0f);
    double getDouble(const std::string& key, double defaultValue = 0.0);
    std::string getString(const std::string& key, const std::string& defaultValue = "");

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    // Makes every set since the last commit durable; false (logged) when they were not kept,
    // and then none of them is. Inside a transaction it commits nothing and answers whether
    // the transaction's sets have succeeded so far.
    bool flush();

    // Transactions nest: only the end of the outermost one commits, as flush() does.
    void beginTransaction();
    bool endTransaction();

    // How the file was found when it was opened.
    enum class Condition {
        Sound,
        Repaired,      // damaged; the rows that could be read went into a fresh store
        Unrepairable,  // damaged; no row could be read, the fresh store starts empty
        ReadOnly,      // cannot be written: values load, sets are not kept
        Unavailable,   // cannot be opened at all: every get gives its default
    };
    Condition getCondition() const { return condition_; }
    bool isWritable() const { return db_ != nullptr && upsert_ != nullptr; }

    // Told the outcome of every commit that had something to keep, including the failed ones.
    // Kept across reset(): whoever watches the saves watches whichever file is open.
    static void setCommitListener(std::function<void(bool committed)> listener);

    ~SettingsStore();

private:
    // Written into the file next to each value; the numbers must never change.
    enum class ValueType : int { Bool = 0, Int = 1, Float = 2, Double = 3, String = 4 };
    struct Entry {
        ValueType type = ValueType::String;
        int64_t integer = 0;
        double real = 0;
        std::string text;
    };
    enum class OpenResult { Ok, Damaged, Failed };

    explicit SettingsStore(const std::string& path);
    OpenResult open(const std::string& path);
    bool openForReading(const std::string& path);
    bool prepareRead();
    Condition salvage(const std::string& path);
    size_t copyReadableRows(const std::string& damagedPath);
    bool copyRow(sqlite3_stmt* row);
    void close();
    std::optional<Entry> read(const std::string& key);
    bool beginWrite(const std::string& key, ValueType type);
    void endWrite(const std::string& key);
    bool commit();
    void rollBack();
    void logFailure(const char* what, const std::string& key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool inTransaction_ = false;
    // A set since the last commit did not reach the file: the next commit keeps none of them.
    bool writeFailed_ = false;
    int transactionDepth_ = 0;
    Condition condition_ = Condition::Sound;
};

}  // namespace engine
