/*
 * Checks how LocalizedString picks a file by the device language, looks up a key, falls back to
 * the caller's text and keeps a loaded file. The fixture points the shared FileUtils at a
 * temporary directory, where writeAsset puts small JSON files. The text cache, the FileUtils and
 * the language are shared by the whole process, so SetUp saves or clears them and TearDown puts
 * them back. The last test reads the shipped files instead.
 */
#include "GameEngine/LocalizedString.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/device/device.h"
#include "engine/storage/file_utils.h"
#include "tests/support/temp_directory.h"

using engine::Device;
using engine::LanguageType;

namespace {

class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = engine::FileUtils::getInstance();
        // The whole object is copied, so TearDown can put it back with one assignment whatever a
        // test changed in it.
        saved = *files;
        *files = engine::FileUtils();
        // Must follow the reset to a fresh FileUtils, which would wipe the root again.
        files->setResourceRoot(root.path());
        savedLanguage = Device::getCurrentLanguage();
        // A file loaded by an earlier test would otherwise go on answering, whatever this test
        // writes.
        clearLocalizedStringCache();
    }
    void TearDown() override {
        clearLocalizedStringCache();
        Device::setLanguage(savedLanguage);
        *files = saved;
    }
    void writeAsset(const std::string& name, const std::string& contents) {
        // Binary mode writes the bytes as given. The stream is a temporary that closes at the end
        // of the statement, so the file is complete before the next lookup.
        std::ofstream(root.path() + name, std::ios::binary) << contents;
    }

    TempDirectory root;
    engine::FileUtils* files = nullptr;
    engine::FileUtils saved;
    LanguageType savedLanguage = LanguageType::ENGLISH;
};

}  // namespace

TEST_F(LocalizedStringTest, OnlyJapaneseDevicesGetTheJapaneseFile) {
    writeAsset("localized_en.json", R"({"APP_NAME": "Catch the Wig"})");
    writeAsset("localized_ja.json", R"({"APP_NAME": "カツラキャッチ"})");
    const std::pair<LanguageType, const char*> cases[] = {
        {LanguageType::ENGLISH, "Catch the Wig"}, {LanguageType::CHINESE, "Catch the Wig"},
        {LanguageType::FRENCH, "Catch the Wig"},  {LanguageType::KOREAN, "Catch the Wig"},
        {LanguageType::JAPANESE, "カツラキャッチ"},
    };
    for (const auto& [language, expected] : cases) {
        // Without this the file of the first language would answer for all five.
        clearLocalizedStringCache();
        Device::setLanguage(language);
        EXPECT_EQ(LocalizedString("APP_NAME", "ERROR"), expected) << static_cast<int>(language);
    }
}

TEST_F(LocalizedStringTest, FirstMemberMatchingIgnoringCaseWinsAndOnlyTextsCount) {
    Device::setLanguage(LanguageType::ENGLISH);
    // Each key stands for one rule: a different case, a number, null, a member of an inner object,
    // an empty text, and a name given twice.
    writeAsset("localized_en.json", R"({
        "app_name": "first",
        "APP_NAME": "second",
        "NOTICE_TEXT": 5,
        "INSTALL_TEXT": null,
        "nested": {"CANCEL_TEXT": "inner"},
        "SHARE_DESC": "",
        "SHARE_URL_AND": "first link",
        "SHARE_URL_AND": "second link",
        "SHARE_DESC_RESULT": 7,
        "SHARE_DESC_RESULT": "after a number"
    })");
    EXPECT_EQ(LocalizedString("APP_NAME", "ERROR"), "first");
    EXPECT_EQ(LocalizedString("App_Name", "ERROR"), "first");
    EXPECT_EQ(LocalizedString("NOTICE_TEXT", "ERROR"), "ERROR");
    EXPECT_EQ(LocalizedString("INSTALL_TEXT", "Install"), "Install");
    // Only the outer object is searched, so the member inside "nested" is not found.
    EXPECT_EQ(LocalizedString("CANCEL_TEXT", "Cancel"), "Cancel");
    // An empty text is still a text and is returned instead of the fallback.
    EXPECT_EQ(LocalizedString("SHARE_DESC", "ERROR"), "");
    EXPECT_EQ(LocalizedString("SHARE_URL_AND", "ERROR"), "first link");
    // The first match decides: the number 7 leads to the fallback, although a text under the same
    // name follows.
    EXPECT_EQ(LocalizedString("SHARE_DESC_RESULT", "ERROR"), "ERROR");
    EXPECT_EQ(LocalizedString("SHARE_DESC_COLLECTION", "ERROR"), "ERROR");
}

TEST_F(LocalizedStringTest, LanguageOfTheFirstSuccessfulLoadStaysForTheRun) {
    writeAsset("localized_en.json", R"({"APP_NAME": "Catch the Wig"})");
    writeAsset("localized_ja.json", R"({"APP_NAME": "カツラキャッチ"})");
    Device::setLanguage(LanguageType::ENGLISH);
    EXPECT_EQ(LocalizedString("APP_NAME", "ERROR"), "Catch the Wig");
    // The cache is left alone on purpose, so the loaded English file must outlast the change of
    // language.
    Device::setLanguage(LanguageType::JAPANESE);
    EXPECT_EQ(LocalizedString("APP_NAME", "ERROR"), "Catch the Wig");
}

TEST_F(LocalizedStringTest, MissingOrBrokenFileGivesTheFallbackUntilAGoodOneIsFound) {
    Device::setLanguage(LanguageType::JAPANESE);
    EXPECT_EQ(LocalizedString("APP_NAME", "ERROR"), "ERROR");
    // An unfinished text, an empty file, an array, a bare string and a byte that is not valid
    // UTF-8. The cache is not cleared in between, so a failed load must not be remembered, or the
    // good file below would never be read.
    for (const char* broken : {"{\"APP_NAME\": \"unterminated", "", "[\"APP_NAME\"]", "\"APP_NAME\"", "{\"A\": \"\xff\"}"}) {
        writeAsset("localized_ja.json", broken);
        EXPECT_EQ(LocalizedString("APP_NAME", "ERROR"), "ERROR") << broken;
    }
    writeAsset("localized_ja.json", R"({"APP_NAME": "カツラキャッチ"})");
    EXPECT_EQ(LocalizedString("APP_NAME", "ERROR"), "カツラキャッチ");
}

TEST_F(LocalizedStringTest, ShippedFilesHaveATextForEveryKey) {
    files->setResourceRoot(WIG_RESOURCES_DIR);
    const char* keys[] = {"NOTICE_TEXT", "CANCEL_TEXT", "INSTALL_TEXT", "APP_NAME",
                          "SHARE_DESC", "SHARE_DESC_RESULT", "SHARE_DESC_COLLECTION"};
    std::string names[2];
    int file = 0;
    for (LanguageType language : {LanguageType::ENGLISH, LanguageType::JAPANESE}) {
        clearLocalizedStringCache();
        Device::setLanguage(language);
        for (const char* key : keys) {
            // The fallback is empty, so a missing key shows up as an empty text.
            const std::string text = LocalizedString(key, "");
            EXPECT_FALSE(text.empty()) << key << " in language " << static_cast<int>(language);
        }
        names[file] = LocalizedString("APP_NAME", "");
        ++file;
    }
    // Different names show that two files were read, and not the English one twice.
    EXPECT_NE(names[0], names[1]);
}
