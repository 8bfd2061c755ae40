/*
 * Picks at compile time between the standard library's number conversions and the ones in
 * c_library. The macro tested below comes from <charconv>, which number_text.h brings in, so that
 * include must stay above the test. Both branches define the same functions, and a change to one
 * needs its match in the other.
 */
#include "engine/base/number_text.h"

#include "engine/base/c_library_number_text.h"

namespace engine {

#ifdef __cpp_lib_to_chars

namespace {

// Number must stay the caller's own type: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
template <typename Number>
std::string shortest(Number value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so written.ptr marks the end.
    return std::string(buffer, written.ptr);
}

}  // namespace

std::string shortestNumberText(double value) { return shortest(value); }
std::string shortestNumberText(float value) { return shortest(value); }

std::string generalNumberText(double value, int precision) {
    char buffer[64];
    // Precision counts significant digits, not decimals: 1234.5 with 3 gives "1.23e+03".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, written.ptr);
}

std::from_chars_result readNumber(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result readNumber(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

#else

std::string shortestNumberText(double value) { return c_library::shortestNumberText(value); }
std::string shortestNumberText(float value) { return c_library::shortestNumberText(value); }
std::string generalNumberText(double value, int precision) { return c_library::generalNumberText(value, precision); }

std::from_chars_result readNumber(const char* first, const char* last, double& value) {
    return c_library::readNumber(first, last, value);
}

std::from_chars_result readNumber(const char* first, const char* last, float& value) {
    return c_library::readNumber(first, last, value);
}

#endif

}  // namespace engine
