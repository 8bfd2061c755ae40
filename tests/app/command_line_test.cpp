/*
 * Pins down how CommandLine::parse turns argument lists into settings or an error text. One test
 * feeds a full valid list and then an empty one for the defaults; the other runs a table of bad
 * lists and compares the whole message. Parsing works on plain vectors, so no game is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "stages/StageFactory.h"

using engine::Size;

TEST(CommandLine, ReadsEveryOption) {
    // Values come in both spellings: as the next argument and, for --data-dir, after an equals
    // sign.
    const CommandLine c = CommandLine::parse(
        {"--headless", "--seconds", "2.5", "--screenshot", "shot.png", "--data-dir=/tmp/d",
         "--lang", "ja", "--device", "tablet", "--screen", "1536x2048", "--stage", "7",
         "--journal", "j.jsonl", "--autoplay", "--record", "r.txt", "--local-services"});
    ASSERT_EQ(c.error, "");
    EXPECT_TRUE(c.run.headless);
    EXPECT_EQ(c.run.seconds, 2.5);
    EXPECT_EQ(c.run.screenshot, "shot.png");
    EXPECT_EQ(c.run.screen, Size(1536, 2048));
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.lang, "ja");
    EXPECT_EQ(c.journal, "j.jsonl");
    EXPECT_EQ(c.device, CommandLine::Device::TABLET);
    EXPECT_EQ(c.game.stage, 7);
    EXPECT_TRUE(c.playback.autoplay);
    EXPECT_EQ(c.playback.record, "r.txt");
    EXPECT_TRUE(c.localServices);
    // The autoplay searches its plans for the screen and policy the game runs on.
    EXPECT_EQ(c.playback.screen, Size(1536, 2048));
    // The tablet device selects the fixed height policy; the default phone further down gets fixed
    // width.
    EXPECT_EQ(c.playback.policy, engine::ResolutionPolicy::FIXED_HEIGHT);

    const CommandLine defaults = CommandLine::parse(std::vector<std::string>{});
    EXPECT_FALSE(defaults.run.headless);
    EXPECT_FALSE(defaults.run.seconds);
    EXPECT_EQ(defaults.run.screen, Size(1080, 1920));
    EXPECT_EQ(defaults.device, CommandLine::Device::PHONE);
    EXPECT_FALSE(defaults.game.stage);
    EXPECT_FALSE(defaults.localServices);
    EXPECT_EQ(defaults.playback.policy, engine::ResolutionPolicy::FIXED_WIDTH);
}

TEST(CommandLine, BadOptionsGiveOneLineReasons) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Built from STAGE_COUNT, so the expected texts and the first number past the range follow
    // when stages are added.
    const std::string notAStage =
        "--stage wants a stage from 1 to " + std::to_string(StageFactory::STAGE_COUNT) + ", not ";
    const std::string pastTheLast = std::to_string(StageFactory::STAGE_COUNT + 1);
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, a valid stage, so the range has to
    // be judged before any narrowing. 2s and 3x begin with valid numbers and must still be refused
    // whole.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"game.cfg"}, "unknown option game.cfg"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "-1"}, "--seconds wants a number of seconds >= 0, not -1"},
        {{"--seconds", "2s"}, "--seconds wants a number of seconds >= 0, not 2s"},
        {{"--screen", "1080"}, "--screen wants WIDTHxHEIGHT in pixels, not 1080"},
        {{"--screen", "0x1920"}, "--screen wants WIDTHxHEIGHT in pixels, not 0x1920"},
        {{"--device", "watch"}, "--device is phone or tablet, not watch"},
        {{"--stage", "0"}, notAStage + "0"},
        {{"--stage", pastTheLast}, notAStage + pastTheLast},
        {{"--stage", "4294967297"}, notAStage + "4294967297"},
        {{"--stage", "3x"}, notAStage + "3x"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--journal="}, "--journal needs a value"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = CommandLine::parse(c.arguments);
        // The first argument labels a failure, so a case needs a non-empty list: front() of an
        // empty vector is undefined.
        EXPECT_EQ(parsed.error, c.error) << c.arguments.front();
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}
