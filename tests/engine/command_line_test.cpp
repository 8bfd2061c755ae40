/*
 * Parses argument lists and compares the resulting options, or the error text, with what is
 * expected. Parsing reports a bad argument through the error string, which is empty on success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/command_line.h"

using namespace engine;

TEST(CommandLine, ReadsEveryOption) {
    // Both ways of giving a value appear here: as the next argument, and after an equals sign as
    // in --data-dir.
    const CommandLine c = CommandLine::parse(
        {"--headless", "--seconds", "2.5", "--screenshot", "shot.png", "--data-dir=/tmp/d",
         "--lang", "ja", "--device", "tablet", "--screen", "1536x2048", "--stage", "7",
         "--journal", "j.jsonl", "--autoplay", "--record", "r.txt"});
    ASSERT_EQ(c.error, "");
    EXPECT_TRUE(c.options.headless);
    EXPECT_EQ(c.options.seconds, 2.5);
    EXPECT_EQ(c.options.screenshot, "shot.png");
    EXPECT_EQ(c.options.dataDir, "/tmp/d");
    EXPECT_EQ(c.options.lang, "ja");
    EXPECT_EQ(c.options.device, LaunchOptions::DeviceKind::TABLET);
    EXPECT_EQ(c.options.screen, Size(1536, 2048));
    EXPECT_EQ(c.options.stage, 7);
    EXPECT_EQ(c.options.journal, "j.jsonl");
    EXPECT_TRUE(c.options.autoplay);
    EXPECT_EQ(c.options.record, "r.txt");

    const CommandLine defaults = CommandLine::parse(std::vector<std::string>{});
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_FALSE(defaults.options.seconds);
    EXPECT_EQ(defaults.options.screen, Size(1080, 1920));
    EXPECT_EQ(defaults.options.device, LaunchOptions::DeviceKind::PHONE);
}

// Cases cover unknown names, missing values, values out of range and options that exclude each
// other. In "--seconds -1" the dash does not make -1 an option: it is taken as the value and then
// refused. "2s" fails because the whole text must be a number, and "0x1920" is a width of 0, not a
// hexadecimal number. An empty value after the equals sign counts as missing.
TEST(CommandLine, BadOptionsGiveOneLineReasons) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"game.cfg"}, "unknown option game.cfg"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "-1"}, "--seconds wants a number of seconds >= 0, not -1"},
        {{"--seconds", "2s"}, "--seconds wants a number of seconds >= 0, not 2s"},
        {{"--screen", "1080"}, "--screen wants WIDTHxHEIGHT in pixels, not 1080"},
        {{"--screen", "0x1920"}, "--screen wants WIDTHxHEIGHT in pixels, not 0x1920"},
        {{"--device", "watch"}, "--device is phone or tablet, not watch"},
        {{"--stage", "0"}, "--stage wants a stage number, not 0"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--journal="}, "--journal needs a value"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = CommandLine::parse(c.arguments);
        // The first argument labels a failure, so no case may have an empty list.
        EXPECT_EQ(parsed.error, c.error) << c.arguments.front();
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}
