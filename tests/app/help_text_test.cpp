/*
 * Keeps the help text, the manual page and the parser in agreement by pulling option names out of
 * the texts, then comparing them as sets or feeding them back to CommandLine::parse. The manual
 * page goes through groff in a shell, so groff has to be installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "command_line.h"
#include "help_text.h"
#include "tests/support/temp_directory.h"

namespace {

std::set<std::string> optionNames(const std::string& text) {
    // The last character must be a letter, so "--data-dir=" gives "--data-dir" and a trailing dash
    // is left out.
    const std::regex option("--[a-z-]+[a-z]");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

std::string output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
    return text;
}

}  // namespace

TEST(HelpText, NamesEveryOptionTheCommandLineTakes) {
    const std::set<std::string> named = optionNames(help_text::help());
    // Without a lower bound, a help text in which the pattern found nothing would pass the loop
    // unchecked.
    ASSERT_GE(named.size(), 15u);
    for (const std::string& option : named) {
        // The option is parsed without a value, so an error such as "--seconds needs a value" is
        // fine here; only an unknown name fails.
        const CommandLine parsed = CommandLine::parse({option});
        EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos) << option;
    }
    EXPECT_TRUE(CommandLine::parse({"--version"}).version);
    EXPECT_EQ(CommandLine::parse({"--version=1"}).error, "--version takes no value");
    EXPECT_EQ(help_text::version(), std::string("catch_the_wig ") + WIG_VERSION + "\n");
}

TEST(HelpText, ManualPageRendersCleanlyWithTheSameOptions) {
    TempDirectory dir;
    const std::string page = dir.path() + "catch_the_wig.6";
    std::ofstream(page) << help_text::manualPage();
    // -ww: every warning groff knows; a page it has to guess at says so on stderr.
    const std::string warnings = output("groff -man -Tutf8 -ww -z " + page + " 2>&1");
    EXPECT_EQ(warnings, "");
    // The -P options turn off colour, bold and underline sequences, which could otherwise break up
    // the option names searched for below.
    const std::string rendered = output("MANWIDTH=200 groff -man -Tascii -P-cbou " + page + " 2>/dev/null");
    EXPECT_NE(rendered.find("CATCH_THE_WIG(6)"), std::string::npos) << rendered;
    EXPECT_EQ(optionNames(rendered), optionNames(help_text::help())) << rendered;

    std::ifstream built(std::string(WIG_BINARY_DIR) + "/catch_the_wig.6");
    const std::string builtPage((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
    EXPECT_EQ(builtPage, help_text::manualPage());
}
