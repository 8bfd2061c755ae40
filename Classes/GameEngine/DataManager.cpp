#include "GameEngine/DataManager.h"

#include <cstdio>
#include <sstream>

#include "GameEngine/DataEncryptor.h"
#include "engine/base/log.h"
#include "engine/storage/settings_store.h"

namespace {

// Obfuscates the local save; saved progress is readable only under this exact text, so it
// must never change.
constexpr char STORE_KEY[] = "Bald&Wig#960";

// The settings store is looked up on every use: tests and a change of data directory reopen it.
engine::SettingsStore& store() { return *engine::SettingsStore::getInstance(); }

std::string render(const std::string& value) { return value; }
std::string render(int value) { return std::to_string(value); }
std::string render(bool value) { return value ? "1" : "0"; }

std::string render(double value, int precision) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    return text;
}

std::string render(float value) { return render(static_cast<double>(value), 7); }
std::string render(double value) { return render(value, 16); }

// A formatted stream read from the start of the text; none when it fails or overflows.
template <typename T>
std::optional<T> readLeading(const std::string& text) {
    std::istringstream stream(text);
    T value{};
    if (!(stream >> value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

DataManager* DataManager::_dataManager = nullptr;

DataManager* DataManager::getInstance() {
    if (_dataManager == nullptr) {
        _dataManager = new DataManager();
    }
    return _dataManager;
}

DataManager::~DataManager() { _dataManager = nullptr; }

void DataManager::saveEncryptData(const char* key, const std::string& text) {
    store().setString(key, DataEncryptor::getInstance()->encrypt(text, STORE_KEY));
    store().flush();
}

void DataManager::saveData(const char* key, const std::string& value, bool encrypt) {
    if (encrypt) {
        saveEncryptData(key, render(value));
        return;
    }
    store().setString(key, value);
    store().flush();
}

void DataManager::saveData(const char* key, const char* value, bool encrypt) {
    saveData(key, std::string(value), encrypt);
}

void DataManager::saveData(const char* key, int value, bool encrypt) {
    if (encrypt) {
        saveEncryptData(key, render(value));
        return;
    }
    store().setInt(key, value);
    store().flush();
}

void DataManager::saveData(const char* key, float value, bool encrypt) {
    if (encrypt) {
        saveEncryptData(key, render(value));
        return;
    }
    store().setFloat(key, value);
    store().flush();
}

void DataManager::saveData(const char* key, double value, bool encrypt) {
    if (encrypt) {
        saveEncryptData(key, render(value));
        return;
    }
    store().setDouble(key, value);
    store().flush();
}

void DataManager::saveData(const char* key, bool value, bool encrypt) {
    if (encrypt) {
        saveEncryptData(key, render(value));
        return;
    }
    store().setBool(key, value);
    store().flush();
}

std::optional<std::string> DataManager::loadEncryptData(const char* key,
                                                        const std::string& defaultText) {
    const std::string stored = store().getString(key, defaultText);
    if (stored == defaultText) {
        return std::nullopt;
    }
    std::optional<std::string> plain = DataEncryptor::getInstance()->decrypt(stored, STORE_KEY);
    if (!plain) {
        engine::log("DataManager: cannot decipher %s", key);
    }
    return plain;
}

std::string DataManager::loadData(const char* key, const std::string& defaultValue, bool encrypt) {
    if (!encrypt) {
        return store().getString(key, defaultValue);
    }
    return loadEncryptData(key, render(defaultValue)).value_or(defaultValue);
}

std::string DataManager::loadData(const char* key, const char* defaultValue, bool encrypt) {
    return loadData(key, std::string(defaultValue), encrypt);
}

int DataManager::loadData(const char* key, int defaultValue, bool encrypt) {
    if (!encrypt) {
        return store().getInt(key, defaultValue);
    }
    const std::optional<std::string> plain = loadEncryptData(key, render(defaultValue));
    if (!plain) {
        return defaultValue;
    }
    return readLeading<int>(*plain).value_or(-1);
}

float DataManager::loadData(const char* key, float defaultValue, bool encrypt) {
    if (!encrypt) {
        return store().getFloat(key, defaultValue);
    }
    const std::optional<std::string> plain = loadEncryptData(key, render(defaultValue));
    if (!plain) {
        return defaultValue;
    }
    return readLeading<float>(*plain).value_or(defaultValue);
}

double DataManager::loadData(const char* key, double defaultValue, bool encrypt) {
    if (!encrypt) {
        return store().getDouble(key, defaultValue);
    }
    const std::optional<std::string> plain = loadEncryptData(key, render(defaultValue));
    if (!plain) {
        return defaultValue;
    }
    return readLeading<double>(*plain).value_or(defaultValue);
}

bool DataManager::loadData(const char* key, bool defaultValue, bool encrypt) {
    if (!encrypt) {
        return store().getBool(key, defaultValue);
    }
    const std::optional<std::string> plain = loadEncryptData(key, render(defaultValue));
    if (!plain) {
        return defaultValue;
    }
    const std::optional<int> number = readLeading<int>(*plain);
    return !number || *number != 0;
}
