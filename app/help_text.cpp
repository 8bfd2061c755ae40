/*
 * Builds the version line, the --help text and the manual page as plain strings and leaves the
 * printing to the caller. Two constant tables, one of options and one of keys, feed both long
 * texts: help() pads them into columns, manualPage() wraps the same entries in roff requests and
 * escapes them. A new table row therefore shows up in both without further work.
 */
#include "help_text.h"

#include <cstddef>

namespace {

constexpr const char* kProgram = "catch_the_wig";
constexpr const char* kSummary = "a physics game: catch the falling wig on the ojisan's head";

// value must point to a string even for a flag, since the code below reads its first character
// without a null check.
struct Option {
    const char* name;
    const char* value;  // empty for a flag
    const char* what;
};

// CommandLine::parse keeps its own list of names, so an option added here must be added there as
// well. The stage range in the --stage text is written by hand, while the parser takes its limit
// from StageFactory::STAGE_COUNT.
constexpr Option kOptions[] = {
    {"--headless", "", "no window: software rendering in memory, fixed steps as fast as possible"},
    {"--seconds", "S", "quit after S seconds of game time"},
    {"--screenshot", "FILE", "write the last frame as PNG on exit"},
    {"--data-dir", "DIR", "saves, captures and schedule files (default: $XDG_DATA_HOME/catch-the-wig)"},
    {"--lang", "CODE", "device language: ja, en, zh, fr, ... (default from the environment)"},
    {"--device", "phone|tablet", "resolution policy: fixed width or fixed height (default phone)"},
    {"--screen", "WxH", "device size in pixels (default 1080x1920)"},
    {"--stage", "N", "go straight to stage N (1 to 30)"},
    {"--journal", "FILE", "one JSON line per scene, result, point and unlock, stamped with game time"},
    {"--autoplay", "", "the solver plays: taps through the menus and drags in the stages"},
    {"--record", "FILE", "record the touches of a stage"},
    {"--replay", "FILE", "play back a recorded stage"},
    {"--local-services", "", "start the reference ad and time server on 127.0.0.1 and play against it"},
    {"--no-ads", "", "no ads at all: the game behaves as with a network that serves nothing"},
    {"--help", "", "print this text and exit"},
    {"--version", "", "print the version and exit"},
};

struct Key {
    const char* key;
    const char* what;
};

constexpr Key kKeys[] = {
    {"F11, Alt+Enter", "fullscreen on and off"},
    {"F12", "save a screenshot in Screenshots/ of the data directory"},
    {"M", "mute and unmute"},
    {"- and +", "lower and raise the volume"},
    {"arrow keys", "move the ojisan (or a gamepad's left stick or d-pad)"},
    {"Enter", "the panel's main button: start, next stage, retry (or a gamepad's A)"},
    {"Escape", "back, as the screen's menu button (or a gamepad's B)"},
};

// Text already as long as width comes back unchanged, with no space added after it.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string optionWithValue(const Option& option) {
    return *option.value ? std::string(option.name) + " " + option.value : std::string(option.name);
}

// roff treats a leading '.' or '\'' as a request and '\' and '-' specially; none of our texts
// start a line with either, so hyphens and backslashes are all that needs escaping.
std::string roff(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // Works one character at a time, so the backslashes it adds are not escaped again:
        // "--lang" becomes "\-\-lang".
        if (c == '\\') escaped += "\\e";
        else if (c == '-') escaped += "\\-";
        else escaped += c;
    }
    return escaped;
}

}  // namespace

namespace help_text {

// Ends in a newline because main prints it with fputs, which adds none.
std::string version() { return std::string(kProgram) + " " + WIG_VERSION + "\n"; }

std::string help() {
    std::string text = std::string("usage: ") + kProgram + " [options]\n" + kSummary + "\n\noptions:\n";
    // The longest entry, "--device phone|tablet", has 21 characters, so a width of 24 leaves three
    // spaces before its description. A longer entry needs a larger width, here and for the keys
    // below.
    for (const Option& option : kOptions) text += "  " + padded(optionWithValue(option), 24) + option.what + "\n";
    text += "\nkeys in the window:\n";
    for (const Key& key : kKeys) text += "  " + padded(key.key, 24) + key.what + "\n";
    return text;
}

std::string manualPage() {
    // The empty pair of quotes holds the place of the date, so the program and version land in the
    // field after it.
    std::string page = std::string(".TH CATCH_THE_WIG 6 \"\" \"") + kProgram + " " + WIG_VERSION + "\" \"Games\"\n";
    page += ".SH NAME\n" + roff(std::string(kProgram) + " - " + kSummary) + "\n";
    page += ".SH SYNOPSIS\n.B " + roff(kProgram) + "\n[options]\n";
    page += ".SH OPTIONS\n";
    for (const Option& option : kOptions) {
        // After .TP the next line is the hanging tag and the line after that the indented text, so
        // the newlines here matter.
        page += ".TP\n.B " + roff(option.name);
        // The font switches stay outside roff(), which would turn their backslashes into printed
        // ones.
        if (*option.value) page += std::string(" \\fI") + roff(option.value) + "\\fR";
        page += "\n" + roff(option.what) + "\n";
    }
    page += ".SH KEYS\n";
    for (const Key& key : kKeys) page += ".TP\n.B " + roff(key.key) + "\n" + roff(key.what) + "\n";
    // This text and the next are escaped by hand and must not go through roff().
    page += ".SH FILES\n.TP\n.I $XDG_DATA_HOME/catch\\-the\\-wig/\n"
            "saves (settings.sqlite) and screenshots, unless \\fB\\-\\-data\\-dir\\fR names another folder\n";
    page += ".SH EXIT STATUS\n0 on a normal end; non\\-zero with a one\\-line reason on standard error "
            "for bad options or a broken install.\n";
    return page;
}

}  // namespace help_text
