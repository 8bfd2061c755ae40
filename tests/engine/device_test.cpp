/*
 * Checks the device services that need no real device: mapping language codes, overriding the
 * current language, filtering links and falling back to the log for message boxes. Services,
 * window and language are shared static state, so what a test installs stays until it is replaced.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/noted_links.h"

using engine::Device;
using engine::LanguageType;

TEST(Device, LanguageFromCode) {
    // Case does not matter, and a region or encoding after "_" or "-" is ignored. The language
    // part must match as a whole: "jap" is not cut to "ja" but, like any unknown or empty code,
    // becomes English.
    const std::pair<const char*, LanguageType> cases[] = {
        {"en", LanguageType::ENGLISH},      {"zh", LanguageType::CHINESE}, {"fr", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},      {"de", LanguageType::GERMAN},  {"es", LanguageType::SPANISH},
        {"nl", LanguageType::DUTCH},        {"ru", LanguageType::RUSSIAN}, {"ko", LanguageType::KOREAN},
        {"ja", LanguageType::JAPANESE},     {"ja_JP.UTF-8", LanguageType::JAPANESE},
        {"pt-BR", LanguageType::PORTUGUESE}, {"ZH", LanguageType::CHINESE}, {"xx", LanguageType::ENGLISH},
        {"", LanguageType::ENGLISH},        {"C", LanguageType::ENGLISH},  {"jap", LanguageType::ENGLISH},
    };
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(Device::languageFromCode(code), expected) << code;
    }
    // Pins the number itself, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(LanguageType::JAPANESE), 9);
}

TEST(Device, SetLanguageDecidesTheCurrentLanguage) {
    Device::setLanguage(LanguageType::FRENCH);
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::FRENCH);
    Device::setLanguage(LanguageType::JAPANESE);
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::JAPANESE);
}

TEST(Device, OpensOnlyWebAndMailLinksThroughTheInstalledServices) {
    engine::setLogToStderr(false);
    EXPECT_FALSE(Device::openURL("https://example.com")) << "no services installed";
    NotedLinks services;
    Device::setServices(&services);
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "-h", "example.com", "httpx://a"}) {
        EXPECT_FALSE(Device::openURL(url)) << url;
    }
    EXPECT_TRUE(services.links.empty());
    EXPECT_TRUE(Device::openURL("https://example.com/a?b=1"));
    // The scheme is compared without regard to case, and the link is passed on as written.
    EXPECT_TRUE(Device::openURL("MAILTO:studio@example.com"));
    // The link is still handed over and noted, but the services' refusal becomes openURL's result.
    services.opens = false;
    EXPECT_FALSE(Device::openURL("http://example.com"));
    EXPECT_EQ(services.links, (std::vector<std::string>{"https://example.com/a?b=1", "MAILTO:studio@example.com",
                                                        "http://example.com"}));
    // The services object is a local, so the shared pointer to it is cleared before it goes.
    Device::setServices(nullptr);
    engine::setLogToStderr(true);
}

TEST(Device, MessageBoxWithoutAWindowGoesToTheLog) {
    engine::setLogToStderr(false);
    engine::clearLogLines();
    Device::setWindow(nullptr);
    Device::messageBox("Purchase complete", "Notice");
    ASSERT_EQ(engine::logLines().size(), 1u);
    EXPECT_EQ(engine::logLines()[0], "Device: messageBox Notice: Purchase complete");
    engine::setLogToStderr(true);
}
