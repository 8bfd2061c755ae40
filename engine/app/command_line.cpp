/*
 * Turns the program's words into LaunchOptions in a single pass from left to right. Each word is
 * split at '=' if it has one, sorted into flag or valued option, then checked and stored. The
 * first mistake ends the pass with a message in error, and options read before it stay set, so
 * callers must look at error before using the rest. Nothing here touches LaunchOptions::current().
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

std::optional<double> parseSeconds(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be reached too: "2s"
    // is refused. It also accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

std::optional<int> parsePositive(const std::string& text, int largest) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too big for int sets ec, so it is refused like any other bad text rather than
    // wrapped.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0 || value > largest)
        return std::nullopt;
    return value;
}

std::optional<Size> parseScreen(const std::string& text) {
    // Larger than any screen, small enough that a frame fits in memory.
    constexpr int kLargest = 8192;
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto width = parsePositive(text.substr(0, x), kLargest);
    // Everything after the first 'x' must be one number: "1080x1920" gives 1080 by 1920, while
    // "1080x" and "1080x1920x2" fail here.
    auto height = parsePositive(text.substr(x + 1), kLargest);
    if (!width || !height) return std::nullopt;
    return Size(float(*width), float(*height));
}

// The options whose value is kept as given.
std::string LaunchOptions::* textOption(const std::string& name) {
    static const std::pair<const char*, std::string LaunchOptions::*> options[] = {
        {"--screenshot", &LaunchOptions::screenshot}, {"--data-dir", &LaunchOptions::dataDir},
        {"--lang", &LaunchOptions::lang},             {"--journal", &LaunchOptions::journal},
        {"--record", &LaunchOptions::record},         {"--replay", &LaunchOptions::replay},
    };
    for (const auto& [option, field] : options)
        if (name == option) return field;
    return nullptr;
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: catch_the_wig [--headless] [--seconds S] [--screenshot FILE] [--data-dir DIR]\n"
           "                     [--lang CODE] [--device phone|tablet] [--screen WxH] [--stage N]\n"
           "                     [--journal FILE] [--autoplay] [--record FILE] [--replay FILE]\n";
}

CommandLine CommandLine::parse(int argc, char** argv) {
    // Skips the program's name in argv[0], so argc must be at least 1.
    return parse(std::vector<std::string>(argv + 1, argv + argc));
}

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    LaunchOptions& o = result.options;
    auto fail = [&result](const std::string& message) {
        result.error = message;
        return result;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b". Words without the
        // leading "--" stay whole.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.erase(eq);
        }
        auto flag = [&]() {
            if (inlineValue) result.error = name + " takes no value";
            return !inlineValue;
        };
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            // Moving i on keeps the loop from reading the value as an option. The word is taken as
            // it is, even if it starts with "--".
            if (i + 1 < arguments.size()) return arguments[++i];
            result.error = name + " needs a value";
            return std::nullopt;
        };

        if (name == "--headless" || name == "--autoplay" || name == "--help") {
            if (!flag()) return result;
            (name == "--headless" ? o.headless : name == "--autoplay" ? o.autoplay : result.help) =
                true;
            continue;
        }
        std::string LaunchOptions::* const text = textOption(name);
        // Checked before value() is called, so a mistyped last option is reported as unknown, not
        // as lacking a value.
        if (!text && name != "--seconds" && name != "--device" && name != "--screen" && name != "--stage")
            return fail("unknown option " + name);
        const std::optional<std::string> v = value();
        if (!v) return result;
        // Catches "--lang=" as well: an empty text field means the option was not given.
        if (v->empty()) return fail(name + " needs a value");

        if (text) {
            o.*text = *v;
        } else if (name == "--seconds") {
            o.seconds = parseSeconds(*v);
            if (!o.seconds) return fail("--seconds wants a number of seconds >= 0, not " + *v);
        } else if (name == "--screen") {
            auto screen = parseScreen(*v);
            if (!screen) return fail("--screen wants WIDTHxHEIGHT in pixels, not " + *v);
            o.screen = *screen;
        } else if (name == "--device") {
            if (*v != "phone" && *v != "tablet") return fail("--device is phone or tablet, not " + *v);
            o.device = *v == "tablet" ? LaunchOptions::DeviceKind::TABLET
                                      : LaunchOptions::DeviceKind::PHONE;
        } else {
            o.stage = parsePositive(*v, 1000);
            if (!o.stage) return fail("--stage wants a stage number, not " + *v);
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (!o.record.empty() && !o.replay.empty())
        return fail("--record and --replay cannot be used together");
    return result;
}

}  // namespace engine
