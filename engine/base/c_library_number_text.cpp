#include "engine/base/c_library_number_text.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace engine::c_library {
namespace {

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// snprintf with the "C" locale for this thread, whatever the process's: a decimal comma would
// not read back.
// A whole number spelled in full may run to 309 digits, so the text is measured first.
std::string print(const char* format, int precision, double value) {
    const locale_t previous = uselocale(cLocale());
    std::string text;
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    if (length > 0) {
        text.resize(size_t(length) + 1);
        std::snprintf(text.data(), text.size(), format, precision, value);
        text.resize(size_t(length));
    }
    uselocale(previous);
    return text;
}

double readBack(const char* text, double) { return strtod_l(text, nullptr, cLocale()); }
float readBack(const char* text, float) { return strtof_l(text, nullptr, cLocale()); }

// printf's "%e" form (one digit, a point, digits, the exponent) as the shorter of the fixed
// and the scientific spelling of the same digits, the fixed one on a tie. A whole number
// spelled fixed shows all its exact digits, as to_chars does, not zeros after the shortest.
std::string shorterSpelling(const std::string& scientific, double value) {
    const bool negative = scientific[0] == '-';
    const size_t exponentAt = scientific.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < exponentAt; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(scientific.c_str() + exponentAt + 1);
    const int count = int(digits.size());

    std::string fixed;
    if (exponent >= count - 1)
        fixed = print("%.*f", 0, std::fabs(value));
    else if (exponent >= 0)
        fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    else
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;

    const int magnitude = std::abs(exponent);
    std::string exponential = digits.substr(0, 1);
    if (count > 1) exponential += "." + digits.substr(1);
    exponential += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) exponential += '0';
    exponential += std::to_string(magnitude);

    return (negative ? "-" : "") + (fixed.size() <= exponential.size() ? fixed : exponential);
}

// The fewest significant digits that read back as the value, found by trying each count.
template <typename Number>
std::string shortest(Number value, int mostDigits) {
    if (std::isinf(value)) return std::signbit(value) ? "-inf" : "inf";
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::string scientific;
    for (int digits = 1; digits <= mostDigits; ++digits) {
        scientific = print("%.*e", digits - 1, double(value));
        if (readBack(scientific.c_str(), value) == value) break;
    }
    return shorterSpelling(scientific, double(value));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithWord(const char* first, const char* last, const char* word) {
    const size_t length = std::strlen(word);
    return size_t(last - first) >= length && strncasecmp(first, word, length) == 0;
}

// Where the number that from_chars would take ends: strtod alone would also skip spaces and
// take a plus sign or hexadecimal.
const char* endOfNumber(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    if (startsWithWord(at, last, "inf") || startsWithWord(at, last, "nan")) return last;
    int digits = 0;
    for (; at != last && isDigit(*at); ++at) ++digits;
    if (at != last && *at == '.')
        for (++at; at != last && isDigit(*at); ++at) ++digits;
    if (digits == 0) return first;
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && isDigit(*exponent)) {
            at = exponent;
            while (at != last && isDigit(*at)) ++at;
        }
    }
    return at;
}

template <typename Number>
std::from_chars_result read(const char* first, const char* last, Number& value) {
    const char* end = endOfNumber(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);  // strtod reads up to a terminating zero
    char* stop = nullptr;
    errno = 0;
    Number number;
    if constexpr (std::is_same_v<Number, float>)
        number = strtof_l(text.c_str(), &stop, cLocale());
    else
        number = strtod_l(text.c_str(), &stop, cLocale());
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (stop - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = number;
    return {ptr, std::errc()};
}

}  // namespace

std::string shortestNumberText(double value) { return shortest(value, 17); }
std::string shortestNumberText(float value) { return shortest(value, 9); }

std::string generalNumberText(double value, int precision) {
    if (std::isinf(value)) return std::signbit(value) ? "-inf" : "inf";
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    return print("%.*g", precision, value);
}

std::from_chars_result readNumber(const char* first, const char* last, double& value) {
    return read(first, last, value);
}

std::from_chars_result readNumber(const char* first, const char* last, float& value) {
    return read(first, last, value);
}

}  // namespace engine::c_library
