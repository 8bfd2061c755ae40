#include "GameEngine/DataManager.h"

#include <charconv>
#include <system_error>

#include "GameEngine/DataEncryptor.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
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

// The C library's %.*g in the "C" locale, whatever locale the process runs under: a decimal
// comma would not read back.
std::string render(double value, int precision) { return engine::generalNumberText(value, precision); }

std::string render(float value) { return render(static_cast<double>(value), 7); }
std::string render(double value) { return render(value, 16); }

bool isStreamSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A formatted stream read from the start of the text, in the "C" locale whatever the process's
// locale: white space skipped, a sign, the number; none when it fails or overflows.
template <typename T>
std::optional<T> readLeading(const std::string& text) {
    const char* begin = text.data();
    const char* const end = begin + text.size();
    while (begin != end && isStreamSpace(*begin)) ++begin;
    const char* digits = begin;
    if (digits != end && (*digits == '+' || *digits == '-')) ++digits;
    // readNumber takes neither a plus sign nor the words "inf" and "nan", which a stream refuses.
    if (digits == end || !(isDigit(*digits) || (*digits == '.' && digits + 1 != end && isDigit(digits[1])))) {
        return std::nullopt;
    }
    if (*begin == '+') ++begin;
    T value{};
    if (engine::readNumber(begin, end, value).ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

// The plain typed entries, one per type the store keeps.
void setPlain(const char* key, const std::string& value) { store().setString(key, value); }
void setPlain(const char* key, int value) { store().setInt(key, value); }
void setPlain(const char* key, float value) { store().setFloat(key, value); }
void setPlain(const char* key, double value) { store().setDouble(key, value); }
void setPlain(const char* key, bool value) { store().setBool(key, value); }

std::string getPlain(const char* key, const std::string& defaultValue) {
    return store().getString(key, defaultValue);
}
int getPlain(const char* key, int defaultValue) { return store().getInt(key, defaultValue); }
float getPlain(const char* key, float defaultValue) { return store().getFloat(key, defaultValue); }
double getPlain(const char* key, double defaultValue) { return store().getDouble(key, defaultValue); }
bool getPlain(const char* key, bool defaultValue) { return store().getBool(key, defaultValue); }

// The value of a deciphered entry. A text with no leading number (or one out of range) gives -1
// for an int, not the caller's default; the default for a float or double; and true for a bool,
// which is false only for a leading 0.
std::string parse(const std::string& text, const std::string&) { return text; }
int parse(const std::string& text, int) { return readLeading<int>(text).value_or(-1); }
float parse(const std::string& text, float defaultValue) {
    return readLeading<float>(text).value_or(defaultValue);
}
double parse(const std::string& text, double defaultValue) {
    return readLeading<double>(text).value_or(defaultValue);
}
bool parse(const std::string& text, bool) {
    const std::optional<int> number = readLeading<int>(text);
    return !number || *number != 0;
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

template <typename T>
void DataManager::saveTyped(const char* key, const T& value, bool encrypt) {
    if (encrypt) {
        saveEncryptData(key, render(value));
        return;
    }
    setPlain(key, value);
    store().flush();
}

template <typename T>
T DataManager::loadTyped(const char* key, const T& defaultValue, bool encrypt) {
    if (!encrypt) {
        return getPlain(key, defaultValue);
    }
    const std::optional<std::string> plain = loadEncryptData(key, render(defaultValue));
    return plain ? parse(*plain, defaultValue) : defaultValue;
}

void DataManager::saveData(const char* key, const std::string& value, bool encrypt) {
    saveTyped(key, value, encrypt);
}

void DataManager::saveData(const char* key, const char* value, bool encrypt) {
    saveTyped(key, std::string(value), encrypt);
}

void DataManager::saveData(const char* key, int value, bool encrypt) { saveTyped(key, value, encrypt); }

void DataManager::saveData(const char* key, float value, bool encrypt) { saveTyped(key, value, encrypt); }

void DataManager::saveData(const char* key, double value, bool encrypt) { saveTyped(key, value, encrypt); }

void DataManager::saveData(const char* key, bool value, bool encrypt) { saveTyped(key, value, encrypt); }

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
    return loadTyped(key, defaultValue, encrypt);
}

std::string DataManager::loadData(const char* key, const char* defaultValue, bool encrypt) {
    return loadTyped(key, std::string(defaultValue), encrypt);
}

int DataManager::loadData(const char* key, int defaultValue, bool encrypt) {
    return loadTyped(key, defaultValue, encrypt);
}

float DataManager::loadData(const char* key, float defaultValue, bool encrypt) {
    return loadTyped(key, defaultValue, encrypt);
}

double DataManager::loadData(const char* key, double defaultValue, bool encrypt) {
    return loadTyped(key, defaultValue, encrypt);
}

bool DataManager::loadData(const char* key, bool defaultValue, bool encrypt) {
    return loadTyped(key, defaultValue, encrypt);
}
