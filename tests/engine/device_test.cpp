#include "engine/device/device.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "tests/support/temp_directory.h"

using engine::Device;
using engine::LanguageType;

TEST(Device, LanguageFromCode) {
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
    EXPECT_EQ(static_cast<int>(LanguageType::JAPANESE), 9);
}

TEST(Device, SetLanguageDecidesTheCurrentLanguage) {
    Device::setLanguage(LanguageType::FRENCH);
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::FRENCH);
    Device::setLanguage(LanguageType::JAPANESE);
    EXPECT_EQ(Device::getCurrentLanguage(), LanguageType::JAPANESE);
}

namespace {

// A window on SDL's dummy video driver, and a stand-in opener on PATH that writes how many
// arguments it got and the first one into a FIFO the test reads.
class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        fifo = bin.path() + "opened";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::ofstream(bin.path() + "xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << fifo << "'\n";
        std::filesystem::permissions(bin.path() + "xdg-open", std::filesystem::perms::owner_all);
        previousPath = getenv("PATH");
        setenv("PATH", (bin.path() + ":" + previousPath).c_str(), 1);
        engine::setLogToStderr(false);
        engine::clearLogLines();
    }
    void TearDown() override {
        setenv("PATH", previousPath.c_str(), 1);
        Device::setWindow(nullptr);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::setLogToStderr(true);
    }
    // What the opener received; "" if it did not write within a generous bound.
    std::string received() {
        const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        pollfd wait{fd, POLLIN, 0};
        std::string text;
        char buffer[512];
        while (poll(&wait, 1, 10000) > 0) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
        close(fd);
        return text;
    }

    TempDirectory bin;
    SDL_Window* window = nullptr;
    std::string fifo;
    std::string previousPath;
};

}  // namespace

TEST_F(OpenURLTest, PassesTheLinkAsOneArgumentWithoutAShell) {
    Device::setWindow(window);
    const std::string url = "https://example.com/catch-the-wig?a=1&b='x y';$(touch pwned)";
    ASSERT_TRUE(Device::openURL(url));
    EXPECT_EQ(received(), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    ASSERT_TRUE(Device::openURL("MAILTO:studio@example.com"));
    EXPECT_EQ(received(), "1|MAILTO:studio@example.com");
}

TEST_F(OpenURLTest, RefusesOtherLinksHeadlessAndWithoutAnOpener) {
    Device::setWindow(window);
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "-h", "example.com", "httpx://a"}) {
        EXPECT_FALSE(Device::openURL(url)) << url;
    }
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(Device::openURL("http://example.com"));
    setenv("PATH", (bin.path() + ":" + previousPath).c_str(), 1);
    Device::setWindow(nullptr);
    EXPECT_FALSE(Device::openURL("http://example.com"));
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
