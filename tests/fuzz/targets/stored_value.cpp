// A stored entry as the settings file may hold it after tampering or damage: the enciphered
// text is arbitrary, and every typed load must give a value or its default, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameEngine/DataEncryptor.h"
#include "GameEngine/DataManager.h"
#include "engine/storage/settings_store.h"
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzRun();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* key = "FUZZ_KEY";
    engine::SettingsStore::getInstance()->setString(key, text);
    engine::SettingsStore::getInstance()->flush();
    DataManager* store = DataManager::getInstance();
    store->loadData(key, 7, true);
    store->loadData(key, 1.5f, true);
    store->loadData(key, 2.5, true);
    store->loadData(key, false, true);
    store->loadData(key, std::string("default"), true);
    store->loadData(key, 7, false);
    store->loadData(key, 1.5f, false);
    store->loadData(key, true, false);
    DataEncryptor::getInstance()->decrypt(text, "0123456789ab");
    DataEncryptor::getInstance()->fromHash(text, "salt");
    endFuzzInput();
    return 0;
}
