/*
 * Turns the argument words into one CommandLine in a single pass, stopping at the first mistake
 * with its reason in error. Each word is split at its '=' if it has one, then handled as a flag, a
 * text kept as given, or a value to parse and range-check. The small parsers answer bad input with
 * nullopt and leave the wording to parse(). What depends on more than one option waits until the
 * loop has ended.
 */
#include "command_line.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "stages/StageFactory.h"

using engine::Size;

namespace {

// from_chars stops at the first character it cannot use, so the end check is what refuses "2s". It
// also reads "inf" and "nan", which isfinite turns away; 0 is accepted.
std::optional<double> parseSeconds(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// Accepts 1 to largest, both included. Empty text and numbers too big for an int fail through ec,
// trailing characters through end.
std::optional<int> parsePositive(const std::string& text, int largest) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0 || value > largest)
        return std::nullopt;
    return value;
}

std::optional<Size> parseScreen(const std::string& text) {
    // Larger than any screen, small enough that a frame fits in memory.
    constexpr int kLargest = 8192;
    // Splits at the first 'x': "1080x1920" gives 1080 and 1920, "1080x" fails on its empty height
    // and "1x2x3" on the leftover "2x3".
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto width = parsePositive(text.substr(0, x), kLargest);
    auto height = parsePositive(text.substr(x + 1), kLargest);
    if (!width || !height) return std::nullopt;
    return Size(float(*width), float(*height));
}

// The options whose value is kept as given, and where each goes.
std::string* textOption(CommandLine& line, const std::string& name) {
    // These pointers lead into the caller's line, so a result is good only while that object stays
    // where it is.
    const std::pair<const char*, std::string*> options[] = {
        {"--screenshot", &line.run.screenshot}, {"--data-dir", &line.dataDir},
        {"--lang", &line.lang},                 {"--journal", &line.journal},
        {"--record", &line.playback.record},    {"--replay", &line.playback.replay},
    };
    for (const auto& [option, field] : options)
        if (name == option) return field;
    return nullptr;
}

}  // namespace

CommandLine CommandLine::parse(int argc, char** argv) {
    return parse(std::vector<std::string>(argv + 1, argv + argc));
}

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    // The returned copy still holds the options read before the mistake, so callers must look at
    // error first.
    auto fail = [&result](const std::string& message) {
        result.error = message;
        return result;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: --data-dir=a=b keeps "a=b" as its value.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.erase(eq);
        }
        auto flag = [&]() {
            if (inlineValue) result.error = name + " takes no value";
            return !inlineValue;
        };
        // Taking the next word also moves i past it, so the loop does not read it again as an
        // option. Call this once per option.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < arguments.size()) return arguments[++i];
            result.error = name + " needs a value";
            return std::nullopt;
        };

        if (name == "--headless" || name == "--autoplay" || name == "--local-services" || name == "--no-ads" ||
            name == "--help" ||
            name == "--version") {
            if (!flag()) return result;
            (name == "--headless"         ? result.run.headless
             : name == "--autoplay"       ? result.playback.autoplay
             : name == "--local-services" ? result.localServices
             : name == "--no-ads"         ? result.noAds
             : name == "--help"           ? result.help
                                          : result.version) = true;
            continue;
        }
        std::string* const text = textOption(result, name);
        // Unknown names are refused before value() can consume a word, and the last branch below
        // can then only be --stage.
        if (!text && name != "--seconds" && name != "--device" && name != "--screen" && name != "--stage")
            return fail("unknown option " + name);
        const std::optional<std::string> v = value();
        if (!v) return result;
        // Catches both --lang= and an empty next word.
        if (v->empty()) return fail(name + " needs a value");

        if (text) {
            *text = *v;
        } else if (name == "--seconds") {
            result.run.seconds = parseSeconds(*v);
            if (!result.run.seconds) return fail("--seconds wants a number of seconds >= 0, not " + *v);
        } else if (name == "--screen") {
            auto screen = parseScreen(*v);
            if (!screen) return fail("--screen wants WIDTHxHEIGHT in pixels, not " + *v);
            result.run.screen = *screen;
        } else if (name == "--device") {
            if (*v != "phone" && *v != "tablet") return fail("--device is phone or tablet, not " + *v);
            result.device = *v == "tablet" ? Device::TABLET : Device::PHONE;
        } else {
            // Checked against the stage list here, once, so that nothing later meets a stage
            // the game does not have.
            result.game.stage = parsePositive(*v, StageFactory::STAGE_COUNT);
            if (!result.game.stage)
                return fail("--stage wants a stage from 1 to " + std::to_string(StageFactory::STAGE_COUNT) + ", not " + *v);
        }
    }
    // Tested after the loop, because the two may come in either order.
    if (!result.playback.record.empty() && !result.playback.replay.empty())
        return fail("--record and --replay cannot be used together");
    // Copied last so that a --screen or --device anywhere on the line reaches the playback too.
    result.playback.screen = result.run.screen;
    result.playback.policy = result.device == Device::TABLET
                                 ? engine::ResolutionPolicy::FIXED_HEIGHT
                                 : engine::ResolutionPolicy::FIXED_WIDTH;
    return result;
}
