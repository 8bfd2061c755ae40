#pragma once
// The game's typed persistent store over the engine's settings store. A value is kept either
// plainly, as the store's own typed entry, or encrypted: rendered as decimal text, enciphered
// with the store key and kept as a text entry. Every save reaches the store at once.
#include <optional>
#include <string>

class DataManager {
public:
    static DataManager* getInstance();
    ~DataManager();

    void saveData(const char* key, const std::string& value, bool encrypt);
    // Keeps a string literal from being saved as a boolean.
    void saveData(const char* key, const char* value, bool encrypt);
    void saveData(const char* key, int value, bool encrypt);
    void saveData(const char* key, float value, bool encrypt);
    void saveData(const char* key, double value, bool encrypt);
    void saveData(const char* key, bool value, bool encrypt);
    void saveEncryptData(const char* key, const std::string& text);

    // An absent key, or an encrypted entry that does not decipher, gives the default. An
    // encrypted entry that deciphers to no leading integer loads as -1 (int) or true (bool).
    std::string loadData(const char* key, const std::string& defaultValue, bool encrypt);
    std::string loadData(const char* key, const char* defaultValue, bool encrypt);
    int loadData(const char* key, int defaultValue, bool encrypt);
    float loadData(const char* key, float defaultValue, bool encrypt);
    double loadData(const char* key, double defaultValue, bool encrypt);
    bool loadData(const char* key, bool defaultValue, bool encrypt);

private:
    DataManager() = default;
    // Both forms of one type: the plain typed entry, or the rendered text enciphered.
    template <typename T>
    void saveTyped(const char* key, const T& value, bool encrypt);
    template <typename T>
    T loadTyped(const char* key, const T& defaultValue, bool encrypt);
    // The deciphered text of an encrypted entry, or none when the default applies.
    std::optional<std::string> loadEncryptData(const char* key, const std::string& defaultText);

    static DataManager* _dataManager;
};
