#pragma once
// Typed key-value settings that survive between runs. Backed by one SQLite file in the
// writable directory; every flush is a durable commit, so a flushed value survives a kill.
#include <memory>
#include <string>

struct sqlite3;

namespace engine {

class SettingsStore {
public:
    static SettingsStore* getInstance();  // opens "settings.sqlite" in the writable directory
    // Closes the open file so the next getInstance() reopens it (tests and data-dir changes).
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

    // Makes every set since the last flush durable.
    void flush();

    ~SettingsStore();

private:
    explicit SettingsStore(const std::string& path);
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
};

}  // namespace engine
